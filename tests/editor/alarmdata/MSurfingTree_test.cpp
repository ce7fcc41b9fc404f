/*
 * Covers the text keys of tree nodes, whose first four characters select the help context and
 * whose remainder is read as a numeric ID. A remainder without a leading number gives ID 0 and an
 * unknown prefix gives help context 0, in both cases without an error.
 */
#include "alarmdata/MSurfingTree.h"

#include <gtest/gtest.h>

#include "core/Error.h"

namespace pnalarm {
namespace {

TEST(NodeKeys, PrefixIdAndHelpContext) {
    struct Case { const char* key; const char* prefix; int id; int help; } cases[] = {
        {"ALA0", "ALA0", 0, 20002},
        {"ALAK", "ALAK", 0, 20029},
        {"ALAM0", "ALAM", 0, 20025},
        {"ALAM27", "ALAM", 27, 20025},
        {"ALAM2147483647", "ALAM", 2147483647, 20025},
        {"ALAMx", "ALAM", 0, 20025},
        {"ALAM12abc", "ALAM", 12, 20025},
        {"ALAM 4", "ALAM", 4, 20025},
        {"ALAM2.5", "ALAM", 2, 20025},  // rounded half to even
        {"ALAM3.5", "ALAM", 4, 20025},
        {"ALAW", "ALAW", 0, 0},
        {"XYZ", "XYZ", 0, 0},
        {"", "", 0, 0},
        {"alam5", "alam", 5, 0},  // prefixes compare exactly
        {"\xC3\x84LAM9", "\xC3\x84LAM", 9, 0},  // characters, not bytes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyPrefix(c.key), c.prefix) << c.key;
        EXPECT_EQ(KeyToID(c.key), c.id) << c.key;
        EXPECT_EQ(HelpContextFromKey(c.key), c.help) << c.key;
    }
}

TEST(NodeKeys, IdBeyondLongOverflows) {
    try {
        // One above the largest signed 32-bit value, which the table above still accepts.
        KeyToID("ALAM2147483648");
        ADD_FAILURE();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.Number, core::err::Overflow);
    }
}

TEST(NodeKeys, GroupKeyRoundTrips) {
    for (int id : {0, 12, 99999}) EXPECT_EQ(KeyToID(GroupKey(id)), id);
    EXPECT_EQ(GroupKey(12), "ALAM12");
    // ID 0 stands for the groups root itself, so no group can use it for a key of its own.
    EXPECT_EQ(GroupKey(0), kKeyGroupRoot);
}

}  // namespace
}  // namespace pnalarm
