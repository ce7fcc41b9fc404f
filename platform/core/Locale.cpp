#include "core/Locale.h"

#include <clocale>
#include <cstdlib>
#include <mutex>

namespace core {

namespace {
char g_separator = 0;

char FromEnvironment() {
    // Ask the environment's numeric locale without changing the process's own.
    const char* names[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    for (const char* n : names) {
        const char* v = std::getenv(n);
        if (v && *v) {
            locale_t loc = newlocale(LC_NUMERIC_MASK, v, static_cast<locale_t>(0));
            if (!loc) return '.';
            lconv* lc = nullptr;
            locale_t old = uselocale(loc);
            lc = std::localeconv();
            char sep = (lc && lc->decimal_point && *lc->decimal_point) ? lc->decimal_point[0] : '.';
            uselocale(old);
            freelocale(loc);
            return sep;
        }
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
