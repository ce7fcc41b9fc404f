/*
 * Feeds tables of values to the conversion functions and compares the outcome as text, so that a
 * good result and a raised error can stand in the same column. Result makes the call and turns a
 * core::Error into "err N", and Num prints a double without hiding any digits. The tests depend on
 * the decimal separator held by core::Locale, which the fixture sets before each test and resets
 * after it. Only the separator test switches it to a comma.
 */
#include <charconv>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "core/Convert.h"
#include "core/Error.h"
#include "core/Locale.h"
#include "core/Variant.h"

using core::Variant;

namespace {

// The user's decimal separator is fixed per test and restored afterwards.
class Conversions : public ::testing::Test {
protected:
    // Without a fixed point the tables would depend on the machine: under a comma the text "2.5"
    // is no number and raises 13.
    void SetUp() override { core::Locale::SetDecimalSeparator('.'); }
    void TearDown() override { core::Locale::Reset(); }
};

// Without a precision, to_chars writes the shortest text that reads back as the same double,
// whatever the process locale is. 0.1 + 0.2 shows as 0.30000000000000004 here, where CStr gives
// 0.3. No terminator is written, so r.ptr marks the end.
std::string Num(double d) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

// The result as text, or "err N" for a raised core::Error.
std::string Result(const std::function<std::string()>& f) {
    try {
        return f();
    } catch (const core::Error& e) {
        // Checks in passing that the error carries a text. EXPECT does not stop the function, so
        // the number is still returned and compared.
        EXPECT_FALSE(e.Description.empty());
        return "err " + std::to_string(e.Number);
    }
}

// The C++ type of the literal picks the kind of Variant: 2.5 is a Double, 2.5f a Single, 40000 a
// Long, std::int16_t(7) an Integer and "2.5" a String.
struct Case {
    Variant in;
    const char* out;
};

// An object without a value of its own, so the conversions must refuse it with error 13.
Variant Obj() { return Variant(std::make_shared<core::Object>()); }

}  // namespace

// Rounding comes before the range check: 32767.5 goes to the even 32768 and overflows, while
// -32768.5 goes to -32768 and still fits. Hex text is read as a signed bit pattern, so "&HFFFF" is
// -1. Empty gives 0, but Null raises 94 and an empty text 13.
TEST_F(Conversions, CIntRoundsHalfToEvenAndOverflows) {
    const Case cases[] = {
        {2.5, "2"},        {3.5, "4"},          {-2.5, "-2"},          {-3.5, "-4"},        {0.5, "0"},
        {1.5, "2"},        {-0.5, "0"},         {2.4999, "2"},         {2.5001, "3"},       {32767.4, "32767"},
        {32767.5, "err 6"}, {-32768.5, "-32768"}, {-32768.6, "err 6"}, {40000, "err 6"},    {2.5f, "2"},
        {std::int16_t(7), "7"}, {70000, "err 6"}, {true, "-1"},         {false, "0"},        {Variant(), "0"},
        {Variant::Null(), "err 94"}, {"2.5", "2"}, {" 3.5 ", "4"},     {"&HFFFF", "-1"},    {"&H7FFF", "32767"},
        {"&H10000", "err 6"}, {"1e3", "1000"},    {"True", "-1"},       {"abc", "err 13"},   {"", "err 13"},
        {"12abc", "err 13"}, {Variant(core::Bytes{1}), "err 13"},     {Obj(), "err 13"},   {std::nan(""), "err 6"},
    };
    for (auto& c : cases)
        EXPECT_EQ(Result([&] { return std::to_string(core::CInt(c.in)); }), c.out) << c.in.Debug();
}

// The same rules at the 32-bit limits: 2147483647.5 rounds to 2147483648, one too many. "&HFFFF"
// stays -1 here too, because a hex value that fits 16 bits is read as a signed 16-bit number;
// "&H10000" needs more bits and gives 65536.
TEST_F(Conversions, CLngRoundsHalfToEvenAndOverflows) {
    const Case cases[] = {
        {2147483647.4, "2147483647"},   {2147483647.5, "err 6"},   {-2147483648.5, "-2147483648"},
        {-2147483649.0, "err 6"},        {1e10, "err 6"},           {0.5, "0"},
        {1.5, "2"},                      {2.5, "2"},                {-1.5, "-2"},
        {"&HFFFFFFFF", "-1"},            {"&H7FFFFFFF", "2147483647"}, {"&H100000000", "err 6"},
        {"&HFFFF", "-1"},                {"&H10000", "65536"},      {"1e400", "err 6"},
        {"-1E+3", "-1000"},              {"1,5", "err 13"},         {Variant::Null(), "err 94"},
        {std::int16_t(-3), "-3"},        {70000, "70000"},          {"  12  ", "12"},
    };
    for (auto& c : cases)
        EXPECT_EQ(Result([&] { return std::to_string(core::CLng(c.in)); }), c.out) << c.in.Debug();
}

