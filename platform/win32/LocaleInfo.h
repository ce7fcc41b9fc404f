#pragma once
#include <string>

namespace win32 {

constexpr int LOCALE_SLANGUAGE = 2;

// The name of a language, as LOCALE_SLANGUAGE gives it, in the user-interface language
// displayLanguage: German names for a German one ("Deutsch (Deutschland)"), English names for any
// other ("German (Germany)"). Error 5 for an LCID this table does not know or another info type:
// the caller decides.
std::string GetLocaleInfo(long lcid, int type = LOCALE_SLANGUAGE, long displayLanguage = 1033);

}  // namespace win32
