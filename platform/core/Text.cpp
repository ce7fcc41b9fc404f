#include "core/Text.h"

#include <utf8proc.h>

#include <functional>

namespace core {

namespace {

// Decodes one code point at s[i]; invalid bytes count as one character each.
std::size_t NextChar(std::string_view s, std::size_t i, utf8proc_int32_t* cp = nullptr) {
    utf8proc_int32_t c = 0;
    auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(s.data() + i),
                              static_cast<utf8proc_ssize_t>(s.size() - i), &c);
    if (n <= 0) {
        if (cp) *cp = static_cast<unsigned char>(s[i]);
        return i + 1;
    }
    if (cp) *cp = c;
    return i + static_cast<std::size_t>(n);
}

// Byte offset of the character with 0-based index n (or size when beyond the end).
std::size_t ByteOffset(std::string_view s, long n) {
    std::size_t i = 0;
    for (long k = 0; k < n && i < s.size(); ++k) i = NextChar(s, i);
    return i;
}

void Append(std::string& out, utf8proc_int32_t c) {
    utf8proc_uint8_t buf[4];
    auto n = utf8proc_encode_char(c, buf);
    out.append(reinterpret_cast<char*>(buf), static_cast<std::size_t>(n));
}

template <class Map>
std::string MapChars(std::string_view s, Map map) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        utf8proc_int32_t c;
        std::size_t next = NextChar(s, i, &c);
        if (utf8proc_codepoint_valid(c) && next - i > 0 && !(next - i == 1 && static_cast<unsigned char>(s[i]) >= 0x80))
            Append(out, map(c));
        else
            out.append(s.substr(i, next - i));
        i = next;
    }
    return out;
}

bool IsBlank(char c) { return c == ' '; }

}  // namespace

std::string LTrim(std::string_view s) {
    std::size_t b = 0;
    while (b < s.size() && IsBlank(s[b])) ++b;
    return std::string(s.substr(b));
}

std::string RTrim(std::string_view s) {
    std::size_t e = s.size();
    while (e > 0 && IsBlank(s[e - 1])) --e;
    return std::string(s.substr(0, e));
}

std::string Trim(std::string_view s) { return LTrim(RTrim(s)); }

long Len(std::string_view s) {
    long n = 0;
    for (std::size_t i = 0; i < s.size(); i = NextChar(s, i)) ++n;
    return n;
}

std::string Left(std::string_view s, long length) {
    if (length <= 0) return {};
    return std::string(s.substr(0, ByteOffset(s, length)));
}

std::string Right(std::string_view s, long length) {
    if (length <= 0) return {};
    long total = Len(s);
    if (length >= total) return std::string(s);
    return std::string(s.substr(ByteOffset(s, total - length)));
}

std::string Mid(std::string_view s, long start, long length) {
    if (start < 1) start = 1;
    std::size_t b = ByteOffset(s, start - 1);
    if (length < 0) return std::string(s.substr(b));
    std::string_view rest = s.substr(b);
    return std::string(rest.substr(0, ByteOffset(rest, length)));
}

std::string UCase(std::string_view s) {
    return MapChars(s, [](utf8proc_int32_t c) { return utf8proc_toupper(c); });
}

std::string LCase(std::string_view s) {
    return MapChars(s, [](utf8proc_int32_t c) { return utf8proc_tolower(c); });
}

std::string FoldCase(std::string_view s) {
    // Simple folding: one code point to one code point, so lengths and positions are kept.
    return MapChars(s, [](utf8proc_int32_t c) { return utf8proc_tolower(utf8proc_toupper(c)); });
}

bool TextEqual(std::string_view a, std::string_view b) {
    if (a.size() == b.size() && a == b) return true;
    return FoldCase(a) == FoldCase(b);
}

bool TextLess(std::string_view a, std::string_view b) { return FoldCase(a) < FoldCase(b); }

int StrCompText(std::string_view a, std::string_view b) {
    auto fa = FoldCase(a), fb = FoldCase(b);
    return fa < fb ? -1 : (fa == fb ? 0 : 1);
}

std::size_t TextHash::operator()(std::string_view s) const { return std::hash<std::string>()(FoldCase(s)); }

long InStr(std::string_view haystack, std::string_view needle, long start, bool textCompare) {
    if (start < 1) start = 1;
    std::string h = textCompare ? FoldCase(haystack) : std::string(haystack);
    std::string n = textCompare ? FoldCase(needle) : std::string(needle);
    std::size_t from = ByteOffset(h, start - 1);
    if (from > h.size()) return 0;
    if (n.empty()) return start <= Len(h) + 1 ? start : 0;
    auto pos = h.find(n, from);
    if (pos == std::string::npos) return 0;
    return Len(std::string_view(h).substr(0, pos)) + 1;
}

long InStrRev(std::string_view haystack, std::string_view needle, bool textCompare) {
    std::string h = textCompare ? FoldCase(haystack) : std::string(haystack);
    std::string n = textCompare ? FoldCase(needle) : std::string(needle);
    auto pos = h.rfind(n);
    if (pos == std::string::npos) return 0;
    return Len(std::string_view(h).substr(0, pos)) + 1;
}

std::string Replace(std::string_view s, std::string_view find, std::string_view with, bool textCompare) {
    if (find.empty()) return std::string(s);
    std::string h = textCompare ? FoldCase(s) : std::string(s);
    std::string f = textCompare ? FoldCase(find) : std::string(find);
    // Simple folding keeps byte lengths for almost every letter; fall back to exact search if not.
    if (h.size() != s.size()) {
        h = std::string(s);
        f = std::string(find);
    }
    std::string out;
    std::size_t i = 0;
    for (;;) {
        auto pos = h.find(f, i);
        if (pos == std::string::npos) break;
        out.append(s.substr(i, pos - i));
        out.append(with);
        i = pos + f.size();
    }
    out.append(s.substr(i));
    return out;
}

std::vector<std::string> Split(std::string_view s, std::string_view delimiter) {
    std::vector<std::string> parts;
    if (s.empty()) return parts;  // VB: Split("") is an empty array
    if (delimiter.empty()) return {std::string(s)};
    std::size_t i = 0;
    for (;;) {
        auto pos = s.find(delimiter, i);
        if (pos == std::string_view::npos) {
            parts.emplace_back(s.substr(i));
            break;
        }
        parts.emplace_back(s.substr(i, pos - i));
        i = pos + delimiter.size();
    }
    return parts;
}

std::string Join(const std::vector<std::string>& parts, std::string_view delimiter) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out.append(delimiter);
        out.append(parts[i]);
    }
    return out;
}

}  // namespace core
