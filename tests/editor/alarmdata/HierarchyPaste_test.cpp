/*
 * Checks pasting of copied groups and messages against the database, the tree, the grid, the
 * status bar and the buffer. A test selects a source, copies it into the shared buffer, selects a
 * target and pastes; the pasted rows are then found by their IDs, which lie above the sample's 4
 * groups and 8 messages. The parameterized part spoils the database or the value copy after
 * copying and expects the paste to throw and leave everything as it was. Source and target both go
 * through the current node key, so the order of these steps matters.
 */
#include <gtest/gtest.h>

#include "HierarchyFixture.h"
#include "alarmdata/CHNds.h"
#include "alarmdata/MDblName.h"
#include "alarmdata/MPNAlarmHirarchFunc.h"
#include "core/Error.h"
#include "data/Recordset.h"
#include "data/Types.h"
#include "forms/Clipboard.h"
#include "forms/Screen.h"
#include "foundation/EditorImages.h"

using namespace pnalarm;

namespace {

class HierarchyPaste : public HierarchyFixture {
protected:
    void SetUp() override {
        HierarchyFixture::SetUp();
        // The host takes the image from the clipboard, so the picture has to be put there first.
        forms::Clipboard::SetData(EditorPicture("icoGrp"));
        host->AddImageFromClipboard("icoGrp");
    }
    // The callback that copies a message's parameter values for both languages. Each pair is noted
    // as "from>to" before the copy, so the order of the calls can be checked.
    CopyMessageValues CopyValues() {
        return [this](std::int32_t from, std::int32_t to) {
            copied += (copied.empty() ? "" : ",") + std::to_string(from) + ">" + std::to_string(to);
            CChannels.CopyMessage(std::vector<std::string>{"L1031", "L1033"}, from, to);
        };
    }
    void Paste() { PasteHierarchy(*tdb, *sb, *host, CopyValues()); }
    std::string Tree() { return host->Tree().Render(); }
    std::string copied;
};

// Copies Pumps (2) with its child Motors (3) into Plant, where Pumps already exists. The copies
// get the IDs 5 and 6. Only the pasted top group meets its own name again, so Motors keeps its
// name below the copy.
TEST_F(HierarchyPaste, GroupPastedIntoItsParentGetsACopyNameAndEverythingBelow) {
    SelectGroup("ALAM2");
    CopyGroupHierarchy(*host, *sb);
    SelectGroup("ALAM1");
    // Supplies the group names already taken at the target; with Pumps among them the paste has to
    // make up another name.
    InitNameList(std::vector<core::Variant>{core::Variant("Pumps")}, "Grp");
    Paste();
    EXPECT_EQ(NewGroups(), "CopyOfPumps<Plant,Motors<CopyOfPumps");
    // Messages below the top level keep their names, in the copy's order.
    EXPECT_EQ(NewMessages(), "MotorOverheat<Motors,Pump1Fault<CopyOfPumps,Pump2Fault<CopyOfPumps,"
                             "PumpPressureLow<CopyOfPumps");
    // Each group: its text group below the parent's, its runtime-name text with the source's columns.
    EXPECT_EQ(Query("SELECT tg.Name || '<' || p.Name || ':' || tg.Type || tg.\"Delete\" || tg.\"Rename\" || ':' || "
                    "(tg.Parameter = g.ID) FROM TalaGroups g JOIN TidxGroups tg ON tg.Parameter = g.ID AND tg.Type "
                    "= -1 JOIN TidxGroups p ON p.ID = tg.ParentID WHERE g.ID > 4 ORDER BY g.ID"),
              "CopyOfPumps<Plant:-100:1,Motors<CopyOfPumps:-100:1");
    // The closing "11" is two comparisons: the text lies below its group's text group, and its
    // IdxPID equals that of the text of Motors. ifnull turns Null into 'n' on both sides, since
    // two Nulls would not compare as equal.
    EXPECT_EQ(Query("SELECT t.Name || ':' || t.L1031 || ':' || t.L1033 || ':' || (t.ParentID = tg.ID) || "
                    "(ifnull(t.IdxPID, 'n') = ifnull(s.IdxPID, 'n')) FROM TalaGroups g JOIN TidxTexts t ON t.ID = "
                    "g.TextID JOIN TidxGroups tg ON tg.Parameter = g.ID AND tg.Type = -1 JOIN TalaGroups sg ON "
                    "sg.Name = 'Motors' AND sg.ID = 3 JOIN TidxTexts s ON s.ID = sg.TextID WHERE g.ID > 4 ORDER BY "
                    "g.ID"),
              "grpCopyOfPumps:Pumpen:Pumps:11,grpMotors:Motoren:Motors:11");
    // Message texts: named like the message, below the new group's text group, languages copied.
    EXPECT_EQ(Query("SELECT t.Name || ':' || t.L1033 || ':' || tg.Name FROM TalaMessages m JOIN TidxTexts t ON "
                    "t.ID = m.TextID JOIN TidxGroups tg ON tg.ID = t.ParentID WHERE m.ID > 8 ORDER BY m.ID"),
              "MotorOverheat:Motor overheated:Motors,Pump1Fault:Pump 1 fault:CopyOfPumps,"
              "Pump2Fault:Pump 2 fault:CopyOfPumps,PumpPressureLow:Pressure low:CopyOfPumps");
    // The other columns come from the source rows.
    EXPECT_EQ(Query("SELECT group_concat(ClassID) FROM (SELECT ClassID FROM TalaMessages WHERE ID > 8 ORDER BY ID)"),
              Query("SELECT group_concat(ClassID) FROM (SELECT ClassID FROM TalaMessages WHERE ID IN (6, 3, 4, 5) "
                    "ORDER BY ParentID DESC, ID)"));
    // Child groups are written before a group's own messages, so message 6 of Motors becomes 9 and
    // messages 3, 4 and 5 of Pumps follow as 10, 11 and 12.
    EXPECT_EQ(copied, "6>9,3>10,4>11,5>12");
    // Message 10 is the copy of message 3, so both must be sent to the same channels.
    EXPECT_EQ(Query("SELECT group_concat(ChannelID) FROM (SELECT ChannelID FROM TalaMessageOutput WHERE ParentID = "
                    "10 ORDER BY ChannelID)"),
              Query("SELECT group_concat(ChannelID) FROM (SELECT ChannelID FROM TalaMessageOutput WHERE ParentID = "
                    "3 ORDER BY ChannelID)"));
    EXPECT_EQ(sb->Describe(), "Func: Paste|Groups: 2|Messages: 4|Value Alarms: 0|Message Classes: 0");
    // The buffer now names the new groups.
    EXPECT_EQ(Render(HierarchyBuffer()), "CopyOfPumps:5+(Motors:6(m6),m3,m4,m5)");
    EXPECT_EQ(Tree(), "ALA0(ALAM0(ALAM1(ALAM2(ALAM3),ALAM5(ALAM6)),ALAM4))");
    // Plant is still the current group, so the grid shows its own two messages and none of the
    // pasted ones, which lie below it.
    EXPECT_EQ(GridNames(), "PlantStart,PlantStop");
    EXPECT_EQ(Env().rsALAGrp().State(), data::adStateClosed);
    EXPECT_EQ(Env().rsALAMsg().State(), data::adStateClosed);
    EXPECT_EQ(Env().Alarme().TransactionLevel(), 0);
    // Counts cannot be negative, so a sum of 0 means that not one of the four tables has a row
    // left under this name.
    EXPECT_EQ(Count("TalaGroups", "Name = '@New@'") + Count("TidxTexts", "Name = '@New@'") +
                  Count("TidxGroups", "Name = '@New@'") + Count("TalaMessages", "Name = '@New@'"),
              0);
}

TEST_F(HierarchyPaste, SecondPasteCopiesTheCopyUnderTheNextFreeName) {
    SelectGroup("ALAM4");
    CopyGroupHierarchy(*host, *sb);
    SelectGroup("ALAM0");
    // Set once for both pastes. The second result shows that the name made by the first paste
    // counts as taken too.
    InitNameList(std::vector<core::Variant>{core::Variant("Plant"), core::Variant("Valves")}, "Grp");
    Paste();
    Paste();
    // The first paste leaves its new group in the buffer, so the second one copies CopyOfValves
    // and not Valves. Both hang at the top level, hence the "-" for the parent.
    EXPECT_EQ(NewGroups(), "CopyOfValves<-,Copy(2OfValves<-");
    EXPECT_EQ(NewMessages(), "Valve1Open<CopyOfValves,Valve1Closed<CopyOfValves,Valve1Open<Copy(2OfValves,"
                             "Valve1Closed<Copy(2OfValves");
    EXPECT_EQ(Tree(), "ALA0(ALAM0(ALAM1(ALAM2(ALAM3)),ALAM4,ALAM5,ALAM6))");
}

TEST_F(HierarchyPaste, TopLevelGroupsTextGroupHangsBelowTheAlarmTextsRoot) {
    // A stray text group with Parameter 0 and Type -1 does not win.
    Exec("INSERT INTO TidxGroups (ParentID, Name, Type, \"Delete\", \"Rename\", Parameter) VALUES (0, 'Stray', -1, "
         "0, 0, 0)");
    // The expected parent is looked up by Type -11, which the stray row with Type -1 does not
    // match.
    const std::string root = Query("SELECT ID FROM TidxGroups WHERE Type = -11 AND Parameter = 0");
    SelectGroup("ALAM3");
    CopyGroupHierarchy(*host, *sb);
    SelectGroup("ALAM0");
    Paste();
    EXPECT_EQ(NewGroups(), "Motors<-");
    // The pasted group has ID 5, the first above the sample's, and its text group carries that ID
    // as Parameter.
    EXPECT_EQ(Query("SELECT ParentID FROM TidxGroups WHERE Type = -1 AND Parameter = 5"), root);
}

// Pasting into the group a message came from forces a new name, while pasting into Valves meets no
// equal name and keeps both. In the second case Motors already has Pump1Fault, so the first
// message becomes CopyOfPump1Fault; the second is called that itself and becomes
// Copy(2OfPump1Fault.
TEST_F(HierarchyPaste, MessageNamesAreMadeUniqueOnlyAtTheTopLevel) {
    struct Case {
        const char* setup;
        const char* target;
        std::vector<std::string> copy;  // from Pumps
        const char* created;
    } cases[] = {
        {"", "ALAM2", {"Pump1Fault"}, "CopyOfPump1Fault<Pumps"},
        // The first pasted name is taken before the second is made.
        {"INSERT INTO TidxTexts (ID, Name) VALUES (901, 'a'), (902, 'b'); INSERT INTO TalaMessages (ParentID, "
         "Name, TextID) VALUES (2, 'CopyOfPump1Fault', 901), (3, 'Pump1Fault', 902)",
         "ALAM3",
         {"Pump1Fault", "CopyOfPump1Fault"}, "CopyOfPump1Fault<Motors,Copy(2OfPump1Fault<Motors"},
        {"", "ALAM4", {"Pump2Fault", "PumpPressureLow"}, "Pump2Fault<Valves,PumpPressureLow<Valves"},
    };
    for (const Case& c : cases) {
        // Removes what the case before pasted or inserted, so that each case starts with the
        // sample's messages.
        Exec("DELETE FROM TalaMessages WHERE ID > 8");
        if (*c.setup) Exec(c.setup);
        // Read after the setup, so that messages inserted by it are not taken for pasted ones.
        const std::string last = Query("SELECT max(ID) FROM TalaMessages");
        SelectGroup("ALAM2");
        SelectMessages(c.copy);
        CopySelectedMessages(*tdb, *sb);
        SelectGroup(c.target);
        Paste();
        EXPECT_EQ(Query("SELECT m.Name || '<' || g.Name FROM TalaMessages m JOIN TalaGroups g ON g.ID = m.ParentID "
                        "WHERE m.ID > " + last + " ORDER BY m.ID"),
                  c.created)
            << c.target;
    }
}

TEST_F(HierarchyPaste, PastedMessageTextIsNamedLikeItAndLeavesIdxPID) {
    // Gives the source text values that can be told apart: the copy must take ParamNames and the
    // language text but leave IdxPID Null.
    Exec("UPDATE TidxTexts SET IdxPID = 77, ParamNames = 'p1' WHERE ID = (SELECT TextID FROM TalaMessages WHERE "
         "Name = 'Valve1Open')");
    SelectGroup("ALAM4");
    SelectMessages({"Valve1Open"});
    CopySelectedMessages(*tdb, *sb);
    SelectGroup("ALAM3");
    Paste();
    EXPECT_EQ(Query("SELECT t.Name || ':' || ifnull(t.IdxPID, 'Null') || ':' || t.ParamNames || ':' || t.L1031 FROM "
                    "TalaMessages m JOIN TidxTexts t ON t.ID = m.TextID WHERE m.ID = 9"),
              "Valve1Open:Null:p1:Ventil 1 offen");
    // The pasted message joins the grid at once, because its group is the current one.
    EXPECT_EQ(GridNames(), "MotorOverheat,Valve1Open");
    EXPECT_EQ(sb->Describe(), "Func: Paste|Groups: 0|Messages: 1|Value Alarms: 0|Message Classes: 0");
}

TEST_F(HierarchyPaste, MessageWithoutTextRowGetsAnEmptyOne) {
    Exec("DELETE FROM TidxTexts WHERE ID = (SELECT TextID FROM TalaMessages WHERE Name = 'Valve1Open')");
    // The view shows no message without a text, so the buffer is filled by hand.
    HierarchyBuffer().Add("Valve1Open", 7, 1, false);
    SelectGroup("ALAM4");
    Paste();
    // With no source text to copy, the new message still gets a text row under its own new name,
    // with the language column left Null.
    EXPECT_EQ(Query("SELECT m.Name || ':' || t.Name || ':' || ifnull(t.L1033, 'Null') FROM TalaMessages m JOIN "
                    "TidxTexts t ON t.ID = m.TextID WHERE m.ID = 9"),
              "CopyOfValve1Open:CopyOfValve1Open:Null");
}

TEST_F(HierarchyPaste, MessageIntoAGroupWithoutTextGroupGetsItsTextAtTheTop) {
    // Takes away the text group of Valves (4), so the pasted message's text has no parent to go
    // below and gets ParentID 0.
    Exec("DELETE FROM TidxGroups WHERE Type = -1 AND Parameter = 4");
    SelectGroup("ALAM2");
    SelectMessages({"Pump1Fault"});
    CopySelectedMessages(*tdb, *sb);
    SelectGroup("ALAM4");
    Paste();
    EXPECT_EQ(Query("SELECT m.Name || ':' || t.ParentID FROM TalaMessages m JOIN TidxTexts t ON t.ID = m.TextID "
                    "WHERE m.ID = 9"),
              "Pump1Fault:0");
}

// ALAM0 is the root above all groups and has no group row that could own a message. The paste
// writes nothing and leaves the status bar cleared.
TEST_F(HierarchyPaste, MessagesAreNeverPastedOntoTheGroupRoot) {
    SelectGroup("ALAM4");
    SelectMessages({"Valve1Open"});
    CopySelectedMessages(*tdb, *sb);
    const std::string before = Snapshot();
    SelectGroup("ALAM0");
    Paste();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(sb->Describe(), "Func: |Groups: 0|Messages: 0|Value Alarms: 0|Message Classes: 0");
}

TEST_F(HierarchyPaste, EmptyBufferWritesNothingAndRefreshes) {
    const std::string before = Snapshot();
    SelectGroup("ALAM1");
    // Written over the second connection after the grid was filled. The row can reach the grid
    // only if the paste requeries the view, even with nothing to paste.
    Exec("INSERT INTO TidxTexts (ID, Name) VALUES (901, 'ByOthers')");
    Exec("INSERT INTO TalaMessages (ParentID, Name, TextID) VALUES (1, 'ByOthers', 901)");
    Paste();
    EXPECT_EQ(sb->Describe(), "Func: |Groups: 0|Messages: 0|Value Alarms: 0|Message Classes: 0");
    EXPECT_EQ(GridNames(), "PlantStart,PlantStop,ByOthers");
    EXPECT_NE(Snapshot(), before);
}

// Every failure: the database, the buffer, the tree and the views are as before; the error goes on.
struct Spoil {
    const char* name;
    const char* sql;  // run after the copy
    // When true, the value copy throws for message 5, and the SQL may stay empty.
    bool failValues;
};

// The fixture already derives from the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second base.
class FailingPaste : public HierarchyPaste, public ::testing::WithParamInterface<Spoil> {
protected:
    void TestBody() override {}
};

TEST_P(FailingPaste, ChangesNothing) {
    const Spoil& c = GetParam();
    SelectGroup("ALAM2");
    CopyGroupHierarchy(*host, *sb);
    SelectGroup("ALAM4");
    if (*c.sql) Exec(c.sql);
    // Taken after the damage was done, so that only changes made by the paste itself count as a
    // difference.
    const std::string before = Snapshot();
    const std::string buffer = Render(HierarchyBuffer());
    const std::string tree = Tree();
    CopyMessageValues values = CopyValues();
    if (c.failValues)
        values = [this](std::int32_t from, std::int32_t to) {
            // Message 5 is the last of the copied messages, so by then the groups and the other
            // messages have been written and all of it has to be rolled back.
            if (from == 5) throw core::Error(core::err::InvalidProcedureCall, "disk full");
            CChannels.CopyMessage(std::vector<std::string>{"L1031", "L1033"}, from, to);
        };
    // Set beforehand so that the check for the default pointer shows the paste resets it even when
    // it throws.
    forms::Screen::SetMousePointer(forms::vbHourglass);
    EXPECT_THROW(PasteHierarchy(*tdb, *sb, *host, values), core::Error);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Render(HierarchyBuffer()), buffer);
    EXPECT_EQ(Tree(), tree);
    // The target group is still current, and its rows are shown without any that were pasted.
    EXPECT_EQ(GridNames(), "Valve1Open,Valve1Closed");
    EXPECT_EQ(Env().Alarme().TransactionLevel(), 0);
    EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault);
    EXPECT_EQ(sb->Describe(), "Func: |Groups: 0|Messages: 0|Value Alarms: 0|Message Classes: 0");
    EXPECT_EQ(Env().rsALAGrp().State(), data::adStateClosed);
    EXPECT_EQ(Env().rsALAMsg().State(), data::adStateClosed);
}

