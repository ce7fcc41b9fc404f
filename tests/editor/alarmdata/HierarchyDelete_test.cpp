/*
 * Checks the deletion of group subtrees and of selected messages, from the confirmation box to the
 * table rows, tree nodes, grid and status bar. A delete collects its entries into the hierarchy
 * buffer, asks if told to, then removes the rows with their texts and calls back for the values of
 * each message. It has to work as a unit: after a cancel or an error the tables must equal the
 * snapshot taken before. For a successful delete the expected snapshot is computed beforehand,
 * while the doomed rows still exist to name their texts.
 */
#include <gtest/gtest.h>

#include "HierarchyFixture.h"
#include "alarmdata/CHNds.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/MPNAlarmHirarchFunc.h"
#include "core/Error.h"
#include "data/Recordset.h"
#include "data/Types.h"
#include "forms/ModalDriver.h"
#include "forms/Screen.h"
#include "foundation/MResources.h"

using namespace pnalarm;

namespace {

class HierarchyDelete : public HierarchyFixture {
protected:
    // A message box that no test has announced turns into a test failure instead of waiting for an
    // answer.
    forms::ScriptedModal modal{[](const std::string& m) { ADD_FAILURE() << m; }};

    std::string Tree() { return host->Tree().Render(); }
    // The rows a delete of the groups in ids (their whole subtrees) must leave, table by table.
    std::string Without(const std::string& groups, const std::string& messages) {
        // Texts are found through the TextID of the doomed rows, so this gives the right answer
        // only while those rows are still in the tables. Callers must build the expectation before
        // the delete.
        const std::string texts = "SELECT TextID FROM TalaGroups WHERE ID IN (" + groups +
                                  ") UNION SELECT TextID FROM TalaMessages WHERE ID IN (" + messages + ")";
        // Gives one line per table, the name followed by the IDs that remain in order, to match
        // the form of Snapshot.
        auto ids = [&](const std::string& table, const std::string& where) {
            return std::string(table) + ":" +
                   Query("SELECT group_concat(ID) FROM (SELECT ID FROM " + table + " WHERE NOT (" + where +
                         ") ORDER BY ID)") + "\n";
        };
        // The text group of an alarm group is recognized by Type -1 and the group's ID in
        // Parameter. Outputs are listed as message and channel.
        return ids("TalaGroups", "ID IN (" + groups + ")") + ids("TalaMessages", "ID IN (" + messages + ")") +
               ids("TidxGroups", "Type = -1 AND Parameter IN (" + groups + ")") +
               ids("TidxTexts", "ID IN (" + texts + ")") + "TalaMessageOutput:" +
               Query("SELECT group_concat(ParentID || '/' || ChannelID) FROM (SELECT * FROM TalaMessageOutput WHERE "
                     "ParentID NOT IN (" + messages + ") ORDER BY ParentID, ChannelID)");
    }
    std::string Ids(const std::vector<std::int32_t>& v) {
        std::string out;
        for (auto id : v) out += (out.empty() ? "" : ",") + std::to_string(id);
        return out;
    }
};

TEST_F(HierarchyDelete, GroupGoesWithItsSubtreeTextsAndValues) {
    SelectGroup("ALAM1");
    const std::string expected = Without("1,2,3", "1,2,3,4,5,6");
    // Guards against an expectation that equals the starting state, which a delete doing nothing
    // would satisfy.
    ASSERT_NE(expected, Snapshot());
    EXPECT_TRUE(DeleteGroupHierarchy("ALAM1", *tdb, *sb, *host, DeleteValues(), false));
    EXPECT_EQ(Snapshot(), expected);
    // Parent first, sub-groups before the group's own messages.
    EXPECT_EQ(Ids(valuesDeleted), "6,3,4,5,1,2");
    // Collecting shows Copy as the function name. Once the rows are gone it has to read Delete
    // with the same counts.
    EXPECT_EQ(sb->Describe(), "Func: Delete|Groups: 3|Messages: 6|Value Alarms: 0|Message Classes: 0");
    EXPECT_EQ(Tree(), "ALA0(ALAM0(ALAM4))");
    // The last argument was false, so no box may have appeared.
    EXPECT_EQ(modal.Log().size(), 0u);
    // The buffer keeps the deleted entries; the view shows the (now empty) selected group again.
    EXPECT_EQ(Render(HierarchyBuffer()), "Plant node:1+(Pumps:2+(Motors:3(m6),m3,m4,m5),m1,m2)");
    EXPECT_FALSE(tdb->IsClosed());
    EXPECT_EQ(GridNames(), "");
    EXPECT_EQ(Env().rsALAGrp().State(), data::adStateClosed);
    EXPECT_EQ(Env().rsALAMsg().State(), data::adStateClosed);
    EXPECT_EQ(Env().rsALAMsgTxtGrp().State(), data::adStateClosed);
    // A filter left behind would hide rows from whoever opens this recordset next.
    EXPECT_EQ(Env().rsALAMsgTxtGrp().Filter().StringRef(), "");
    // Level 0 means that the transaction was ended and not left open.
    EXPECT_EQ(Env().Alarme().TransactionLevel(), 0);
}

TEST_F(HierarchyDelete, ConfirmationShowsTheCountsAndCancelDeletesNothing) {
    SelectGroup("ALAM1");
    const std::string before = Snapshot();
    modal.ExpectBox(forms::vbCancel);
    EXPECT_FALSE(DeleteGroupHierarchy("ALAM1", *tdb, *sb, *host, DeleteValues(), true));
    ASSERT_EQ(modal.Boxes().size(), 1u);
    // The numbers come from the collected subtree: Plant, Pumps and Motors with their six
    // messages.
    EXPECT_EQ(modal.Boxes()[0].prompt, "You really want to delete 3 Groups and 6 Messages ???");
    EXPECT_EQ(modal.Boxes()[0].buttons, 257);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(valuesDeleted.empty());
    EXPECT_EQ(Tree(), "ALA0(ALAM0(ALAM1(ALAM2(ALAM3)),ALAM4))");
    // The collection's counts stay; the grid stays linked to its rows.
    EXPECT_EQ(sb->Describe(), "Func: Copy|Groups: 3|Messages: 6|Value Alarms: 0|Message Classes: 0");
    EXPECT_FALSE(tdb->IsClosed());
    EXPECT_EQ(GridNames(), "PlantStart,PlantStop");

    // The cancelled attempt must leave nothing that blocks the same delete when it is confirmed.
    modal.ExpectBox(forms::vbOK);
    EXPECT_TRUE(DeleteGroupHierarchy("ALAM1", *tdb, *sb, *host, DeleteValues(), true));
    EXPECT_EQ(Tree(), "ALA0(ALAM0(ALAM4))");
    EXPECT_EQ(Count("TalaGroups"), 1);
}

TEST_F(HierarchyDelete, GermanConfirmationTexts) {
    InitResources(1031);
    SelectGroup("ALAM2");
    // Cancelling keeps the rows, so the second half of the test can still select two of these
    // messages.
    modal.ExpectBox(forms::vbCancel);
    DeleteGroupHierarchy("ALAM2", *tdb, *sb, *host, DeleteValues(), true);
    SelectMessages({"Pump1Fault", "Pump2Fault"});
    modal.ExpectBox(forms::vbCancel);
    DeleteSelectedMessages(*tdb, *sb, DeleteValues(), true);
    ASSERT_EQ(modal.Boxes().size(), 2u);
    // Group 2 counts together with Motors below it: three messages of its own plus MotorOverheat.
    EXPECT_EQ(modal.Boxes()[0].prompt, "Sie beabsichtigen, 2 Gruppen und 4 Meldungen zu löschen");
    EXPECT_EQ(modal.Boxes()[1].prompt, "Sie beabsichtigen,  2  Meldungen zu löschen");
}

TEST_F(HierarchyDelete, SelectedMessagesGoWithTextsAndValues) {
    Exec("INSERT INTO TidxTexts (ID, ParentID, Name) VALUES (900, 0, 'Zero')");
    Exec("INSERT INTO TalaMessages (ID, ParentID, Name, TextID) VALUES (0, 2, 'Zero', 900)");
    SelectGroup("ALAM2");
    // No group has the ID -1, so the expectation removes messages 3 and 5 and leaves every group.
    const std::string expected = Without("-1", "3,5");
    SelectMessages({"PumpPressureLow", "Zero", "Pump1Fault"});
    modal.ExpectBox(forms::vbOK);
    EXPECT_TRUE(DeleteSelectedMessages(*tdb, *sb, DeleteValues(), true));
    EXPECT_EQ(modal.Boxes()[0].prompt, "You really want to delete 2 Messages ???");
    EXPECT_EQ(Snapshot(), expected);
    // Values go in the order of the selection, not of the IDs.
    EXPECT_EQ(Ids(valuesDeleted), "5,3");
    EXPECT_EQ(sb->Describe(), "Func: Delete|Groups: 0|Messages: 2|Value Alarms: 0|Message Classes: 0");
    // The message with ID 0 was selected too, but it is neither counted nor deleted and stays in
    // the grid.
    EXPECT_EQ(GridNames(), "Zero,Pump2Fault");
    EXPECT_EQ(Tree(), "ALA0(ALAM0(ALAM1(ALAM2(ALAM3)),ALAM4))");
}

TEST_F(HierarchyDelete, PendingCellEditOfAnotherRowIsWrittenFirst) {
    SelectGroup("ALAM2");
    SelectMessages({"Pump1Fault"});
    // Rows count from 0, so the edit is made in Pump2Fault while Pump1Fault is the selected row.
    tdb->SetBookmark(tdb->RowBookmark(1));
    tdb->SetCol(tdb->Columns("Comment").ColIndex());
    tdb->SetText("check seal");
    // Without a pending edit the check below would not test what it is meant to.
    ASSERT_TRUE(tdb->EditActive());
    EXPECT_TRUE(DeleteSelectedMessages(*tdb, *sb, DeleteValues(), false));
    // The typed comment is in the file although the grid was still in edit mode when the delete
    // began. Dropping the edit would lose the input for a row that stays.
    EXPECT_EQ(Query("SELECT Name, Comment FROM TalaMessages WHERE ParentID = 2 ORDER BY ID"),
              "Pump2Fault:check seal,PumpPressureLow:NULL");
    EXPECT_FALSE(tdb->EditActive());
}

TEST_F(HierarchyDelete, GroupDeleteWithACellEditPendingInTheGrid) {
    SelectGroup("ALAM1");
    // The edited row belongs to the group being deleted, so the pending text has no row left to go
    // to.
    tdb->SetBookmark(tdb->RowBookmark(1));
    tdb->SetCol(tdb->Columns("Comment").ColIndex());
    tdb->SetText("half typed");
    EXPECT_TRUE(DeleteGroupHierarchy("ALAM1", *tdb, *sb, *host, DeleteValues(), false));
    EXPECT_EQ(Count("TalaMessages", "ParentID = 1"), 0);
    EXPECT_EQ(GridNames(), "");
    // The recordset must not stay in edit mode for a row that is gone.
    EXPECT_EQ(Env().rstabAlaMsg().EditMode(), data::adEditNone);
}

TEST_F(HierarchyDelete, CancelledMessageDeleteKeepsTheGridOnItsRows) {
    SelectGroup("ALAM2");
    const std::string before = Snapshot();
    SelectMessages({"Pump2Fault"});
    modal.ExpectBox(forms::vbCancel);
    EXPECT_FALSE(DeleteSelectedMessages(*tdb, *sb, DeleteValues(), true));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(tdb->IsClosed());
    EXPECT_EQ(GridNames(), "Pump1Fault,Pump2Fault,PumpPressureLow");
    // The selection survives a cancel, so the user can repeat the delete without picking the rows
    // again.
    EXPECT_EQ(tdb->SelBookmarks().Count(), 1);
}

TEST_F(HierarchyDelete, TextsWrittenByOthersSinceTheTextsWereReadGoToo) {
    SelectGroup("ALAM4");
    // Opens the texts before the change below, so the editor's rows do not contain text 950.
    ASSERT_TRUE(OpenAndMoveFirst(Env().rsALAMsgTxt()));
    // Another program gives Valve1Open a new text after the editor read the texts.
    Exec("INSERT INTO TidxTexts (ID, ParentID, Name) VALUES (950, 0, 'Valve1Open')");
    Exec("UPDATE TalaMessages SET TextID = 950 WHERE Name = 'Valve1Open'");
    // Reads the links as they are in the file now, so text 950 is among those that must go. The
    // former text of Valve1Open has no row pointing to it any more and is expected to stay.
    const std::string expected = Without("4", "7,8");
    EXPECT_TRUE(DeleteGroupHierarchy("ALAM4", *tdb, *sb, *host, DeleteValues(), false));
    EXPECT_EQ(Snapshot(), expected);
    EXPECT_EQ(Count("TidxTexts", "ID = 950"), 0);
}

TEST_F(HierarchyDelete, GroupWithoutTextGroupStillGoesWithEverythingBelow) {
    // Takes away the text group of Motors, so the delete finds none for group 3 and has to carry
    // on regardless.
    Exec("DELETE FROM TidxGroups WHERE Type = -1 AND Parameter = 3");
    SelectGroup("ALAM3");
    const std::string expected = Without("3", "6");
    EXPECT_TRUE(DeleteGroupHierarchy("ALAM3", *tdb, *sb, *host, DeleteValues(), false));
    EXPECT_EQ(Snapshot(), expected);
    EXPECT_EQ(Tree(), "ALA0(ALAM0(ALAM1(ALAM2),ALAM4))");
}

TEST_F(HierarchyDelete, DuplicateTextGroupsAreKept) {
    Exec("INSERT INTO TidxGroups (ID, ParentID, Name, Type, Parameter) VALUES (800, 0, 'Twin', -1, 4)");
    SelectGroup("ALAM4");
    EXPECT_TRUE(DeleteGroupHierarchy("ALAM4", *tdb, *sb, *host, DeleteValues(), false));
    // Two rows fit group 4, so neither is taken. The group and its messages go all the same.
    EXPECT_EQ(Count("TidxGroups", "Parameter = 4 AND Type = -1"), 2);
    EXPECT_EQ(Count("TalaGroups", "ID = 4"), 0);
    EXPECT_EQ(Count("TalaMessages", "ParentID = 4"), 0);
}

TEST_F(HierarchyDelete, CyclicGroupsAreDeletedOnce) {
    Exec("INSERT INTO TalaGroups (ID, ParentID, Name) VALUES (60, 61, 'A'), (61, 60, 'B'), (63, 61, 'C')");
    Exec("INSERT INTO TalaMessages (ID, ParentID, Name) VALUES (70, 61, 'InB')");
    // The tree knows nothing of rows added through SQL, so the starting node has to be added
    // before it can be selected.
    host->AddNode("ALAM0", "A", "ALAM60", "", "", 0, 0, 0, 0);
    SelectGroup("ALAM60");
    EXPECT_TRUE(DeleteGroupHierarchy("ALAM60", *tdb, *sb, *host, DeleteValues(), false));
    // B lists A as its child again. The group must be deleted once, and the second meeting must
    // not lead to another attempt.
    EXPECT_EQ(Count("TalaGroups", "ID >= 60"), 0);
    EXPECT_EQ(Count("TalaMessages", "ID = 70"), 0);
    // The four groups of the sample project are not touched.
    EXPECT_EQ(Count("TalaGroups"), 4);
    EXPECT_EQ(sb->Describe(), "Func: Delete|Groups: 3|Messages: 1|Value Alarms: 0|Message Classes: 0");
}

// What may fail in the middle of a delete: the free-parameter values, a text row, the group row.
struct FailureCase {
    // Also serves as the suffix of the generated test name.
    const char* name;
    const char* sql;  // run by another program before the delete
    // Makes the callback for the values throw when it reaches message 4.
    bool valuesFail;
    // Has to occur somewhere in the error's description, which shows that the original cause gets
    // through to the caller.
    const char* message;
};

class FailedDelete : public HierarchyDelete, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailedDelete, ChangesNothingAndBringsTheViewsBack) {
    const FailureCase& c = GetParam();
    SelectGroup("ALAM1");
    if (*c.sql) {
        std::string sql = c.sql;
        // Placeholder for the TextID of Pump2Fault, which is looked up once the sample project
        // exists.
        const std::string at = "@text4";
        if (auto p = sql.find(at); p != std::string::npos)
            sql.replace(p, at.size(), std::to_string(TextID("TalaMessages", "Pump2Fault")));
        Exec(sql);
    }
    // Taken after the SQL of the case has run, so it is the state the failed delete must restore.
    const std::string before = Snapshot();
    DeleteMessageValues values = DeleteValues();
    if (c.valuesFail)
        values = [&, inner = values](std::int32_t id) {
            // Values go in the order 6, 3, 4, 5, 1, 2, so the error comes in the middle, with two
            // messages already handled.
            if (id == 4) throw core::Error(3021, "The values of message 4 are locked");
            inner(id);
        };
    // Set beforehand so that a failed delete has to put the pointer back itself.
    forms::Screen::SetMousePointer(forms::vbHourglass);
    try {
        DeleteGroupHierarchy("ALAM1", *tdb, *sb, *host, values, false);
        ADD_FAILURE() << "the delete reported success";
    } catch (const core::Error& e) {
        EXPECT_NE(e.Description.find(c.message), std::string::npos) << e.Description;
    }
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Tree(), "ALA0(ALAM0(ALAM1(ALAM2(ALAM3)),ALAM4))");
    // A transaction left open would keep later changes from becoming final.
    EXPECT_EQ(Env().Alarme().TransactionLevel(), 0);
    EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault);
    // The grid shows the group's rows again and the counters claim nothing.
    EXPECT_FALSE(tdb->IsClosed());
    EXPECT_EQ(GridNames(), "PlantStart,PlantStop");
    EXPECT_EQ(sb->Describe(), "Func: |Groups: 0|Messages: 0|Value Alarms: 0|Message Classes: 0");
    // The recordsets read the rows that are really there.
    data::Recordset& txt = Env().rsALAMsgTxt();
    // The recordset may be closed after the failure. If it is open, its filter has to go first,
    // since RecordCount is compared with the whole table.
    if (txt.State() == data::adStateOpen) {
        txt.SetFilter(core::Variant(std::string()));
        EXPECT_EQ(txt.RecordCount(), Count("TidxTexts"));
    }
    Env().Run("ALAGrp");
    Env().rsALAGrp().SetFilter(core::Variant(std::string()));
    EXPECT_EQ(Env().rsALAGrp().RecordCount(), 4);

    // Once the cause is gone the same delete goes through.
    Exec("DROP TRIGGER IF EXISTS refuse");
    // A new callback takes the place of the failing one, so the Values case can succeed now as
    // well.
    EXPECT_TRUE(DeleteGroupHierarchy("ALAM1", *tdb, *sb, *host, DeleteValues(), false));
    EXPECT_EQ(Count("TalaGroups"), 1);
    EXPECT_EQ(Tree(), "ALA0(ALAM0(ALAM4))");
}

