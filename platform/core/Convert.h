#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Variant.h"

namespace core {

// VB conversions. Numbers round half to even; out of range raises 6 (overflow); a text that is not a
// number, Null, or an object raises 13 (type mismatch); Null raises 94 where VB does (CStr of Null).
std::int16_t CInt(const Variant& v);
std::int32_t CLng(const Variant& v);
float CSng(const Variant& v);
double CDbl(const Variant& v);
bool CBool(const Variant& v);
// Numbers use the user's decimal separator (core::Locale), no grouping; Single to 7 and Double to 15
// significant digits; Boolean gives "True"/"False"; Empty gives "".
std::string CStr(const Variant& v);

// Val: reads the leading number of a text, "." as the only decimal point, blanks skipped, exponent
// read, &H and &O prefixes; nothing numeric gives 0.
double Val(std::string_view text);

// VB IsNumeric: a number, or a text that CDbl accepts.
bool IsNumeric(const Variant& v);

inline bool IsNull(const Variant& v) { return v.IsNull(); }
inline bool IsEmpty(const Variant& v) { return v.IsEmpty(); }

// Comparison as VB's relational operators on two variants: numbers numerically, texts binary or
// (textCompare) ignoring case; Null on either side compares as unordered (returns 0 and sets *isNull).
int Compare(const Variant& a, const Variant& b, bool textCompare = false, bool* isNull = nullptr);

}  // namespace core
