#pragma once
#include <string>

namespace core {

// The user's number format. The decimal separator comes from the process locale (LC_NUMERIC as set
// in the environment) and can be set for tests.
class Locale {
public:
    static char DecimalSeparator();
    static void SetDecimalSeparator(char separator);
    // Re-reads the separator from the environment's locale.
    static void Reset();
};

}  // namespace core