// The causes strike at different points. The trigger on group 3 sits at the bottom of the subtree,
// and the one on message 2 hits the message that comes last in the order, when much of the work is
// already done.
INSTANTIATE_TEST_SUITE_P(
    Causes, FailedDelete,
    ::testing::Values(
        FailureCase{"Values", "", true, "locked"},
        FailureCase{"Text", "CREATE TRIGGER refuse BEFORE DELETE ON TidxTexts WHEN OLD.ID = @text4 "
                            "BEGIN SELECT RAISE(ABORT, 'text in use'); END", false, "text in use"},
        FailureCase{"GroupRow", "CREATE TRIGGER refuse BEFORE DELETE ON TalaGroups WHEN OLD.ID = 3 "
                                "BEGIN SELECT RAISE(ABORT, 'group in use'); END", false, "group in use"},
        FailureCase{"MessageRow", "CREATE TRIGGER refuse BEFORE DELETE ON TalaMessages WHEN OLD.ID = 2 "
                                  "BEGIN SELECT RAISE(ABORT, 'message in use'); END", false, "message in use"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HierarchyDelete, FailedMessageDeleteChangesNothing) {
    SelectGroup("ALAM2");
    const std::string before = Snapshot();
    SelectMessages({"Pump1Fault", "Pump2Fault"});
    DeleteMessageValues values = [&, inner = DeleteValues()](std::int32_t id) {
        // Here the values of message 4 are deleted before the error is raised, so even the step
        // that fails has work that must be undone.
        inner(id);
        if (id == 4) throw core::Error(3021, "The values of message 4 are locked");
    };
    EXPECT_THROW(DeleteSelectedMessages(*tdb, *sb, values, false), core::Error);
    EXPECT_EQ(Snapshot(), before);
    // The grid has to be linked to its rows again, including the two that were to be deleted.
    EXPECT_EQ(GridNames(), "Pump1Fault,Pump2Fault,PumpPressureLow");
    EXPECT_EQ(sb->Describe(), "Func: |Groups: 0|Messages: 0|Value Alarms: 0|Message Classes: 0");
    EXPECT_EQ(Env().Alarme().TransactionLevel(), 0);
}

TEST_F(HierarchyDelete, WithoutTheValuesDeleteNothingIsTouched) {
    SelectGroup("ALAM1");
    const std::string before = Snapshot();
    // Empty braces give a callback that holds nothing. The delete must refuse it before a row is
    // touched, since the values could not be removed along with the messages.
    EXPECT_THROW(DeleteGroupHierarchy("ALAM1", *tdb, *sb, *host, {}, false), core::Error);
    EXPECT_THROW(DeleteSelectedMessages(*tdb, *sb, {}, false), core::Error);
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
