/*
 * Checks the two halves of a file dialog filter: splitting the text into description and pattern
 * pairs, and matching a file name against a list of patterns separated by semicolons. Both run
 * from small tables, so a further case needs just one more row.
 */
#include <gtest/gtest.h>

#include "core/Error.h"
#include "studio/services/FileFilter.h"

using studio::ParseFileFilter;

namespace {
// Flattens the entries to one string, so that a single comparison covers their number, order and
// trimming, as in [Bitmaps|*.bmp].
std::string Show(const std::vector<studio::FileFilterEntry>& entries) {
    std::string out;
    for (const auto& e : entries) out += "[" + e.Description + "|" + e.Pattern + "]";
    return out;
}
}  // namespace

TEST(FileFilter, ParsesDescriptionPatternPairs) {
    struct Case {
        const char* filter;
        const char* expected;
    } cases[] = {
        {"Icons (*.ico)|*.ico|All files (*.*)|*.*", "[Icons (*.ico)|*.ico][All files (*.*)|*.*]"},
        {"Icons (*.ico|*.ico", "[Icons (*.ico|*.ico]"},  // a description missing its ")" is taken as it is
        {"Pictures|*.bmp;*.jpg;*.gif|", "[Pictures|*.bmp;*.jpg;*.gif]"},
        {" Bitmaps | *.bmp ", "[Bitmaps|*.bmp]"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Show(ParseFileFilter(c.filter)), c.expected) << c.filter;
}

TEST(FileFilter, ADescriptionWithoutPatternIsAClearError) {
    // The three inputs lack a pattern in different ways: no bar at all, a lone description after a
    // complete pair, and a pattern of blanks only.
    for (const char* bad : {"Icons", "Icons|*.ico|Bitmaps", "Icons| |"}) {
        try {
            ParseFileFilter(bad);
            ADD_FAILURE() << bad;
        } catch (const core::Error& e) {
            EXPECT_EQ(e.Number, 5);
            EXPECT_NE(e.Description.find(bad), std::string::npos) << e.Description;
        }
    }
}

TEST(FileFilter, MatchesPatternsIgnoringCase) {
    // *.* takes readme although it has no dot, while *.ico refuses .hidden.ico, whose name starts
    // with one.
    struct Case {
        const char* name;
        const char* patterns;
        bool match;
    } cases[] = {
        {"alarm.ico", "*.ico", true},   {"ALARM.ICO", "*.ico", true},      {"alarm.bmp", "*.ico", false},
        {"a.jpg", "*.bmp;*.jpg", true}, {"readme", "*.*", true},           {"a.ico.bak", "*.ico", false},
        {".hidden.ico", "*.ico", false}, {"Übersicht.GIF", "*.gif", true},
    };
    for (const auto& c : cases) EXPECT_EQ(studio::MatchesFilePattern(c.name, c.patterns), c.match) << c.name;
}
