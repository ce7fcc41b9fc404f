#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// UTF-8 text helpers with VB's meaning. Positions and lengths count characters (code points), 1-based
// where VB's are. A negative length or a start below 1 raises 5 (invalid procedure call), as VB does.
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
std::string Left(std::string_view s, long length);
std::string Right(std::string_view s, long length);
std::string Mid(std::string_view s, long start, long length = -1);  // length -1: to the end
long Len(std::string_view s);
// InStr: 1-based position of needle at or after start, 0 when absent; textCompare ignores case.
long InStr(std::string_view haystack, std::string_view needle, long start = 1, bool textCompare = false);
long InStrRev(std::string_view haystack, std::string_view needle, bool textCompare = false);
std::string Replace(std::string_view s, std::string_view find, std::string_view with, bool textCompare = false);
std::vector<std::string> Split(std::string_view s, std::string_view delimiter);
std::string Join(const std::vector<std::string>& parts, std::string_view delimiter);
std::string UCase(std::string_view s);
std::string LCase(std::string_view s);
// StrComp in text mode: -1, 0, 1 ignoring case.
int StrCompText(std::string_view a, std::string_view b);

// The UTF-8 bytes of one code point (a typed character); an invalid code point gives U+FFFD.
std::string CharFromCode(long codePoint);

// Case-insensitive comparison by Unicode simple case folding.
std::string FoldCase(std::string_view s);
bool TextEqual(std::string_view a, std::string_view b);
bool TextLess(std::string_view a, std::string_view b);

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const;
};
struct TextEq {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return TextEqual(a, b); }
};
struct TextLessCmp {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return TextLess(a, b); }
};

}  // namespace core
