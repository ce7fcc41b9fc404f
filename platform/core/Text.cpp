#include "core/Text.h"

#include <utf8proc.h>

#include <functional>

#include "core/Error.h"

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

// Full case folding of one code point (utf8proc's CaseFolding data); returns the number of code points.
utf8proc_ssize_t FullFold(utf8proc_int32_t c, utf8proc_int32_t* out, utf8proc_ssize_t size) {
    int boundclass = 0;
    return utf8proc_decompose_char(c, out, size, UTF8PROC_CASEFOLD, &boundclass);
}

// Unicode simple case folding: one code point to one, so "ß" stays one character. Where the full
// folding is longer (ß -> ss, İ -> i̇), the simple folding is the lower case letter if that letter
// folds to the same sequence (ẞ -> ß), else the letter itself (ß, İ).
utf8proc_int32_t FoldChar(utf8proc_int32_t c) {
    utf8proc_int32_t full[8];
    auto n = FullFold(c, full, 8);
    if (n == 1) return full[0];
    if (n <= 0 || n > 8) return c;
    utf8proc_int32_t lower = utf8proc_tolower(c);
    if (lower == c) return c;
    utf8proc_int32_t other[8];
    auto m = FullFold(lower, other, 8);
    if (m != n) return c;
    for (utf8proc_ssize_t i = 0; i < n; ++i)
        if (full[i] != other[i]) return c;
    return lower;
}

// FoldCase with, for each byte of the folded text, the byte offset it came from in s (one more entry
// for the end), so that a match in the folded text maps back even where folding changes byte lengths.
std::string FoldWithOffsets(std::string_view s, std::vector<std::size_t>& offsets) {
    std::string out;
    offsets.clear();
    for (std::size_t i = 0; i < s.size();) {
        utf8proc_int32_t c;
        std::size_t next = NextChar(s, i, &c);
        std::size_t before = out.size();
        if (utf8proc_codepoint_valid(c) && !(next - i == 1 && static_cast<unsigned char>(s[i]) >= 0x80))
            Append(out, FoldChar(c));
        else
            out.append(s.substr(i, next - i));
        offsets.insert(offsets.end(), out.size() - before, i);
        i = next;
    }
    offsets.push_back(s.size());
    return out;
}

[[noreturn]] void InvalidArgument(const char* function, const char* what, long value) {
    throw Error(err::InvalidProcedureCall,
                std::string("Invalid procedure call: ") + function + " with " + what + " " + std::to_string(value));
}

}  // namespace

std::string CharFromCode(long codePoint) {
    std::string out;
    Append(out, utf8proc_codepoint_valid(static_cast<utf8proc_int32_t>(codePoint))
                    ? static_cast<utf8proc_int32_t>(codePoint)
                    : 0xFFFD);
    return out;
}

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
    if (length < 0) InvalidArgument("Left", "length", length);
    return std::string(s.substr(0, ByteOffset(s, length)));
}

std::string Right(std::string_view s, long length) {
    if (length < 0) InvalidArgument("Right", "length", length);
    long total = Len(s);
    if (length >= total) return std::string(s);
    return std::string(s.substr(ByteOffset(s, total - length)));
}

std::string Mid(std::string_view s, long start, long length) {
    if (start < 1) InvalidArgument("Mid", "start", start);
    if (length < -1) InvalidArgument("Mid", "length", length);
    std::size_t b = ByteOffset(s, start - 1);
    if (length < 0) return std::string(s.substr(b));
    std::string_view rest = s.substr(b);
    return std::string(rest.substr(0, ByteOffset(rest, length)));
}

std::string UCase(std::string_view s) {
    // utf8proc upper-cases ß to ẞ; the platform's upper case keeps ß, which has no simple upper case.
    return MapChars(s, [](utf8proc_int32_t c) { return c == 0xDF ? c : utf8proc_toupper(c); });
}

std::string LCase(std::string_view s) {
    return MapChars(s, [](utf8proc_int32_t c) { return utf8proc_tolower(c); });
}

namespace {

// Plain ASCII folds to its lower case letters; names and keys mostly are plain ASCII.
bool IsAscii(std::string_view s) {
    for (unsigned char ch : s)
        if (ch >= 0x80) return false;
    return true;
}
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

}  // namespace

std::string FoldCase(std::string_view s) {
    if (IsAscii(s)) {
        std::string out(s);
        for (char& c : out) c = AsciiLower(c);
        return out;
    }
    return MapChars(s, [](utf8proc_int32_t c) { return FoldChar(c); });
}

bool TextEqual(std::string_view a, std::string_view b) {
    if (a.size() == b.size() && a == b) return true;
    // Two plain ASCII texts (nearly every name and settings key) fold by A-Z alone: compared in place,
    // without the copies. Any other character may fold to an ASCII one (the Kelvin sign to k).
    if (IsAscii(a) && IsAscii(b)) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
        return true;
    }
    return FoldCase(a) == FoldCase(b);
}

bool TextLess(std::string_view a, std::string_view b) { return FoldCase(a) < FoldCase(b); }

int StrCompText(std::string_view a, std::string_view b) {
    auto fa = FoldCase(a), fb = FoldCase(b);
    return fa < fb ? -1 : (fa == fb ? 0 : 1);
}

std::size_t TextHash::operator()(std::string_view s) const { return std::hash<std::string>()(FoldCase(s)); }

long InStr(std::string_view haystack, std::string_view needle, long start, bool textCompare) {
    if (start < 1) InvalidArgument("InStr", "start", start);
    if (haystack.empty()) return 0;
    std::string h = textCompare ? FoldCase(haystack) : std::string(haystack);
    std::string n = textCompare ? FoldCase(needle) : std::string(needle);
    if (start > Len(h)) return 0;
    std::size_t from = ByteOffset(h, start - 1);
    if (n.empty()) return start;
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
    std::vector<std::size_t> offsets;
    std::string h = textCompare ? FoldWithOffsets(s, offsets) : std::string(s);
    std::string f = textCompare ? FoldCase(find) : std::string(find);
    auto original = [&](std::size_t pos) { return textCompare ? offsets[pos] : pos; };
    std::string out;
    std::size_t i = 0;  // in h
    for (;;) {
        auto pos = h.find(f, i);
        if (pos == std::string::npos) break;
        out.append(s.substr(original(i), original(pos) - original(i)));
        out.append(with);
        i = pos + f.size();
    }
    out.append(s.substr(original(i)));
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
