// The first click on the editor's node, on the sample project and on variants of it with leftover
// placeholder rows, driven through the studio host.
#include <gtest/gtest.h>

#include <string>

#include "EntryFixture.h"
#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/MAlarmDB.h"
#include "data/Recordset.h"
#include "data/Types.h"
#include "forms/ComboBox.h"
#include "grid/DataGrid.h"
#include "shell/frmtabGrid.h"

using studio::StudioTree;

class ConnectStart : public EntryFixture {
protected:
    std::string Q(const std::string& sql) { return QuerySql(db, sql); }
    void Start() {
        Connect(db);
        host->Click("ALA0");
        ASSERT_EQ(Failures(*host), "");
        ASSERT_TRUE(connect->Started());
    }
};

TEST_F(ConnectStart, TheSampleProjectShowsItsTopLevelAndReadsNoTableWhole) {
    Start();
    EXPECT_EQ(host->Tree().Render(StudioTree::Label::KeyAndText),
              "ALA0=Meldungen(ALAK=Meldeklassen,ALAM0=Meldegruppen(ALAM1=Plant,ALAM4=Valves))");
    // The languages come from the text table's columns; its rows and the group rows stay unread.
    pnalarm::frmtabGrid& w = *connect->MainWindow();
    EXPECT_EQ(w.cmbLanguage.ListCount(), 2);
    EXPECT_EQ(pnalarm::AlarmDataEnv()->rsALAMsgTxt().State(), data::adStateClosed);
    EXPECT_EQ(pnalarm::AlarmDataEnv()->rsALAGrp().State(), data::adStateClosed);
    EXPECT_EQ(pnalarm::AlarmDataEnv()->rsALAMsg().State(), data::adStateClosed);
    // What the tree shows next comes with the clicks: the sub-groups, then a group's messages.
    host->Expand("ALAM0");
    EXPECT_EQ(host->Tree().Render(StudioTree::Label::Key, "ALAM1"), "ALAM2");
    host->Click("ALAM2");
    EXPECT_EQ(w.tdbM.RowCount(), 3);
}

TEST_F(ConnectStart, TheClassNodeShowsTheSignTextsWithoutReadingTheTextTable) {
    Start();
    host->Click("ALAK");
    pnalarm::frmtabGrid& w = *connect->MainWindow();
    const int sign1 = 14;  // the grid's columns are the class fields in their order: Sign1 is the 15th
    std::string signs;
    for (long r = 0; r < w.tdbK.RowCount(); ++r) signs += (r ? "," : "") + w.tdbK.CellText(w.tdbK.RowBookmark(r), sign1);
    EXPECT_EQ(signs, Q("SELECT GROUP_CONCAT(IFNULL(t.L1031, ''), ',') FROM TalaMessageClasses c LEFT JOIN TidxTexts t ON "
                       "t.ID = c.Sign1 ORDER BY c.ID"));
    EXPECT_NE(signs.find('I'), std::string::npos);  // the Info class's own sign text
    EXPECT_EQ(pnalarm::AlarmDataEnv()->rsALAMsgTxt().State(), data::adStateClosed);
}

TEST_F(ConnectStart, LeftoverPlaceholdersGoInEveryLetterCaseAndNothingIsLeftWithoutItsParent) {
    // Leftovers of interrupted creations, spelt as other programs may have written them.
    ExecSql(db, "INSERT INTO TalaGroups (ParentID, Name) VALUES (4, '@NEW@')");
    const std::string emptyGroup = Q("SELECT MAX(ID) FROM TalaGroups");
    ExecSql(db, "INSERT INTO TidxGroups (ParentID, Name, Type, Parameter) VALUES (1, 'Valves', -1, " + emptyGroup + ")");
    ExecSql(db, "INSERT INTO TidxTexts (ParentID, Name) VALUES ((SELECT MAX(ID) FROM TidxGroups), 'grp@NEW@')");
    ExecSql(db, "UPDATE TalaGroups SET TextID = (SELECT MAX(ID) FROM TidxTexts) WHERE ID = " + emptyGroup);
    ExecSql(db, "INSERT INTO TidxTexts (ParentID, Name, L1031) VALUES (1, '@new@', 'weg')");
    ExecSql(db, "INSERT INTO TalaMessages (ParentID, Name, ClassID, TextID) VALUES (2, '@nEw@', 1, (SELECT MAX(ID) FROM TidxTexts))");
    const std::string message = Q("SELECT MAX(ID) FROM TalaMessages");
    ExecSql(db, "INSERT INTO TalaMessageOutput (ParentID, ChannelID) VALUES (" + message + ", 1)");
    ExecSql(db, "INSERT INTO TalaMessageClasses (Name) VALUES ('@New@')");
    ExecSql(db, "INSERT INTO TidxGroups (ParentID, Name, Type) VALUES (1, '@neW@', -1)");
    ExecSql(db, "INSERT INTO TidxTexts (ParentID, Name) VALUES (1, '@NEW@'), (1, 'Idx@New@')");
    // A sub-group another program named like the placeholder, with a message: a real group.
    ExecSql(db, "INSERT INTO TalaGroups (ParentID, Name) VALUES (1, '@new@')");
    const std::string realGroup = Q("SELECT MAX(ID) FROM TalaGroups");
    ExecSql(db, "INSERT INTO TidxTexts (ParentID, Name, L1031) VALUES (1, '@New@', 'bleibt')");
    ExecSql(db, "INSERT INTO TalaMessages (ParentID, Name, ClassID, TextID) VALUES (" + realGroup +
                    ", 'Kept', 1, (SELECT MAX(ID) FROM TidxTexts))");
    const std::string keptText = Q("SELECT MAX(ID) FROM TidxTexts");
    const std::string groups = Q("SELECT COUNT(*) FROM TalaGroups"), texts = Q("SELECT COUNT(*) FROM TidxTexts");

    Start();
    // The empty placeholder group went with its runtime-name text and its text group; the message
    // with its text and its value; the class, the text group and the loose text as they were.
    EXPECT_EQ(Q("SELECT COUNT(*) FROM TalaGroups WHERE ID = " + emptyGroup), "0");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM TidxGroups WHERE Parameter = " + emptyGroup), "0");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM TidxTexts WHERE Name = 'grp@NEW@'"), "0");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM TalaMessages WHERE ID = " + message), "0");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM TalaMessageOutput WHERE ParentID = " + message), "0");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM TidxTexts WHERE L1031 = 'weg'"), "0");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM TalaMessageClasses WHERE Name = '@New@'"), "0");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM TidxGroups WHERE Name = '@neW@'"), "0");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM TidxTexts WHERE Name COLLATE BINARY = '@NEW@'"), "0");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM TidxTexts WHERE Name = 'Idx@New@'"), "1");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM TalaGroups"), std::to_string(std::stol(groups) - 1));
    EXPECT_EQ(Q("SELECT COUNT(*) FROM TidxTexts"), std::to_string(std::stol(texts) - 3));
    // The real group keeps its message, and the message its text; the tree shows them.
    EXPECT_EQ(Q("SELECT COUNT(*) FROM TalaMessages WHERE ParentID = " + realGroup), "1");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM TidxTexts WHERE ID = " + keptText), "1");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM TalaMessages m LEFT JOIN TalaGroups g ON g.ID = m.ParentID WHERE g.ID IS NULL"), "0");
    host->Expand("ALAM0");
    EXPECT_EQ(host->Tree().Render(StudioTree::Label::Text, "ALAM1"), "Pumps,@new@");
    host->Click("ALAM" + realGroup);
    EXPECT_EQ(connect->MainWindow()->tdbM.RowCount(), 1);
}

