#pragma once
#include <string>

namespace win32 {

constexpr int LOCALE_SLANGUAGE = 2;

// The English name of a language, as LOCALE_SLANGUAGE gives it ("German (Germany)").
// Error 5 for an LCID this table does not know or another info type: the caller decides.
std::string GetLocaleInfo(long lcid, int type = LOCALE_SLANGUAGE);

}  // namespace win32
