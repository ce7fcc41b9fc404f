#include "core/Convert.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/Error.h"
#include "core/Locale.h"
#include "core/Text.h"

namespace core {

// Called below only once the type is known to be Boolean or numeric.
double AsDoubleUnchecked(const Variant& v);

namespace {

// Being noreturn, it can end a switch case in a function that returns a value.
[[noreturn]] void Mismatch(const Variant& v) {
    throw Error(err::TypeMismatch, "Type mismatch: cannot convert " + v.Debug());
}

// Number to text without regard to the process locale (Qt sets it from the environment): %G with the
// given significant digits, "." as the point.
std::string Format(double d, int digits) {
    char buf[64];
    // to_chars writes no terminating zero, hence the end pointer below. At 15 digits the longest
    // result, such as -1.23456789012345e-308, has 22 characters, so the buffer cannot run out.
    auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, digits);
    std::string s(buf, r.ptr);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

[[noreturn]] void Overflow(double d, const char* type) {
    throw Error(err::Overflow, "Overflow: " + Format(d, 15) + " does not fit " + type);
}

// strtod in the C locale, whatever locale the process has set.
double ParseC(const std::string& text, char** end) {
    // Created once on first use and kept for the life of the process, as newlocale is too costly
    // for each number.
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return strtod_l(text.c_str(), end, c);
}

// Reads &H / &O digits from s[i]; stops at the first other character. Returns false beyond 32 bits.
bool ReadRadix(std::string_view s, std::size_t i, int base, double& out, std::size_t& end) {
    unsigned long long v = 0;
    std::size_t digits = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else break;
        // Matters for octal, where 8 and 9 pass the digit test above: &O18 stops at the 8 and
        // gives 1.
        if (d >= base) break;
        v = v * static_cast<unsigned>(base) + static_cast<unsigned>(d);
        ++digits;
        // Testing after each digit also keeps v itself from overflowing on a long text.
        if (v > 0xFFFFFFFFull) return false;
    }
    // ParseNumber compares end with the text's length to refuse trailing characters; Val ignores
    // it and keeps what was read.
    end = i;
    // Values that fit 16 bits are Integers (so &HFFFF is -1), larger ones Longs (&HFFFFFFFF is -1).
    if (digits == 0) out = 0;
    else if (v <= 0xFFFF) out = static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
    else out = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    return true;
}

// TooLarge is kept apart because the conversions raise overflow for it and type mismatch for
// NotANumber.
enum class Parsed { Number, NotANumber, TooLarge };

// Parses a whole text as a number the way CDbl does: blanks around it, a sign, digits with the user's
// decimal separator, an exponent, or &H / &O.
Parsed ParseNumber(std::string_view text, double& out) {
    std::string s = Trim(text);
    if (s.empty()) return Parsed::NotANumber;
    // A bare "&H" is too short for this branch and ends as NotANumber below, whereas Val reads it
    // as 0.
    if (s.size() > 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
        std::size_t end = 0;
        if (!ReadRadix(s, 2, (s[1] == 'H' || s[1] == 'h') ? 16 : 8, out, end)) return Parsed::TooLarge;
        return end == s.size() ? Parsed::Number : Parsed::NotANumber;
    }
    // With "," as separator, "3,5" becomes "3.5" for ParseC, while "3.5" is refused, since "." is
    // then an unknown character.
    char sep = Locale::DecimalSeparator();
    std::string c;
    c.reserve(s.size());
    bool sawDigit = false;
    for (char ch : s) {
        if (ch >= '0' && ch <= '9') {
            sawDigit = true;
            c.push_back(ch);
        } else if (ch == sep) {
            c.push_back('.');
        } else if (ch == '+' || ch == '-' || ch == 'e' || ch == 'E') {
            c.push_back(ch);
        } else {
            // Refusing other characters here also keeps forms that strtod would accept, such as
            // "inf", "nan" and "0x10", from reaching it.
            return Parsed::NotANumber;
        }
    }
    if (!sawDigit) return Parsed::NotANumber;
    char* end = nullptr;
    out = ParseC(c, &end);
    // The loop above checks characters, not their order. For "1-2" or "1e" strtod stops after the
    // 1, and the leftover text makes it NotANumber.
    if (!end || *end) return Parsed::NotANumber;
    return std::isfinite(out) ? Parsed::Number : Parsed::TooLarge;
}

double ToDouble(const Variant& v) {
    switch (v.Type()) {
        case VarType::Empty: return 0.0;
        case VarType::Boolean:
        case VarType::Integer:
        case VarType::Long:
        case VarType::Single:
        case VarType::Double: return AsDoubleUnchecked(v);
        case VarType::String: {
            double d;
            switch (ParseNumber(v.StringRef(), d)) {
                case Parsed::Number: return d;
                case Parsed::TooLarge: throw Error(err::Overflow, "Overflow: \"" + v.StringRef() + "\" is too large");
                case Parsed::NotANumber: break;
            }
            // The words are tried only after the number parse fails. True is -1, so CInt("True")
            // gives -1.
            if (TextEqual(Trim(v.StringRef()), "True")) return -1.0;
            if (TextEqual(Trim(v.StringRef()), "False")) return 0.0;
            Mismatch(v);
        }
        case VarType::Null:
            throw Error(err::InvalidUseOfNull, "Invalid use of Null");
        default: Mismatch(v);
    }
}

double RoundHalfEven(double d) { return std::nearbyint(d); }  // default rounding mode is to nearest even

}  // namespace

