#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace com {

// A class, interface or type library identifier. Written as "{6B29FC40-CA47-1067-B31D-00DD010662DA}";
// parsing accepts the braces or not and either case. Parse is constexpr, so an interface can declare
// `static constexpr com::Guid IID = com::Guid::Parse("{...}");`.
struct Guid {
    std::uint32_t Data1 = 0;
    std::uint16_t Data2 = 0;
    std::uint16_t Data3 = 0;
    std::array<std::uint8_t, 8> Data4{};

    static constexpr std::optional<Guid> TryParse(std::string_view text);
    // Raises core::Error 5 with the text for a malformed identifier.
    static constexpr Guid Parse(std::string_view text);

    std::string ToString() const;  // upper case, with braces
    bool IsNull() const { return *this == Guid{}; }

    friend constexpr bool operator==(const Guid&, const Guid&) = default;
    friend constexpr auto operator<=>(const Guid&, const Guid&) = default;
};

[[noreturn]] void ThrowBadGuid(std::string_view text);

constexpr std::optional<Guid> Guid::TryParse(std::string_view s) {
    if (s.size() == 38 && s.front() == '{' && s.back() == '}') s = s.substr(1, 36);
    if (s.size() != 36) return std::nullopt;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::uint8_t bytes[16] = {};
    std::size_t b = 0;
    for (std::size_t i = 0; i < s.size();) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (s[i] != '-') return std::nullopt;
            ++i;
            continue;
        }
        int hi = hex(s[i]), lo = hex(s[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[b++] = static_cast<std::uint8_t>(hi * 16 + lo);
        i += 2;
    }
    Guid g;
    g.Data1 = static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
              static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
    g.Data2 = static_cast<std::uint16_t>(bytes[4] << 8 | bytes[5]);
    g.Data3 = static_cast<std::uint16_t>(bytes[6] << 8 | bytes[7]);
    for (std::size_t i = 0; i < 8; ++i) g.Data4[i] = bytes[8 + i];
    return g;
}

constexpr Guid Guid::Parse(std::string_view text) {
    auto g = TryParse(text);
    if (!g) ThrowBadGuid(text);
    return *g;
}

struct GuidHash {
    std::size_t operator()(const Guid& g) const;
};

}  // namespace com
