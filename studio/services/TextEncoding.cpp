/*
 * Converts file text to UTF-8 from Windows-1252 or UTF-16, and UTF-8 back to UTF-16. Byte-order
 * marks are left to the caller, which strips them before decoding and adds them after encoding.
 * Input that does not decode raises no error: DecodeText falls back to Windows-1252, and the
 * UTF-16 conversions put U+FFFD in its place.
 */
#include "studio/services/TextEncoding.h"

#include <cstdint>

#include <utf8proc.h>

namespace studio {

namespace {
// U+0080..U+009F of Windows-1252.
constexpr std::uint16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
}  // namespace

bool IsValidUtf8(std::string_view bytes) {
    auto p = reinterpret_cast<const utf8proc_uint8_t*>(bytes.data());
    utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(bytes.size());
    while (left > 0) {
        utf8proc_int32_t cp;
        utf8proc_ssize_t n = utf8proc_iterate(p, left, &cp);
        // utf8proc_iterate returns the bytes used, or a negative code for a bad sequence. Empty
        // input never gets here and counts as valid.
        if (n <= 0) return false;
        p += n;
        left -= n;
    }
    return true;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (unsigned char c : bytes) {
        utf8proc_int32_t cp = c;
        // Only 0x80 to 0x9F need the table; every other byte equals its code point. 0x80 becomes
        // U+20AC, 0xE9 stays U+00E9.
        if (c >= 0x80 && c < 0xA0) cp = kHigh[c - 0x80];
        utf8proc_uint8_t buf[4];
        utf8proc_ssize_t n = utf8proc_encode_char(cp, buf);
        out.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
    }
    return out;
}

std::string DecodeText(std::string_view bytes) {
    // UTF-8 has to be tried first, because the Windows-1252 conversion accepts every byte
    // sequence.
    return IsValidUtf8(bytes) ? std::string(bytes) : Windows1252ToUtf8(bytes);
}

namespace {
void AppendUtf8(std::string& out, utf8proc_int32_t cp) {
    utf8proc_uint8_t buf[4];
    utf8proc_ssize_t n = utf8proc_encode_char(cp, buf);
    out.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
}
// Writes one 16-bit unit: 0x20AC gives the bytes 20 AC in big-endian order, AC 20 in
// little-endian.
void AppendUnit(std::string& out, std::uint32_t unit, bool bigEndian) {
    char hi = static_cast<char>((unit >> 8) & 0xFF), lo = static_cast<char>(unit & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
}
}  // namespace

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian, bool* complete) {
    std::string out;
    out.reserve(bytes.size());
    // An odd byte count already means the text is not whole.
    bool whole = bytes.size() % 2 == 0;
    const std::size_t units = bytes.size() / 2;
    auto unit = [&](std::size_t i) -> std::uint32_t {
        auto a = static_cast<unsigned char>(bytes[2 * i]), b = static_cast<unsigned char>(bytes[2 * i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    for (std::size_t i = 0; i < units; ++i) {
        std::uint32_t u = unit(i);
        // The bound on i + 1 comes before unit(i + 1), which would otherwise read past the end
        // when the last unit is a high surrogate.
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) < 0xE000) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
            AppendUtf8(out, static_cast<utf8proc_int32_t>(0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00)));
            ++i;
        } else if (u >= 0xD800 && u < 0xE000) {
            // Only this unit is replaced; the one after it is decoded on its own.
            AppendUtf8(out, 0xFFFD);
            whole = false;
        } else {
            AppendUtf8(out, static_cast<utf8proc_int32_t>(u));
        }
    }
    // The odd last byte, which the loop over whole units never reaches.
    if (bytes.size() % 2) AppendUtf8(out, 0xFFFD);
    if (complete) *complete = whole;
    return out;
}

std::string Utf8ToUtf16(std::string_view text, bool bigEndian) {
    std::string out;
    out.reserve(text.size() * 2);
    auto p = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0) {
        utf8proc_int32_t cp;
        utf8proc_ssize_t n = utf8proc_iterate(p, left, &cp);
        if (n <= 0) {  // not UTF-8: one byte as U+FFFD
            cp = 0xFFFD;
            // Stepping one byte keeps the loop moving, as a negative n would walk backwards.
            n = 1;
        }
        p += n;
        left -= n;
        auto c = static_cast<std::uint32_t>(cp);
        if (c >= 0x10000) {
            // Reverses the pairing in Utf16ToUtf8: U+1F600 less 0x10000 is 0xF600, whose upper
            // bits 0x3D give D83D and lower ten bits 0x200 give DE00.
            AppendUnit(out, 0xD800 + ((c - 0x10000) >> 10), bigEndian);
            AppendUnit(out, 0xDC00 + ((c - 0x10000) & 0x3FF), bigEndian);
        } else {
            AppendUnit(out, c, bigEndian);
        }
    }
    return out;
}

}  // namespace studio