// The causes strike at different stages: a child group, a message or a group text that vanished
// since the copy, a message row the database refuses, and a failing value copy. The trigger
// refuses only parents above 4, which are the pasted groups.
INSTANTIATE_TEST_SUITE_P(
    Causes, FailingPaste,
    ::testing::Values(Spoil{"SourceGroupGone", "DELETE FROM TalaGroups WHERE ID = 3", false},
                      Spoil{"SourceMessageGone", "DELETE FROM TalaMessages WHERE ID = 5", false},
                      Spoil{"MessageRowRefused",
                            "CREATE TRIGGER refuse BEFORE INSERT ON TalaMessages WHEN NEW.ParentID > 4 "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                            false},
                      Spoil{"GroupTextGone",
                            "DELETE FROM TidxTexts WHERE ID = (SELECT TextID FROM TalaGroups WHERE ID = 3)", false},
                      Spoil{"ValueCopyFails", "", true}),
    [](const ::testing::TestParamInfo<Spoil>& info) { return std::string(info.param.name); });

// The trigger refuses every new text, so the first paste fails. After it is dropped, the second
// paste works from the same buffer without copying again, which shows that the failure left the
// buffer naming the source groups.
TEST_F(HierarchyPaste, AfterAFailureTheSameBufferPastesOnceTheCauseIsGone) {
    SelectGroup("ALAM2");
    CopyGroupHierarchy(*host, *sb);
    Exec("CREATE TRIGGER refuse BEFORE INSERT ON TidxTexts BEGIN SELECT RAISE(ABORT, 'no texts today'); END");
    SelectGroup("ALAM4");
    EXPECT_THROW(Paste(), core::Error);
    Exec("DROP TRIGGER refuse");
    Paste();
    EXPECT_EQ(NewGroups(), "Pumps<Valves,Motors<Pumps");
    // The new groups get the IDs 5 and 6, as the failed attempt left no rows or nodes behind.
    EXPECT_EQ(Tree(), "ALA0(ALAM0(ALAM1(ALAM2(ALAM3)),ALAM4(ALAM5(ALAM6))))");
}

}  // namespace