std::int16_t CInt(const Variant& v) {
    // Rounding comes before the range check: 32767.5 becomes 32768 and overflows, while -32768.5
    // becomes the even -32768 and fits. The negated test also catches NaN, which fails both
    // comparisons.
    double d = RoundHalfEven(ToDouble(v));
    if (!(d >= -32768.0 && d <= 32767.0)) Overflow(d, "an Integer");
    return static_cast<std::int16_t>(d);
}

std::int32_t CLng(const Variant& v) {
    double d = RoundHalfEven(ToDouble(v));
    if (!(d >= -2147483648.0 && d <= 2147483647.0)) Overflow(d, "a Long");
    return static_cast<std::int32_t>(d);
}

float CSng(const Variant& v) {
    double d = ToDouble(v);
    // Only a finite value beyond the largest float raises; an infinity already held in a Double
    // passes through.
    if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) Overflow(d, "a Single");
    return static_cast<float>(d);
}

double CDbl(const Variant& v) { return ToDouble(v); }

bool CBool(const Variant& v) {
    if (v.Type() == VarType::String) {
        std::string s = Trim(v.StringRef());
        if (TextEqual(s, "True")) return true;
        if (TextEqual(s, "False")) return false;
        double d;
        switch (ParseNumber(s, d)) {
            // Nothing is rounded first, so 0.4 is True although CInt makes it 0.
            case Parsed::Number: return d != 0.0;
            case Parsed::TooLarge: throw Error(err::Overflow, "Overflow: \"" + v.StringRef() + "\" is too large");
            case Parsed::NotANumber: break;
        }
        throw Error(err::TypeMismatch, "Type mismatch: \"" + v.StringRef() + "\" is not a Boolean");
    }
    return ToDouble(v) != 0.0;
}