TEST_F(Conversions, CSngAndCDbl) {
    // Compared through CStr, which knows the value is a Single. Num would widen 1.1f to a double
    // and print 1.100000023841858.
    const Case singles[] = {
        {1.1, "1.1"}, {3.4e38, "3.4E+38"}, {1e39, "err 6"}, {"-1.5E+3", "-1500"}, {"1,5", "err 13"},
        {Variant(), "0"}, {Variant::Null(), "err 94"}, {"x", "err 13"},
    };
    for (auto& c : singles)
        EXPECT_EQ(Result([&] { return core::CStr(Variant(core::CSng(c.in))); }), c.out) << c.in.Debug();

    // Apart from spaces around it the whole text must be a number, so "12abc" and "1e" raise 13,
    // though "1." and "-.5" pass. A value too large raises 6, one too small becomes 0. "inf" and
    // "0x10" are refused although strtod would take them.
    const Case doubles[] = {
        {"1e3", "1000"}, {" 12 ", "12"},  {"-.5", "-0.5"},  {"+5", "5"},        {"1.", "1"},
        {".", "err 13"}, {"1e", "err 13"}, {"1.2.3", "err 13"}, {"1 2", "err 13"}, {"&HFF", "255"},
        {"&O17", "15"},  {"&H+1", "err 13"}, {"&H0x1F", "err 13"}, {"&H", "err 13"}, {"1e400", "err 6"},
        {"1e-400", "0"}, {"12abc", "err 13"}, {Variant::Null(), "err 94"}, {Variant(), "0"}, {"True", "-1"},
        {"false", "0"},  {1.5f, "1.5"},      {std::int16_t(-2), "-2"}, {"--1", "err 13"}, {"1e5e5", "err 13"},
        {"0x10", "err 13"}, {"inf", "err 13"},
    };
    for (auto& c : doubles)
        EXPECT_EQ(Result([&] { return Num(core::CDbl(c.in)); }), c.out) << c.in.Debug();
}

// Accepts the words True and False in any case, or a text that is a number. 0.1 counts as true, so
// the value is compared with zero as it is; rounding it to an integer first would give false.
TEST_F(Conversions, CBoolRefusesTextsThatAreNoBoolean) {
    const Case cases[] = {
        {"True", "T"},   {"false", "F"}, {" TRUE ", "T"}, {"1", "T"},          {"0", "F"},
        {"0.0", "F"},    {"-1", "T"},    {"yes", "err 13"}, {"", "err 13"},    {"Wahr", "err 13"},
        {Variant(), "F"}, {Variant::Null(), "err 94"}, {0.1, "T"}, {std::int16_t(0), "F"}, {"1e400", "err 6"},
        {Obj(), "err 13"}, {"&H0", "F"},
    };
    for (auto& c : cases)
        EXPECT_EQ(Result([&] { return std::string(core::CBool(c.in) ? "T" : "F"); }), c.out) << c.in.Debug();
}

// A Single shows up to 7 significant digits and a Double up to 15, which turns 0.1 + 0.2 into 0.3.
// Whole numbers with more digits than that switch to the exponent form: 1234567.0f stays plain,
// 10000000.0f becomes 1E+07. Small values switch between 0.0001 and 1E-05. A Long is written in
// full, and -0.0 loses its sign.
TEST_F(Conversions, CStrDigitsAndSeparator) {
    const Case cases[] = {
        {true, "True"},       {false, "False"},        {std::int16_t(-5), "-5"}, {2147483647, "2147483647"},
        {1.1f, "1.1"},        {3.14159265f, "3.141593"}, {1e20f, "1E+20"},        {10000000.0f, "1E+07"},
        {1234567.0f, "1234567"}, {1.1, "1.1"},         {0.1 + 0.2, "0.3"},       {1.0 / 3, "0.333333333333333"},
        {1e15, "1E+15"},      {123456789012345.0, "123456789012345"},          {1e-5, "1E-05"},
        {0.0001, "0.0001"},   {-0.0, "0"},             {1574.929, "1574.929"},   {1e100, "1E+100"},
        {-2.5, "-2.5"},       {Variant(), ""},         {Variant::Null(), "err 94"}, {"text", "text"},
        {Obj(), "err 13"},    {1234567.0, "1234567"},
    };
    for (auto& c : cases) EXPECT_EQ(Result([&] { return core::CStr(c.in); }), c.out) << c.in.Debug();
}

TEST_F(Conversions, UserDecimalSeparator) {
    // Replaces the point from SetUp; TearDown drops it again even when an expectation fails.
    core::Locale::SetDecimalSeparator(',');
    const Case texts[] = {
        {1574.929, "1574,929"}, {1.5f, "1,5"}, {1.5e-7, "1,5E-07"}, {12345678, "12345678"}, {-0.25, "-0,25"},
    };
    for (auto& c : texts) EXPECT_EQ(core::CStr(c.in), c.out) << c.in.Debug();
    // Text to number takes the user's separator; Val takes the point only.
    EXPECT_EQ(core::CDbl(Variant("1574,929")), 1574.929);
    // The point is not skipped as a thousands separator either, which would silently read 1574929.
    EXPECT_EQ(Result([] { return Num(core::CDbl(Variant("1574.929"))); }), "err 13");
    EXPECT_EQ(core::CInt(Variant("2,5")), 2);
    // Val stops at the comma instead of raising, so the part before it remains.
    EXPECT_EQ(core::Val("1574,929"), 1574);
    EXPECT_EQ(core::Val("1.5"), 1.5);
    EXPECT_TRUE(core::IsNumeric(Variant("1,5")));
    EXPECT_FALSE(core::IsNumeric(Variant("1.5")));
    // A number written and read back in the user's format keeps its value.
    for (double d : {0.1, 1574.929, -1e-7, 123456.789, 1e20})
        EXPECT_EQ(core::CDbl(Variant(core::CStr(Variant(d)))), d) << d;
}

