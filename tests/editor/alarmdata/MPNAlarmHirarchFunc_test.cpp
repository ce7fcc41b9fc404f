/*
 * Tests how MakeCopyName finds a free name for a copy: it strips a copy prefix, tries the bare
 * name, then the plain prefix, then numbered prefixes from 2 upwards. The prefixes come from the
 * loaded language resources and the taken names from the Grp set, so both must be set up before a
 * call.
 */
#include "alarmdata/MPNAlarmHirarchFunc.h"

#include <gtest/gtest.h>

#include "alarmdata/MDblName.h"
#include "core/Error.h"
#include "foundation/MResources.h"

namespace pnalarm {
namespace {

using core::Variant;

class CopyNameTest : public ::testing::Test {
protected:
    void SetUp() override { InitResources(1031); }
    void TearDown() override { UnloadResources(); }
    void Taken(std::vector<Variant> names) { InitNameList(names, "Grp"); }
};

TEST_F(CopyNameTest, SequenceOfCandidates) {
    // Take Kopie(2VonPumpe with Pumpe taken: the prefix goes, Pumpe is held, so KopieVonPumpe is
    // tried next and is free. The number may have several digits or a leading zero, but a space or
    // letter among them leaves the name whole.
    struct Case { std::vector<Variant> taken; const char* name; const char* expected; } cases[] = {
        {{}, "Pumpe", "Pumpe"},
        {{"Pumpe"}, "Pumpe", "KopieVonPumpe"},
        {{"pumpe", "KOPIEVONPUMPE"}, "Pumpe", "Kopie(2VonPumpe"},
        {{"Pumpe", "KopieVonPumpe", "Kopie(2VonPumpe"}, "Pumpe", "Kopie(3VonPumpe"},
        {{}, "KopieVonPumpe", "Pumpe"},
        {{"Pumpe"}, "Kopie(2VonPumpe", "KopieVonPumpe"},
        {{}, "Kopie(12VonPumpe", "Pumpe"},
        {{}, "Kopie(02VonPumpe", "Pumpe"},
        {{}, "kopievonPumpe", "kopievonPumpe"},
        {{"kopievonPumpe"}, "kopievonPumpe", "KopieVonkopievonPumpe"},
        // The numbered prefix is stripped only when digits and "Von" follow it.
        {{}, "Kopie(Von", "Kopie(Von"},
        {{}, "Kopie(12", "Kopie(12"},
        {{}, "Kopie(1x2VonPumpe", "Kopie(1x2VonPumpe"},
        {{}, "Kopie( 2VonPumpe", "Kopie( 2VonPumpe"},
        {{}, "Kopie(2Vo", "Kopie(2Vo"},
        {{"Kopie(2xyz"}, "Kopie(2xyz", "KopieVonKopie(2xyz"},
    };
    for (const auto& c : cases) {
        Taken(c.taken);
        EXPECT_EQ(MakeCopyName(c.name, "Grp"), c.expected) << c.name;
    }
}

TEST_F(CopyNameTest, EnglishStudioUsesEnglishPrefixes) {
    InitResources(1033);
    Taken({"Pump", "CopyOfPump"});
    EXPECT_EQ(MakeCopyName("Pump", "Grp"), "Copy(2OfPump");
    EXPECT_EQ(MakeCopyName("Copy(7OfPump", "Grp"), "Copy(2OfPump");
    Taken({});
    EXPECT_EQ(MakeCopyName("KopieVonPumpe", "Grp"), "KopieVonPumpe");  // the German prefix is part of the name
}

TEST_F(CopyNameTest, LeavesTheSetUnchanged) {
    Taken({"Pumpe"});
    EXPECT_EQ(MakeCopyName("Pumpe", "Grp"), "KopieVonPumpe");
    // The result is not reserved: until a caller adds it to the set, the same name comes back.
    EXPECT_EQ(MakeCopyName("Pumpe", "Grp"), "KopieVonPumpe");
    EXPECT_TRUE(IsNameFree("KopieVonPumpe", "Grp"));
}

TEST_F(CopyNameTest, PlaceholderNameIsNeverReturned) {
    Taken({});
    EXPECT_EQ(MakeCopyName("@New@", "Grp"), "KopieVon@New@");
}

TEST_F(CopyNameTest, KindWithoutSetFailsInsteadOfLoopingForever) {
    // No name is free for an unknown kind, so counting upwards would never end; the call has to
    // throw instead.
    EXPECT_THROW(MakeCopyName("Pumpe", "grp"), core::Error);
}

}  // namespace
}  // namespace pnalarm