std::string CStr(const Variant& v) {
    auto number = [](double d, int digits) {
        std::string s = Format(d, digits);  // 1E+20, 1E-05 as the platform writes them
        char sep = Locale::DecimalSeparator();
        for (char& c : s)
            if (c == '.') c = sep;
        // Negative zero formats as "-0"; the sign is dropped.
        if (s == "-0") s = "0";
        return s;
    };
    switch (v.Type()) {
        case VarType::Empty: return {};
        case VarType::Null: throw Error(err::InvalidUseOfNull, "Invalid use of Null");
        case VarType::Boolean: return CBool(v) ? "True" : "False";
        case VarType::Integer:
        // Integers of up to 32 bits are exact in a double, so the detour loses nothing.
        case VarType::Long: return std::to_string(static_cast<long long>(AsDoubleUnchecked(v)));
        // A Single of 0.1 is 0.100000001490116 as a double; seven digits bring back "0.1".
        case VarType::Single: return number(AsDoubleUnchecked(v), 7);
        case VarType::Double: return number(AsDoubleUnchecked(v), 15);
        case VarType::String: return v.StringRef();
        default: Mismatch(v);
    }
}

double Val(std::string_view text) {
    // Blanks, tabs and line feeds anywhere are skipped; reading stops at the first other character.
    std::string s;
    // Removing blanks first joins digits across them: "12 34 km" reads as 1234.
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') s.push_back(c);
    if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
        double d = 0;
        std::size_t end = 0;
        if (!ReadRadix(s, 2, (s[1] == 'H' || s[1] == 'h') ? 16 : 8, d, end))
            throw Error(err::Overflow, "Overflow: \"" + std::string(text) + "\" does not fit a Long");
        return d;
    }
    // Longest prefix of the form [sign] digits [. digits] [(e|d) [sign] digits].
    std::size_t i = 0;
    // The number is copied piece by piece so that strtod sees only this grammar: "0x10" stops at
    // the x and gives 0.
    std::string num;
    auto digit = [&](std::size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) num.push_back(s[i++]);
    bool digits = false;
    while (digit(i)) num.push_back(s[i++]), digits = true;
    if (i < s.size() && s[i] == '.') {
        num.push_back(s[i++]);
        while (digit(i)) num.push_back(s[i++]), digits = true;
    }
    if (!digits) return 0.0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        // The exponent is gathered apart and added only if it has digits: "2d3" gives 2000, but
        // "5e+" gives 5. A "d" is rewritten as "e", which strtod understands.
        std::string exp = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp.push_back(s[j++]);
        bool expDigits = false;
        while (digit(j)) exp.push_back(s[j++]), expDigits = true;
        if (expDigits) num += exp;
    }
    double d = ParseC(num, nullptr);
    if (!std::isfinite(d)) throw Error(err::Overflow, "Overflow: \"" + std::string(text) + "\" is too large");
    return d;
}

bool IsNumeric(const Variant& v) {
    switch (v.Type()) {
        case VarType::Empty:
        case VarType::Boolean:
        case VarType::Integer:
        case VarType::Long:
        case VarType::Single:
        case VarType::Double: return true;
        case VarType::String: {
            double d;
            // Text too large for a Double is not numeric, and neither is "True", though CDbl turns
            // that into -1.
            return ParseNumber(v.StringRef(), d) == Parsed::Number;
        }
        default: return false;
    }
}

int Compare(const Variant& a, const Variant& b, bool textCompare, bool* isNull) {
    if (isNull) *isNull = false;
    if (a.IsNull() || b.IsNull()) {
        if (isNull) *isNull = true;
        return 0;
    }
    bool aText = a.IsString(), bText = b.IsString();
    if (aText && bText) {
        if (textCompare) return StrCompText(a.StringRef(), b.StringRef());
        // compare may return any negative or positive number, so it is reduced to -1, 0 or 1.
        int c = a.StringRef().compare(b.StringRef());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    // Empty against text counts as "", so this must come before CDbl, which would raise a mismatch
    // for "abc".
    if (a.IsEmpty() && bText) return b.StringRef().empty() ? 0 : -1;
    if (b.IsEmpty() && aText) return a.StringRef().empty() ? 0 : 1;
    // Text against a number is compared by value: "10" is greater than 9, and text that is no
    // number raises.
    double x = CDbl(a), y = CDbl(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace core