// Val reads as far as the text makes sense and ignores the rest; in this table only overflow
// raises. Spaces are skipped even between digits, so "1 2 3" is 123, but a carriage return ends
// the number. "1.2.3" stops at the second point with 1.2, an exponent without digits is dropped,
// and d works like e.
TEST_F(Conversions, ValReadsTheLeadingNumber) {
    struct ValCase {
        const char* in;
        const char* out;
    } cases[] = {
        {"12abc", "12"},       {" 1e3", "1000"},      {"&HFFFF", "-1"},     {"&HFFFFFFFF", "-1"},
        {"&H10000", "65536"},  {"&O17", "15"},        {"&o777", "511"},     {"&H", "0"},
        {"&HG", "0"},          {"&HFF zz", "255"},    {"&hff", "255"},      {"1 2 3", "123"},
        {"  -  12", "-12"},    {"1.2.3", "1.2"},      {".5", "0.5"},        {"-.5", "-0.5"},
        {"1e", "1"},           {"1e+", "1"},          {"1d2", "100"},       {"1D-2", "0.01"},
        {"1,5", "1"},          {"-", "0"},            {"+5", "5"},          {"abc", "0"},
        {"", "0"},             {"\t\n42", "42"},      {"1\r2", "1"},        {"1e400", "err 6"},
        {"&H100000000", "err 6"}, {"1.5e3abc", "1500"}, {" 1 e 3", "1000"},  {"12.", "12"},
        {"--1", "0"},          {"0x1A", "0"},         {"1e-400", "0"},      {"&O8", "0"},
    };
    for (auto& c : cases) EXPECT_EQ(Result([&] { return Num(core::Val(c.in)); }), c.out) << c.in;
}

// Nearly the question whether CDbl would succeed, with one difference: the text "True" is not
// numeric, though CDbl turns it into -1. "1e400" must answer false; the call is not wrapped in
// Result, so an error would fail the test.
TEST_F(Conversions, IsNumeric) {
    struct NumericCase {
        Variant in;
        bool numeric;
    } cases[] = {
        {Variant(), true},  {Variant::Null(), false}, {true, true},     {5, true},          {"5", true},
        {" 5 ", true},      {"5a", false},            {"", false},      {"&HFF", true},     {"1e3", true},
        {".", false},       {Variant(core::Bytes{1}), false}, {Obj(), false}, {"1e400", false}, {"True", false},
    };
    for (auto& c : cases) EXPECT_EQ(core::IsNumeric(c.in), c.numeric) << c.in.Debug();
}

// Two texts compare as texts: by bytes "a" (0x61) comes after "B" (0x42), in text mode before it.
// If one side is a number, both compare as numbers, so "10" is greater than 9 and "abc" raises 13.
// Empty adapts to the other side and equals both "" and 0. Text mode keeps ß as one character,
// which sorts after the s of STRASSE.
TEST_F(Conversions, Compare) {
    struct CompareCase {
        Variant a, b;
        bool text;
        const char* out;  // -1, 0, 1, "null" or "err N"
    } cases[] = {
        {1, 2, false, "-1"},          {2, 2.0, false, "0"},            {true, -1, false, "0"},
        {"a", "B", false, "1"},       {"a", "B", true, "-1"},          {"Ä", "ä", true, "0"},
        {"Ä", "ä", false, "-1"},      {Variant(), "", false, "0"},     {Variant(), "a", false, "-1"},
        {"a", Variant(), false, "1"}, {Variant(), 0, false, "0"},      {Variant(), -1, false, "1"},
        {Variant::Null(), 1, false, "null"}, {1, Variant::Null(), false, "null"}, {"10", 9, false, "1"},
        {"abc", 1, false, "err 13"},  {"straße", "STRASSE", true, "1"}, {"ab", "abc", false, "-1"},
        {std::int16_t(3), 2.5f, false, "1"},
    };
    for (auto& c : cases) {
        std::string got = Result([&] {
            // Null on either side is reported through this flag and not as an error; the returned
            // number is then ignored.
            bool isNull = false;
            int r = core::Compare(c.a, c.b, c.text, &isNull);
            return isNull ? std::string("null") : std::to_string(r);
        });
        EXPECT_EQ(got, c.out) << c.a.Debug() << " vs " << c.b.Debug() << (c.text ? " text" : " binary");
    }
}
