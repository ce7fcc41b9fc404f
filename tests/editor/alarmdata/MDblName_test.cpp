/*
 * Exercises the sets of used names, one for each of the kinds Msg, Grp and Cls, through adding,
 * removing, renaming and asking whether a name is free. The sets outlive a single test, so the
 * fixture empties all three before each one. Names match without regard to case, an unknown kind
 * reports no name as free, and the placeholder @New@ is refused as a name.
 */
#include "alarmdata/MDblName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Error.h"

namespace pnalarm {
namespace {

using core::Variant;

// Which of the probe names the set of kind holds, as "name name ..." in probe order.
std::string Held(const std::vector<std::string>& probe, std::string_view kind) {
    // Held means not free, so the placeholder and, for an unknown kind, every probe name would be
    // listed as well.
    std::string out;
    for (const auto& n : probe)
        if (!IsNameFree(n, kind)) out += (out.empty() ? "" : " ") + n;
    return out;
}

class NameSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* k : {"Msg", "Grp", "Cls"}) InitNameList({}, k);
    }
};

TEST_F(NameSetTest, EmptySet) {
    EXPECT_TRUE(IsNameFree("Pumpe", "Msg"));
    EXPECT_THROW(RemoveName("Pumpe", "Msg"), core::Error);
}

TEST_F(NameSetTest, InitHoldsExactlyTheNamesIgnoringCaseRepeatsAndNull) {
    AddName("Alt", "Grp");
    // Replaces the set instead of adding to it, so Alt is gone. Null is skipped, and the second
    // spelling of Pumpe is no error.
    InitNameList({Variant("Pumpe"), Variant("pumpe"), Variant::Null(), Variant("Ventil")}, "Grp");
    EXPECT_EQ(Held({"Alt", "PUMPE", "Ventil", "ventil"}, "Grp"), "PUMPE Ventil ventil");
    RemoveName("PUMPE", "Grp");  // one key for both spellings
    EXPECT_TRUE(IsNameFree("Pumpe", "Grp"));
}

TEST_F(NameSetTest, KindsAreSeparateAndExact) {
    AddName("Pumpe", "Msg");
    EXPECT_TRUE(IsNameFree("Pumpe", "Grp"));
    EXPECT_TRUE(IsNameFree("Pumpe", "Cls"));
    // "msg" is no kind: nothing can be added, nothing is free, nothing removed.
    EXPECT_FALSE(AddName("Neu", "msg"));
    EXPECT_FALSE(IsNameFree("Neu", "msg"));
    EXPECT_THROW(RemoveName("Pumpe", "msg"), core::Error);
    // Equal names succeed even without a set, as nothing has to change; a real rename fails.
    EXPECT_TRUE(RenameName("A", "A", "msg"));
    EXPECT_FALSE(RenameName("A", "B", "msg"));
    InitNameList({Variant("X")}, "msg");
    EXPECT_FALSE(HasNameSet("msg"));
    EXPECT_FALSE(IsNameFree("Pumpe", "Msg"));
}

TEST_F(NameSetTest, AddAndRemoveIgnoreCase) {
    EXPECT_TRUE(AddName("Z\xC3\xA4hler", "Cls"));           // Zähler
    EXPECT_FALSE(AddName("Z\xC3\x84HLER", "Cls"));          // ZÄHLER: same name under Unicode folding
    EXPECT_FALSE(IsNameFree("z\xC3\xA4hler", "Cls"));
    RemoveName("Z\xC3\x84hler", "Cls");
    EXPECT_TRUE(IsNameFree("Z\xC3\xA4hler", "Cls"));
    try {
        RemoveName("Z\xC3\xA4hler", "Cls");
        ADD_FAILURE();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.Number, core::err::InvalidProcedureCall);
        EXPECT_NE(e.Description.find("not in the name set Cls"), std::string::npos) << e.Description;
    }
}

TEST_F(NameSetTest, Rename) {
    InitNameList({Variant("Pumpe"), Variant("Ventil")}, "Grp");
    // The cases share one set and build on each other. A rename adds the new name before it
    // removes the old one: PUMPE is refused because Pumpe still holds the key, while Kessel gets
    // in before the removal of the absent Fehlt fails.
    struct Case { const char* from; const char* to; bool result; const char* held; } cases[] = {
        {"Pumpe", "Pumpe", true, "Pumpe Ventil"},
        {"Pumpe", "PUMPE", false, "Pumpe Ventil"},   // the old name still holds the key
        {"Pumpe", "Ventil", false, "Pumpe Ventil"},
        {"Pumpe", "Motor", true, "Ventil Motor"},
        {"Fehlt", "Kessel", false, "Ventil Motor Kessel"},  // the new name stays added
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RenameName(c.from, c.to, "Grp"), c.result) << c.from << "->" << c.to;
        EXPECT_EQ(Held({"Pumpe", "Ventil", "Motor", "Kessel"}, "Grp"), c.held) << c.from << "->" << c.to;
    }
}

TEST_F(NameSetTest, IsNameFreeLeavesTheSetAsItWas) {
    EXPECT_TRUE(IsNameFree("Pumpe", "Msg"));
    // Asked twice because a check that added the name to try it, without taking it out again,
    // would answer false now.
    EXPECT_TRUE(IsNameFree("Pumpe", "Msg"));
    EXPECT_TRUE(AddName("Pumpe", "Msg"));
}

TEST_F(NameSetTest, PlaceholderNameIsRefusedInEverySpelling) {
    for (const char* n : {"@New@", "@new@", "@NEW@"}) {
        EXPECT_FALSE(AddName(n, "Msg")) << n;
        EXPECT_FALSE(IsNameFree(n, "Grp")) << n;
        EXPECT_FALSE(RenameName("Pumpe", n, "Cls")) << n;
    }
    InitNameList({Variant("@New@"), Variant("Pumpe")}, "Msg");
    EXPECT_EQ(Held({"@New@", "Pumpe"}, "Msg"), "@New@ Pumpe");  // "@New@" never counts as free
    EXPECT_THROW(RemoveName("@New@", "Msg"), core::Error);       // it was not stored as a name
}

}  // namespace
}  // namespace pnalarm
