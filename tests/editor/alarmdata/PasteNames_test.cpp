// The names a paste gives: never empty, never a placeholder spelling, whatever the source rows hold.
#include <gtest/gtest.h>

#include "HierarchyFixture.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/MDblName.h"
#include "alarmdata/MPNAlarmHirarchFunc.h"
#include "forms/Clipboard.h"
#include "foundation/EditorImages.h"
#include "foundation/MResources.h"

using namespace pnalarm;

namespace {

class PasteNames : public HierarchyFixture {
protected:
    void SetUp() override {
        HierarchyFixture::SetUp();
        forms::Clipboard::SetData(EditorPicture("icoGrp"));
        host->AddImageFromClipboard("icoGrp");
    }
    void Paste() {
        PasteHierarchy(*tdb, *sb, *host, [this](std::int32_t from, std::int32_t to) {
            CChannels.CopyMessage(std::vector<std::string>{"L1031", "L1033"}, from, to);
        });
    }
    void CopyMessage(const std::string& group, const std::string& name) {
        SelectGroup(group);
        SelectMessages({name});
        CopySelectedMessages(*tdb, *sb);
    }
};

// A message named exactly like a copy prefix keeps that name as its base: pasted where it is, it
// gets the prefix once more; pasted where the name is free, it keeps it.
TEST_F(PasteNames, AMessageNamedLikeTheCopyPrefixPastesWithAProperName) {
    struct Case {
        long lcid;
        const char* name;
        const char* intoItsGroup;
    };
    const Case cases[] = {
        {1033, "CopyOf", "CopyOfCopyOf"},
        {1031, "KopieVon", "KopieVonKopieVon"},
        {1033, "Copy(2Of", "CopyOfCopy(2Of"},
        {1031, "Kopie(7Von", "KopieVonKopie(7Von"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InitResources(c.lcid);
        Exec(std::string("UPDATE TalaMessages SET Name = '") + c.name + "' WHERE ID = 3");
        CopyMessage("ALAM2", c.name);
        Paste();
        SelectGroup("ALAM4");
        Paste();
        EXPECT_EQ(NewMessages(), std::string(c.intoItsGroup) + "<Pumps," + c.name + "<Valves");
        // The copies' texts carry the same names.
        EXPECT_EQ(Query("SELECT group_concat(t.Name) FROM TalaMessages m JOIN TidxTexts t ON t.ID = m.TextID WHERE m.ID > 8"),
                  std::string(c.intoItsGroup) + "," + c.name);
        Exec("DELETE FROM TidxTexts WHERE ID IN (SELECT TextID FROM TalaMessages WHERE ID > 8)");
        Exec("DELETE FROM TalaMessages WHERE ID > 8");
    }
}

TEST_F(PasteNames, MakeCopyNameNeverGivesAnEmptyOrPlaceholderName) {
    InitNameList(std::vector<core::Variant>{core::Variant("CopyOf")}, "Msg");
    EXPECT_EQ(MakeCopyName("CopyOf", "Msg"), "CopyOfCopyOf");
    EXPECT_EQ(MakeCopyName("", "Msg"), "Copy(2Of");
    EXPECT_EQ(MakeCopyName("@NEW@", "Msg"), "CopyOf@NEW@");
    EXPECT_EQ(MakeCopyName("CopyOfPump", "Msg"), "Pump");
}

// A sub-group or message that another program named with a placeholder spelling (any letter case)
// is pasted under a copy name: the next start would take a row named so for a leftover.
class PlaceholderBelowTheTop : public PasteNames, public ::testing::WithParamInterface<const char*> {};

TEST_P(PlaceholderBelowTheTop, IsPastedUnderACopyNameAndSurvivesTheNextStart) {
    const std::string spelling = GetParam();
    // Pumps gets a second child group after Motors, named with the placeholder (ID 5).
    Exec("INSERT INTO TidxTexts (ParentID, Name, L1033) VALUES (0, 'grpFans', 'Fans')");
    Exec("INSERT INTO TalaGroups (ParentID, Name, TextID) VALUES (2, '" + spelling + "', (SELECT MAX(ID) FROM TidxTexts))");
    Exec("UPDATE TalaMessages SET Name = '" + spelling + "' WHERE ID = 4");
    // A sibling already carries the first candidate.
    Exec("UPDATE TalaMessages SET Name = 'CopyOf" + spelling + "' WHERE ID = 5");
    const std::string copies = "Plant<Valves,Pumps<Plant,Motors<Pumps,CopyOf" + spelling + "<Pumps";
    SelectGroup("ALAM1");
    CopyGroupHierarchy(*host, *sb);
    SelectGroup("ALAM4");
    Paste();
    EXPECT_EQ(NewGroups(), spelling + "<Pumps," + copies);
    EXPECT_EQ(NewMessages(), "MotorOverheat<Motors,Pump1Fault<Pumps,Copy(2Of" + spelling + "<Pumps,CopyOf" + spelling +
                                 "<Pumps,PlantStart<Plant,PlantStop<Plant");
    EXPECT_EQ(Query("SELECT t.Name || ':' || t.L1033 FROM TalaGroups g JOIN TidxTexts t ON t.ID = g.TextID WHERE g.ID = 9"),
              "grpCopyOf" + spelling + ":Fans");
    // The next start's sweep of leftover placeholders leaves the copies and their messages alone.
    DeleteNewPlaceholders();
    EXPECT_EQ(Query("SELECT group_concat(x) FROM (SELECT g.Name || '<' || p.Name AS x FROM TalaGroups g JOIN TalaGroups "
                    "p ON p.ID = g.ParentID WHERE g.ID > 5 ORDER BY g.ID)"),
              copies);
    EXPECT_EQ(Count("TalaMessages", "ID > 8 AND ParentID NOT IN (SELECT ID FROM TalaGroups)"), 0);
    EXPECT_EQ(Count("TalaMessages", "ID > 8"), 6);
}

INSTANTIATE_TEST_SUITE_P(Spellings, PlaceholderBelowTheTop, ::testing::Values("@New@", "@new@", "@NEW@"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string n;
                             for (const char* p = info.param; *p; ++p)
                                 n += (*p >= 'a' && *p <= 'z') ? 'l' : ((*p >= 'A' && *p <= 'Z') ? 'U' : '_');
                             return n + std::to_string(info.index);
                         });

}  // namespace
