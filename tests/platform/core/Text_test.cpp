/*
 * Checks the text functions of core on UTF-8 strings, mostly through tables of inputs and expected
 * results. Two rules run through the tables: positions and lengths count characters, not bytes,
 * and comparison without case folds one character to one character, so "ß" never equals "ss".
 * Result and Show turn errors and lists into strings, so that a table needs only one column for
 * what is expected. The later tests check that equality, ordering and hashing agree with each
 * other, which the maps keyed by text rely on.
 */
#include <functional>
#include <map>
#include <unordered_map>

#include <gtest/gtest.h>

#include "core/Error.h"
#include "core/Text.h"

namespace {

// Turns a raised core::Error into text such as "err 5", so refused arguments stand in the same
// table as ordinary results. Other exceptions pass through and fail the test.
template <class F>
std::string Result(F f) {
    try {
        return f();
    } catch (const core::Error& e) {
        return "err " + std::to_string(e.Number);
    }
}

// The count in front tells no parts ("0:") from one empty part ("1:[]").
std::string Show(const std::vector<std::string>& parts) {
    std::string s = std::to_string(parts.size()) + ":";
    for (auto& p : parts) s += "[" + p + "]";
    return s;
}

}  // namespace

// "Größe" has 5 characters in 7 bytes, so a function that counted bytes would cut "ö" or "ß" in
// half. Positions start at 1: a start beyond the end gives an empty text, while a start of 0 or a
// negative length is error 5. Trimming takes spaces only and leaves tabs. UCase keeps "ß", which
// has no single capital in the simple mapping.
TEST(Text, CharactersNotBytes) {
    const std::string s = "Größe";
    EXPECT_EQ(core::Len(s), 5);
    EXPECT_EQ(core::Len(""), 0);
    struct Case {
        std::function<std::string()> f;
        const char* out;
    } cases[] = {
        {[&] { return core::Left(s, 3); }, "Grö"},     {[&] { return core::Right(s, 2); }, "ße"},
        {[&] { return core::Mid(s, 2, 3); }, "röß"},   {[&] { return core::Mid(s, 4); }, "ße"},
        {[&] { return core::Mid(s, 9); }, ""},         {[&] { return core::Mid(s, 5, 9); }, "e"},
        {[&] { return core::Left(s, 10); }, "Größe"},  {[&] { return core::Right(s, 10); }, "Größe"},
        {[&] { return core::Left(s, 0); }, ""},        {[&] { return core::Mid(s, 2, 0); }, ""},
        {[&] { return core::Left(s, -1); }, "err 5"},  {[&] { return core::Right(s, -1); }, "err 5"},
        {[&] { return core::Mid(s, 0); }, "err 5"},    {[&] { return core::Mid(s, 1, -2); }, "err 5"},
        {[] { return core::Trim("  a b  "); }, "a b"}, {[] { return core::LTrim("  a "); }, "a "},
        {[] { return core::RTrim(" a  "); }, " a"},    {[] { return core::Trim("\ta\t"); }, "\ta\t"},
        {[] { return core::UCase("straße äöü"); }, "STRAßE ÄÖÜ"}, {[] { return core::LCase("ÄÖÜ ΣΑΣ"); }, "äöü σασ"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(Result(cases[i].f), cases[i].out) << "case " << i;
}

TEST(Text, InStrAndInStrRev) {
    struct Case {
        const char* haystack;
        const char* needle;
        long start;
        bool text;
        const char* out;
    } cases[] = {
        {"Größe", "ö", 1, false, "3"},    {"Größe", "e", 1, false, "5"},   {"abcabc", "c", 4, false, "6"},
        {"abcabc", "c", 7, false, "0"},   {"abc", "", 1, false, "1"},      {"abc", "", 3, false, "3"},
        {"", "", 1, false, "0"},          {"", "a", 1, false, "0"},        {"abc", "d", 1, false, "0"},
        {"abc", "a", 4, false, "0"},      {"ÄÖÜ", "ü", 1, true, "3"},      {"ÄÖÜ", "ü", 1, false, "0"},
        {"Grad \u212A", "k", 1, true, "6"}, {"GROẞ", "ß", 1, true, "4"},   {"abc", "a", 0, false, "err 5"},
        {"STRASSE", "ß", 1, true, "0"},
    };
    for (auto& c : cases)
        EXPECT_EQ(Result([&] { return std::to_string(core::InStr(c.haystack, c.needle, c.start, c.text)); }), c.out)
            << c.haystack << " / " << c.needle << " from " << c.start;
    EXPECT_EQ(core::InStrRev("a.b.c", "."), 4);
    // The last "Ä" is the third character but starts at the fourth byte.
    EXPECT_EQ(core::InStrRev("ÄbÄ", "ä", true), 3);
    EXPECT_EQ(core::InStrRev("ÄbÄ", "ä"), 0);
    EXPECT_EQ(core::InStrRev("abc", "x"), 0);
}

// Matches are taken from left to right without overlap: in "aaa" the first two letters become "b"
// and the third stays, giving "ba". An empty search text changes nothing.
TEST(Text, Replace) {
    struct Case {
        const char* s;
        const char* find;
        const char* with;
        bool text;
        const char* out;
    } cases[] = {
        {"a.b.c", ".", "-", false, "a-b-c"},
        {"aaa", "aa", "b", false, "ba"},
        {"abc", "", "x", false, "abc"},
        {"Straße STRASSE", "straße", "X", true, "X STRASSE"},
        {"Größe GRÖSSE", "GRÖSSE", "X", false, "Größe X"},
        // Folding changes byte lengths here (Kelvin sign, capital sharp s); the text around must survive.
        {"\u212A1\u212A2k3", "k", "K", true, "K1K2K3"},
        {"GROẞ groß Groß", "groß", "x", true, "x x x"},
        {"ÄÖÜ", "ö", "oe", true, "ÄoeÜ"},
        {"ÄÖÜ", "ö", "oe", false, "ÄÖÜ"},
    };
    for (auto& c : cases) EXPECT_EQ(core::Replace(c.s, c.find, c.with, c.text), c.out) << c.s;
}

// An empty text splits into no parts, an empty delimiter gives the whole text as one part, and a
// delimiter at the end adds an empty last part.
TEST(Text, SplitAndJoin) {
    struct Case {
        const char* s;
        const char* delimiter;
        const char* out;
    } cases[] = {
        {"a,b,,c", ",", "4:[a][b][][c]"}, {"", ",", "0:"},       {"abc", "", "1:[abc]"},
        {",", ",", "2:[][]"},              {"a<>b<>", "<>", "3:[a][b][]"}, {"ä|ö", "|", "2:[ä][ö]"},
    };
    for (auto& c : cases) {
        auto parts = core::Split(c.s, c.delimiter);
        EXPECT_EQ(Show(parts), c.out) << c.s;
        // Joining undoes a split at a non-empty delimiter, also for the empty text, whose zero
        // parts join to "".
        if (*c.delimiter) {
            EXPECT_EQ(core::Join(parts, c.delimiter), c.s);
        }
    }
    EXPECT_EQ(core::Join({}, ","), "");
}

TEST(Text, SimpleCaseFolding) {
    struct Case {
        const char* in;
        const char* folded;
    } cases[] = {
        {"ß", "ß"},             // one character; full folding would make it "ss"
        {"ẞ", "ß"},             {"Ä", "ä"},          {"ÄÖÜ", "äöü"},   {"ΣΑΣ", "σασ"},
        {"ς", "σ"},             {"İ", "İ"},          {"\u212A", "k"},  {"µ", "μ"},
        {"ǅ", "ǆ"},             {"ᾈ", "ᾀ"},          {"Abc-123", "abc-123"},
        {"a\xFF" "b", "a\xFF" "b"},  // an invalid byte is kept as it is
    };
    for (auto& c : cases) {
        EXPECT_EQ(core::FoldCase(c.in), c.folded) << c.in;
        EXPECT_EQ(core::Len(core::FoldCase(c.in)), core::Len(c.in)) << c.in;
    }
    // The pairs "[x]" and "{X}" and "@" and "`" differ by 0x20, just as the two cases of an ASCII
    // letter do, so a fold that set that bit without checking for a letter would make them equal.
    struct Pair {
        const char* a;
        const char* b;
        bool equal;
    } pairs[] = {
        {"Ä", "ä", true},           {"GRÖßE", "größe", true}, {"ß", "ẞ", true},     {"straße", "STRASSE", false},
        {"i", "İ", false},          {"Kelvin", "\u212Aelvin", true}, {"ΣΑΣ", "σας", true}, {"a", "ä", false},
        {"", "", true},             {"abc", "abd", false},
        // Plain ASCII: letters fold, nothing else does.
        {"TalaGroups", "TALAGROUPS", true}, {"@New@", "@nEW@", true}, {"[x]", "{X}", false}, {"Msg", "Msgs", false},
        {"@", "`", false},
    };
    for (auto& p : pairs) {
        EXPECT_EQ(core::TextEqual(p.a, p.b), p.equal) << p.a << " / " << p.b;
        EXPECT_EQ(core::StrCompText(p.a, p.b) == 0, p.equal) << p.a << " / " << p.b;
        // Equal keys must have equal hashes or a hashed map would miss them; unequal texts may
        // share one, so nothing is asked of them.
        if (p.equal) {
            EXPECT_EQ(core::TextHash()(p.a), core::TextHash()(p.b)) << p.a;
        }
    }
    // By bytes "B" (0x42) comes before "a" (0x61); folded, "a" comes first.
    EXPECT_EQ(core::StrCompText("a", "B"), -1);
    EXPECT_EQ(core::StrCompText("B", "a"), 1);
    EXPECT_TRUE(core::TextLess("apfel", "Birne"));
    // Texts that differ only in case are equal, so neither is less; an ordered map takes them as
    // one key because of that.
    EXPECT_FALSE(core::TextLess("Ä", "ä"));
}

TEST(Text, CaseInsensitiveMaps) {
    std::unordered_map<std::string, int, core::TextHash, core::TextEq> hashed{{"Größe", 1}, {"Name", 2}};
    EXPECT_EQ(hashed.count("GRÖẞE"), 1u);
    EXPECT_EQ(hashed.at("NAME"), 2);
    EXPECT_EQ(hashed.count("GROESSE"), 0u);
    EXPECT_FALSE(hashed.emplace("größe", 3).second);  // the same key

    std::map<std::string, int, core::TextLessCmp> ordered{{"b", 1}, {"A", 2}, {"Ä", 3}};
    EXPECT_EQ(ordered.begin()->first, "A");
    // Looking up by string_view compiles only because the comparator accepts other types than the
    // key.
    EXPECT_EQ(ordered.find(std::string_view("ä"))->second, 3);
    EXPECT_EQ(ordered.size(), 3u);
}

// The code is a Unicode code point and gives one to four bytes. 0xD800 is half of a surrogate pair
// and no character, so the replacement character U+FFFD (EF BF BD) comes out.
TEST(Text, CharFromCodeGivesTheUtf8OfATypedCharacter) {
    struct Case {
        long code;
        const char* utf8;
    } cases[] = {{'a', "a"}, {228, "ä"}, {0x20AC, "€"}, {0x1F600, "\xF0\x9F\x98\x80"}, {0xD800, "\xEF\xBF\xBD"}};
    for (const Case& c : cases) EXPECT_EQ(core::CharFromCode(c.code), c.utf8) << c.code;
}
