#include "core/Locale.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <mutex>

namespace core {

namespace {
char g_separator = 0;

char FromEnvironment() {
    // Ask the environment's numeric locale without changing the process's own. The first of LC_ALL,
    // LC_NUMERIC and LANG that is set decides; a locale the system lacks falls back to ".".
    const char* names[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    for (const char* n : names) {
        const char* v = std::getenv(n);
        if (!v || !*v) continue;
        locale_t loc = newlocale(LC_NUMERIC_MASK, v, static_cast<locale_t>(0));
        if (!loc) return '.';
        const char* point = nl_langinfo_l(RADIXCHAR, loc);
        char sep = (point && point[0] && !point[1]) ? point[0] : '.';
        freelocale(loc);
        return sep;
    }
    return '.';
}
}  // namespace

char Locale::DecimalSeparator() {
    if (!g_separator) g_separator = FromEnvironment();
    return g_separator;
}

void Locale::SetDecimalSeparator(char separator) { g_separator = separator; }

void Locale::Reset() { g_separator = 0; }

}  // namespace core