TEST_F(ConnectStart, APlaceholderGroupWithSubGroupsAndAClassInUseStay) {
    ExecSql(db, "UPDATE TalaGroups SET Name = '@NEW@' WHERE Name = 'Pumps'");  // holds Motors and messages
    ExecSql(db, "INSERT INTO TalaMessageClasses (Name) VALUES ('@new@')");
    const std::string cls = Q("SELECT MAX(ID) FROM TalaMessageClasses");
    ExecSql(db, "UPDATE TalaMessages SET ClassID = " + cls + " WHERE Name = 'MotorOverheat'");
    const std::string before = Q("SELECT COUNT(*) FROM TalaGroups") + "/" + Q("SELECT COUNT(*) FROM TalaMessages") + "/" +
                               Q("SELECT COUNT(*) FROM TidxTexts") + "/" + Q("SELECT COUNT(*) FROM TalaMessageClasses");
    Start();
    EXPECT_EQ(Q("SELECT COUNT(*) FROM TalaGroups") + "/" + Q("SELECT COUNT(*) FROM TalaMessages") + "/" +
                  Q("SELECT COUNT(*) FROM TidxTexts") + "/" + Q("SELECT COUNT(*) FROM TalaMessageClasses"),
              before);
}

TEST_F(ConnectStart, TheSweepFindsLeftoversThroughAnIndexOfItsOwn) {
    Start();
    for (const char* table : {"TidxGroups", "TalaGroups", "TalaMessages", "TalaMessageClasses", "TidxTexts"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(Q(std::string("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = '") + table +
                    "' AND sql LIKE '%lower(Name)%'"),
                  "1");
    }
    // The next start finds the index in place; leftovers written meanwhile go through it.
    Disconnect();
    ExecSql(db, "INSERT INTO TalaMessages (ParentID, Name) VALUES (2, '@NeW@')");
    host = studio::StudioHost::Create();
    Start();
    EXPECT_EQ(Q("SELECT COUNT(*) FROM TalaMessages WHERE lower(Name) = '@new@'"), "0");
}

TEST_F(ConnectStart, ASweepThatCannotDeleteLeavesEveryRowAndTheEditorStarts) {
    ExecSql(db, "INSERT INTO TalaMessages (ParentID, Name) VALUES (2, '@New@')");
    ExecSql(db, "INSERT INTO TidxTexts (ParentID, Name) VALUES (1, '@New@')");
    ExecSql(db, "CREATE TRIGGER keep BEFORE DELETE ON TidxTexts BEGIN SELECT RAISE(ABORT, 'texts stay'); END");
    const std::string before = Q("SELECT COUNT(*) FROM TalaMessages") + "/" + Q("SELECT COUNT(*) FROM TidxTexts");
    Start();
    // The message would have gone before the text: all of it or nothing.
    EXPECT_EQ(Q("SELECT COUNT(*) FROM TalaMessages") + "/" + Q("SELECT COUNT(*) FROM TidxTexts"), before);
    EXPECT_EQ(host->Tree().Render(StudioTree::Label::Key, "ALAM0"), "ALAM1,ALAM4");
}
