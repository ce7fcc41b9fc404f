// The number conversions on any text and any double: Val raises only overflow (as for "1E309");
// IsNumeric agrees with CDbl (which also takes True and False);
// CInt, CLng, CSng, CBool and CStr raise only overflow (6) or type mismatch (13); the text CStr makes
// of a number is numeric again.
#include <cmath>
#include <cstring>

#include "FuzzTarget.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"

namespace {
template <class F>
void Converts(F convert) {
    try {
        convert();
    } catch (const core::Error& e) {
        fuzz::Check(e.Number == 6 || e.Number == 13, "a conversion raised another error than 6 or 13");
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    try {
        (void)core::Val(text);
    } catch (const core::Error& e) {
        fuzz::Check(e.Number == 6, "Val raised another error than overflow");
    }
    const core::Variant t(text);
    bool numeric = core::IsNumeric(t);
    bool converts = true;
    double d = 0;
    try {
        d = core::CDbl(t);
    } catch (const core::Error& e) {
        fuzz::Check(e.Number == 6 || e.Number == 13, "CDbl raised another error than 6 or 13");
        converts = false;
    }
    // CDbl also takes "True" and "False" (-1 and 0), which IsNumeric does not count as numbers.
    const std::string word = core::Trim(text);
    const bool boolean = core::TextEqual(word, "True") || core::TextEqual(word, "False");
    fuzz::Check(numeric ? converts : (!converts || boolean), "IsNumeric and CDbl disagree");
    if (converts) {
        fuzz::Check(std::isfinite(d), "CDbl gave a number that is not finite");
        fuzz::Check(core::IsNumeric(core::Variant(core::CStr(core::Variant(d)))), "CStr of a number is not numeric");
    }
    Converts([&] { core::CInt(t); });
    Converts([&] { core::CLng(t); });
    Converts([&] { core::CSng(t); });
    Converts([&] { core::CBool(t); });
    if (size >= 8) {
        double x;
        std::memcpy(&x, data, 8);
        const core::Variant v(x);
        Converts([&] { core::CInt(v); });
        Converts([&] { core::CLng(v); });
        Converts([&] { core::CSng(v); });
        Converts([&] { core::CBool(v); });
        Converts([&] {
            std::string s = core::CStr(v);
            // Beyond 1E+308 the 15 digits CStr writes may round past the largest double, which then
            // reads as an overflow, as the platform's own conversions do.
            if (std::isfinite(x) && std::fabs(x) < 1e308)
                fuzz::Check(core::IsNumeric(core::Variant(s)), "CStr of a double is not numeric");
        });
    }
    return 0;
}
