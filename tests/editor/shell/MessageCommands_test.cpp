// The message menu and its free-parameter submenu of the main window on the sample project:
// new, edit, copy and delete of messages; new, edit and delete of a free parameter.
#include <fstream>

#include <gtest/gtest.h>

#include "EntryFixture.h"
#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/CHNd.h"
#include "alarmdata/CHNds.h"
#include "alarmdata/CMessageChannels.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/MDblName.h"
#include "alarmdata/MPNAlarmHirarchFunc.h"
#include "core/Convert.h"
#include "data/Recordset.h"
#include "dialogs/FChannel.h"
#include "dialogs/FMessage.h"
#include "forms/App.h"
#include "forms/Menu.h"
#include "forms/Runtime.h"
#include "forms/UserInput.h"
#include "foundation/MResources.h"
#include "foundation/MWindow.h"
#include "foundation/StudioSettingsFile.h"
#include "grid/DataGrid.h"
#include "grid/GridInput.h"
#include "shell/frmtabGrid.h"

using forms::UserInput;
using grid::GridInput;
using pnalarm::frmtabGrid;

namespace {

// Joins the Name cells in row order, so an expected value checks the messages and their sequence
// at once. Rows 0 to 2 of Pumps give "Pump1Fault,Pump2Fault,PumpPressureLow"; a grid without rows
// gives an empty string.
std::string Names(grid::DataGrid& g) {
    std::string out;
    const int col = g.Columns().IndexOf("Name");
    for (long r = 0; r < g.RowCount(); ++r) out += (r ? "," : "") + g.CellText(g.RowBookmark(r), col);
    return out;
}

// Drives the window's menus and reads the outcome back from the grid, from the database and from
// the log of boxes and dialogs. A test that needs settings writes them before Open. Expected boxes
// and dialogs are queued on modal before the command that raises them, because they are answered
// while the command is still running.
class MessageCommands : public EntryFixture {
protected:
    void WriteIni(const std::string& lines) const {
        // The stream is a temporary, so the file is flushed and closed when this statement ends
        // and can be read straight away. Opening it this way truncates, so a second call replaces
        // the earlier lines instead of adding to them.
        std::ofstream(pnalarm::StudioSettingsFile::PathBeside(db)) << "[FPNALARMDBSERVER]\n" << lines;
    }
    // The window shown on a group, its message grid in front.
    frmtabGrid& Open(const std::string& group) {
        // The order matters: the project must be connected before its tree can be used, and a
        // node's parent is expanded before the node itself is clicked.
        Connect(db);
        host->Click("ALA0");
        host->Expand("ALAM0");
        host->Expand("ALAM1");  // loads Motors
        host->Click(group);
        // The click makes the group the current node and sets the menu states; the double click
        // brings up its message grid.
        host->DoubleClick(group);
        EXPECT_TRUE(connect->Started());
        return *connect->MainWindow();
    }
    // Takes the path of a person with a mouse: the menu is opened first, so its items are
    // re-evaluated before the chosen one runs. Index 0 is new, 1 edit, 2 copy, 3 paste and 4
    // delete.
    void Message(frmtabGrid& w, int index) { UserInput::ChooseMenu(w.MenuItem("mnuMeldung", index)); }
    // Index 0 is new, 1 edit and 2 delete. If opening the menu disables the chosen item, this
    // throws core::Error instead of running it, which some tests below rely on.
    void Channel(frmtabGrid& w, int index) { UserInput::ChooseMenu(w.MenuItem("mnuChannel", index)); }
    // Selects exactly these rows of the message grid, clicking their record selectors in turn.
    void Select(frmtabGrid& w, std::initializer_list<long> rows) {
        // The clicks below add to the selection, so whatever an earlier step selected has to go
        // first. The order of the rows is kept: {2, 0} selects row 2 and then row 0.
        w.tdbM.SelBookmarks().Clear();
        for (long r : rows) GridInput::ClickRecordSelector(w.tdbM, r);
    }
    std::string Q(const std::string& sql) { return QuerySql(db, sql); }
    // Returns the number as text. Comparisons with another count work directly, but arithmetic
    // needs std::stol first.
    std::string Count(const std::string& table) { return Q("SELECT COUNT(*) FROM " + table); }
    // The item's handler as a key reaches it, without opening the menu first.
    static void RaiseEnabled(forms::Menu& item) {
        // The handlers ignore a disabled item, so without this the call would return early and a
        // test expecting no effect would pass for the wrong reason.
        item.SetEnabled(true);
        item.RaiseClick();
    }
    std::string CurrentName(frmtabGrid& w) {
        // The grid's own bookmark marks the current row, which is independent of the selected rows
        // in SelBookmarks.
        return w.tdbM.CellText(w.tdbM.Bookmark(), w.tdbM.Columns().IndexOf("Name"));
    }
};

TEST_F(MessageCommands, NewMessagesAreNamedByTheirIDWithTextsInTheGroupsTextGroup) {
    frmtabGrid& w = Open("ALAM2");
    // The text group belonging to message group 2 is found through Parameter, not through its own
    // ID. An empty result would make the comparisons below meaningless, hence the assertion.
    const std::string textGroup = Q("SELECT ID FROM TidxGroups WHERE Type = -1 AND Parameter = 2");
    ASSERT_FALSE(textGroup.empty());
    Message(w, 0);
    Message(w, 0);
    // Both messages were just added one after the other, so they hold the two highest IDs. With a
    // maximum of 12 the names are Msg11 and Msg12.
    const std::string first = Q("SELECT MAX(ID) - 1 FROM TalaMessages");
    const std::string second = Q("SELECT MAX(ID) FROM TalaMessages");
    EXPECT_EQ(Names(w.tdbM), "Pump1Fault,Pump2Fault,PumpPressureLow,Msg" + first + ",Msg" + second);
    EXPECT_EQ(CurrentName(w), "Msg" + second);
    // The shared recordset must stand on the same message as the grid's current row, here the
    // second new one.
    EXPECT_EQ(core::CLng(pnalarm::AlarmDataEnv()->rstabAlaMsg().Fields("ID").Value()), std::stol(second));
    for (const std::string& id : {first, second}) {
        // Packs the message and its text row into one string. In SQL a NULL operand makes the
        // whole concatenation NULL, so the two language columns go through IFNULL. For message 12
        // and text group 7 the result is "2|Msg12|7|IdxMsg12|null|null".
        EXPECT_EQ(Q("SELECT m.ParentID || '|' || m.Name || '|' || t.ParentID || '|' || t.Name || '|' || "
                    "IFNULL(t.L1031, 'null') || '|' || IFNULL(t.L1033, 'null') FROM TalaMessages m JOIN TidxTexts t "
                    "ON t.ID = m.TextID WHERE m.ID = " + id),
                  "2|Msg" + id + "|" + textGroup + "|IdxMsg" + id + "|null|null");
    }
    // No interim or placeholder row stays, no box was shown, the name set knows the new ones.
    EXPECT_EQ(Q("SELECT COUNT(*) FROM TalaMessages WHERE Name IN ('@New@', ' ')"), "0");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM TidxTexts WHERE Name IN ('@New@', ' ')"), "0");
    EXPECT_TRUE(modal.Log().empty());
    // Asked with a small m although the message is called Msg: the name set must treat names
    // differing only in case as the same.
    EXPECT_FALSE(pnalarm::IsNameFree("msg" + second, "Msg"));
}

TEST_F(MessageCommands, ANewMessagesTextGoesToGroupTwoWithoutExactlyOneTextGroup) {
    // Valves lost its text group, Pumps has two.
    ExecSql(db, "DELETE FROM TidxGroups WHERE Type = -1 AND Parameter = 4");
    // Copies the row without its ID, so the copy gets a new one and two rows now match Parameter
    // 2. The choice of text group is then ambiguous for Pumps, while for Valves there is none at
    // all.
    ExecSql(db, "INSERT INTO TidxGroups (ParentID, Name, Type, Parameter) "
                "SELECT ParentID, Name, Type, Parameter FROM TidxGroups WHERE Type = -1 AND Parameter = 2");
    frmtabGrid& w = Open("ALAM4");
    for (const char* group : {"ALAM4", "ALAM2"}) {
        // The click alone changes the group that the next command works on; the window stays open
        // between the two rounds.
        host->Click(group);
        Message(w, 0);
        // Looks at the newest message by its highest ID. Cutting the four letters "ALAM" off the
        // node key leaves the group number, so "ALAM4" expects "4|2": the message in group 4, its
        // text in group 2.
        EXPECT_EQ(Q("SELECT m.ParentID || '|' || t.ParentID FROM TalaMessages m JOIN TidxTexts t ON t.ID = m.TextID "
                    "WHERE m.ID = (SELECT MAX(ID) FROM TalaMessages)"),
                  std::string(group).substr(4) + "|2");
        EXPECT_EQ(CurrentName(w), Q("SELECT 'Msg' || MAX(ID) FROM TalaMessages")) << group;
    }
}

// A message consists of a row in TalaMessages and one in TidxTexts. The trigger refuses the
// second, and the test demands that neither table keeps anything of the attempt.
TEST_F(MessageCommands, ANewMessageWhoseTextCannotBeStoredLeavesNothingAndIsShown) {
    frmtabGrid& w = Open("ALAM4");
    // Taken before the trigger exists, as the reference for both the failed attempt and the later
    // successful one.
    const std::string messages = Count("TalaMessages"), texts = Count("TidxTexts");
    ExecSql(db, "CREATE TRIGGER refuse BEFORE INSERT ON TidxTexts BEGIN SELECT RAISE(ABORT, 'no texts today'); END");
    modal.ExpectBox(forms::vbOK);
    Message(w, 0);
    ASSERT_EQ(modal.Boxes().size(), 1u);
    EXPECT_EQ(modal.Boxes()[0].title, "mnuMeldung_Click");
    EXPECT_EQ(modal.Boxes()[0].prompt, "The message could not be created: the database refused the change.");
    EXPECT_EQ(Count("TalaMessages"), messages);
    EXPECT_EQ(Count("TidxTexts"), texts);
    // The grid must not keep a row for the message that was rolled back.
    EXPECT_EQ(Names(w.tdbM), "Valve1Open,Valve1Closed");
    // Once the texts may be stored again the next new message lands whole.
    ExecSql(db, "DROP TRIGGER refuse");
    Message(w, 0);
    EXPECT_EQ(Names(w.tdbM), "Valve1Open,Valve1Closed," + Q("SELECT 'Msg' || MAX(ID) FROM TalaMessages"));
    // The inner join counts only messages that have a text row. One more than the original number
    // of messages means that the new message has its text and no older one lost its own.
    EXPECT_EQ(Q("SELECT COUNT(*) FROM TalaMessages m JOIN TidxTexts t ON t.ID = m.TextID"),
              std::to_string(std::stol(messages) + 1));
}

TEST_F(MessageCommands, EditOpensTheDialogOnTheCurrentMessageWithTheActivationPaused) {
    frmtabGrid& w = Open("ALAM2");
    // Rows count from 0, so this makes Pump2Fault the current message. Edit works on the current
    // row; no record selector is clicked here.
    GridInput::ClickCell(w.tdbM, 1, w.tdbM.Columns().IndexOf("Comment"));
    std::string shown;
    modal.ExpectForm("FMessage", [&](forms::Form& f) {
        auto& d = dynamic_cast<pnalarm::FMessage&>(f);
        shown = d.txtName.Text();
        // Checked inside the callback because the pause exists only while the dialog is open; the
        // check after the command shows that it has been lifted again.
        EXPECT_TRUE(pnalarm::ActivationPaused());
        // Emptied first so that the stored comment is exactly the typed text, whatever the field
        // held when the dialog opened.
        d.txtComment.SetText("");
        UserInput::Type(d.txtComment, "seen by the dialog");
        UserInput::Click(d.cmdOk);
    });
    Message(w, 1);
    EXPECT_EQ(shown, "Pump2Fault");
    EXPECT_FALSE(pnalarm::ActivationPaused());
    EXPECT_EQ(Q("SELECT Comment FROM TalaMessages WHERE Name = 'Pump2Fault'"), "seen by the dialog");

    // Cancel writes nothing.
    const std::string before = Q("SELECT GROUP_CONCAT(Comment, '|') FROM TalaMessages");
    // The callback itself checks nothing. That the dialog really opened a second time is shown by
    // the empty queue at the end of the test.
    modal.ExpectForm("FMessage", [&](forms::Form& f) {
        auto& d = dynamic_cast<pnalarm::FMessage&>(f);
        UserInput::Type(d.txtComment, " and more");
        UserInput::Click(d.cmdCancel);
    });
    Message(w, 1);
    EXPECT_EQ(Q("SELECT GROUP_CONCAT(Comment, '|') FROM TalaMessages"), before);
    EXPECT_EQ(modal.Pending(), 0u);
}

TEST_F(MessageCommands, EditInAGroupWithoutMessagesShowsNothing) {
    // Removed before the window is opened, so the grid loads group 3 without rows and there is no
    // current message to edit.
    ExecSql(db, "DELETE FROM TalaMessages WHERE ParentID = 3");
    frmtabGrid& w = Open("ALAM3");
    ASSERT_EQ(w.tdbM.RowCount(), 0);
    Message(w, 1);
    // The log would contain a dialog as well as a box, so an empty one rules out both.
    EXPECT_TRUE(modal.Log().empty());
}

TEST_F(MessageCommands, DeleteAsksWhenRequestOnDeleteIsOnAndTakesTextsAndValues) {
    frmtabGrid& w = Open("ALAM2");
    const std::string texts = Count("TidxTexts");
    Select(w, {0, 1});
    // Cancelled: nothing goes.
    modal.ExpectBox(forms::vbCancel);
    Message(w, 4);
    // A failed assertion ends the test here, which keeps the access to Boxes()[0] below from
    // reading an empty list.
    ASSERT_EQ(modal.Boxes().size(), 1u);
    EXPECT_EQ(modal.Boxes()[0].buttons, 257);
    EXPECT_EQ(Names(w.tdbM), "Pump1Fault,Pump2Fault,PumpPressureLow");
    EXPECT_EQ(Count("TidxTexts"), texts);

    // Selects again so that the second attempt does not depend on what the cancelled one did to
    // the selection.
    Select(w, {0, 1});
    modal.ExpectBox(forms::vbOK);
    Message(w, 4);
    // The list of boxes grows over the whole test: one from the cancelled attempt and one from
    // this.
    EXPECT_EQ(modal.Boxes().size(), 2u);
    EXPECT_EQ(Names(w.tdbM), "PumpPressureLow");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM TalaMessages WHERE Name IN ('Pump1Fault', 'Pump2Fault')"), "0");
    // Each of the two deleted messages had a text row of its own, so the table shrinks by exactly
    // two.
    EXPECT_EQ(Count("TidxTexts"), std::to_string(std::stol(texts) - 2));
    // Pump1Fault and Pump2Fault held the only values of Pressure, Factor and Note.
    EXPECT_EQ(Q("SELECT GROUP_CONCAT(c.Description) FROM TalaMessageOutput o JOIN TalaMessageChannels c "
                "ON c.ID = o.ChannelID"),
              "Manual");
    EXPECT_TRUE(w.tdbM.HasFocus());
}

TEST_F(MessageCommands, DeleteWithoutRequestOnDeleteAsksNothingAndLeavesNothingToPaste) {
    // Has to come before Open, so that the setting is already in place when the window starts.
    WriteIni("RequestOnDelete=False\n");
    frmtabGrid& w = Open("ALAM2");
    Select(w, {2});
    Message(w, 2);
    EXPECT_EQ(pnalarm::HierarchyBuffer().Count(), 1);
    // Takes the first and the third row, so the one left over is the middle one, Pump2Fault. No
    // answer is queued because no question may appear.
    Select(w, {0, 2});
    Message(w, 4);
    EXPECT_TRUE(modal.Log().empty());
    EXPECT_EQ(Names(w.tdbM), "Pump2Fault");
    // Delete with nothing selected does nothing.
    w.tdbM.SelBookmarks().Clear();
    Message(w, 4);
    EXPECT_EQ(Names(w.tdbM), "Pump2Fault");
    EXPECT_TRUE(modal.Log().empty());
}

TEST_F(MessageCommands, CopyFillsTheBufferWithTheSelectedMessagesInSelectionOrder) {
    frmtabGrid& w = Open("ALAM2");
    // Selected against the row order on purpose: with rows 0 and 2 in ascending order the test
    // could not tell selection order from grid order.
    Select(w, {2, 0});
    Message(w, 2);
    pnalarm::CHNds& buffer = pnalarm::HierarchyBuffer();
    ASSERT_EQ(buffer.Count(), 2);
    std::string ids;
    // Writes each entry as ID, slash, node type and comma. If PumpPressureLow had ID 3 and
    // Pump1Fault ID 1, the text would be "3/1,1/1,", since messages are entered with node type 1.
    for (pnalarm::CHNd& e : buffer) ids += std::to_string(e.ID) + "/" + std::to_string(e.NodeType) + ",";
    EXPECT_EQ(ids, Q("SELECT ID FROM TalaMessages WHERE Name = 'PumpPressureLow'") + "/1," +
                       Q("SELECT ID FROM TalaMessages WHERE Name = 'Pump1Fault'") + "/1,");
    EXPECT_TRUE(modal.Log().empty());
}

TEST_F(MessageCommands, PastedMessagesTakeCopyNamesInTheirOwnGroupAndKeepTheirNamesElsewhere) {
    frmtabGrid& w = Open("ALAM2");
    Select(w, {0, 1});
    Message(w, 2);
    Message(w, 3);
    // Resource text 301 is the prefix that a copy gets when its original is in the same group.
    // Reading it through GetResourceText keeps the test independent of the wording.
    const std::string copy1 = pnalarm::GetResourceText(301) + "Pump1Fault";
    const std::string copy2 = pnalarm::GetResourceText(301) + "Pump2Fault";
    EXPECT_EQ(Names(w.tdbM), "Pump1Fault,Pump2Fault,PumpPressureLow," + copy1 + "," + copy2);
    // Each copy has its own text row with the source's texts, and the source's values.
    EXPECT_EQ(Q("SELECT t.L1031 || '|' || t.L1033 || '|' || (t.ID <> s.TextID) FROM TalaMessages m JOIN TidxTexts t "
                "ON t.ID = m.TextID, TalaMessages s WHERE s.Name = 'Pump1Fault' AND m.Name = '" + copy1 + "'"),
              "Pumpe 1 Störung|Pump 1 fault|1");
    // Pump1Fault has three free parameter values, and the copy must have the same number under its
    // own ParentID.
    EXPECT_EQ(Q("SELECT COUNT(*) FROM TalaMessageOutput o JOIN TalaMessages m ON m.ID = o.ParentID WHERE m.Name = '" +
                copy1 + "'"),
              "3");
    // The copy waits for the next paste.
    Message(w, 3);
    // Three original messages plus two from each of the two pastes make seven.
    EXPECT_EQ(w.tdbM.RowCount(), 7);
    // Seven different names among seven rows: the second paste may not reuse the names that the
    // first one gave its copies.
    EXPECT_EQ(Q("SELECT COUNT(DISTINCT Name) FROM TalaMessages WHERE ParentID = 2"), "7");

    host->Click("ALAM4");
    Message(w, 3);
    // The originals still exist in Pumps, yet the names are kept here. Only a clash within the
    // target group leads to a copy name.
    EXPECT_EQ(Names(w.tdbM), "Valve1Open,Valve1Closed,Pump1Fault,Pump2Fault");
    EXPECT_TRUE(modal.Log().empty());
}

TEST_F(MessageCommands, APasteThatFailsPastesNothingAndIsShown) {
    frmtabGrid& w = Open("ALAM2");
    Select(w, {0, 1});
    Message(w, 2);
    // One string for all three tables involved in a paste, so a single comparison later shows
    // whether any of the counts changed.
    const std::string before = Count("TalaMessages") + "/" + Count("TidxTexts") + "/" + Count("TalaMessageOutput");
    // The refusal hits the free parameter values. Pump1Fault has some, so the paste is certain to
    // run into it, and message and text rows already written must go again.
    ExecSql(db, "CREATE TRIGGER refuse BEFORE INSERT ON TalaMessageOutput "
                "BEGIN SELECT RAISE(ABORT, 'no values today'); END");
    modal.ExpectBox(forms::vbOK);
    Message(w, 3);
    ASSERT_EQ(modal.Boxes().size(), 1u);
    EXPECT_EQ(modal.Boxes()[0].title, "mnuMeldung_Click");
    EXPECT_EQ(modal.Boxes()[0].prompt, "The messages could not be pasted: the database refused the change.");
    EXPECT_EQ(Count("TalaMessages") + "/" + Count("TidxTexts") + "/" + Count("TalaMessageOutput"), before);
    EXPECT_EQ(Names(w.tdbM), "Pump1Fault,Pump2Fault,PumpPressureLow");
    // The copy still waits: once values may be stored again the paste lands.
    ExecSql(db, "DROP TRIGGER refuse");
    // Nothing is copied again here: the failed paste must not have used up the copy. Three
    // messages plus two pasted ones give the five rows below.
    Message(w, 3);
    EXPECT_EQ(w.tdbM.RowCount(), 5);
}

TEST_F(MessageCommands, CopyWithNothingSelectedAndDeleteLeaveNothingToPaste) {
    WriteIni("RequestOnDelete=False\n");
    frmtabGrid& w = Open("ALAM2");
    const std::string messages = Count("TalaMessages");
    Select(w, {0});
    Message(w, 2);
    w.tdbM.SelBookmarks().Clear();
    // Copying without a selection leaves the buffer as it is but cancels the waiting paste. The
    // count of the buffer alone therefore does not tell whether paste will do anything.
    Message(w, 2);
    // The buffer still holds the earlier copy, yet nothing is pasted.
    EXPECT_EQ(pnalarm::HierarchyBuffer().Count(), 1);
    Message(w, 3);
    EXPECT_EQ(Count("TalaMessages"), messages);

    Select(w, {0});
    Message(w, 2);
    // Deletes a different message from the one copied, which shows that any delete cancels the
    // waiting copy, not just the delete of its source.
    Select(w, {2});
    Message(w, 4);
    Message(w, 3);
    EXPECT_EQ(Names(w.tdbM), "Pump1Fault,Pump2Fault");
    EXPECT_TRUE(modal.Log().empty());
}

TEST_F(MessageCommands, ADeleteThatFailsDeletesNothingAndIsShown) {
    WriteIni("RequestOnDelete=False\n");
    frmtabGrid& w = Open("ALAM2");
    const std::string before = Count("TalaMessages") + "/" + Count("TidxTexts") + "/" + Count("TalaMessageOutput");
    // The trigger fires per deleted value row, so the selection must include a message with
    // values; Pump1Fault has them.
    ExecSql(db, "CREATE TRIGGER refuse BEFORE DELETE ON TalaMessageOutput "
                "BEGIN SELECT RAISE(ABORT, 'values stay'); END");
    Select(w, {1, 0});
    // With RequestOnDelete off there is no question first, so the one box answered here is the
    // error message.
    modal.ExpectBox(forms::vbOK);
    Message(w, 4);
    ASSERT_EQ(modal.Boxes().size(), 1u);
    EXPECT_EQ(modal.Boxes()[0].title, "mnuMeldung_Click");
    EXPECT_EQ(modal.Boxes()[0].prompt, "The messages could not be deleted: the database refused the change.");
    EXPECT_EQ(Count("TalaMessages") + "/" + Count("TidxTexts") + "/" + Count("TalaMessageOutput"), before);
    EXPECT_EQ(Names(w.tdbM), "Pump1Fault,Pump2Fault,PumpPressureLow");
}

TEST_F(MessageCommands, APendingCellEditIsWrittenBeforeTheCommandRuns) {
    frmtabGrid& w = Open("ALAM4");
    UserInput::EditCell(w.tdbM, 1, w.tdbM.Columns().IndexOf("Comment"), "written first");
    // Makes sure that the edit is still pending. Had it been written already, the test would say
    // nothing about the command.
    ASSERT_TRUE(w.tdbM.DataChanged());
    Message(w, 0);
    EXPECT_EQ(Q("SELECT Comment FROM TalaMessages WHERE Name = 'Valve1Closed'"), "written first");
    EXPECT_EQ(CurrentName(w), Q("SELECT 'Msg' || MAX(ID) FROM TalaMessages"));
    EXPECT_TRUE(modal.Log().empty());
}

TEST_F(MessageCommands, ADisabledItemDoesNothingWhenItsHandlerIsReached) {
    frmtabGrid& w = Open("ALAM2");
    const std::string messages = Count("TalaMessages");
    w.MenuItem("mnuMeldung", 0).SetEnabled(false);
    w.MenuItem("mnuMeldung", 0).RaiseClick();
    // Switched back on so that the next call is stopped by the disabled menu alone; each guard is
    // tried separately.
    w.MenuItem("mnuMeldung", 0).SetEnabled(true);
    w.mnuMeldungen.SetEnabled(false);
    w.MenuItem("mnuMeldung", 0).RaiseClick();
    w.mnuMeldungen.SetEnabled(true);
    w.MenuItem("mnuChannel", 0).SetEnabled(false);
    // Running this handler would show a box and change no table, so the empty log below is what
    // proves that it did nothing.
    w.MenuItem("mnuChannel", 0).RaiseClick();
    EXPECT_EQ(Count("TalaMessages"), messages);
    EXPECT_TRUE(modal.Log().empty());
}

// ---------------------------------------------------------------- free parameters

TEST_F(MessageCommands, NewFreeParameterOnlySaysItIsNotAvailable) {
    frmtabGrid& w = Open("ALAM2");
    const std::string channels = Count("TalaMessageChannels");
    // One free parameter and one ordinary column: the answer must not depend on which kind is
    // selected.
    for (const char* column : {"Pressure", "Comment"}) {
        GridInput::ClickHeader(w.tdbM, w.tdbM.Columns().IndexOf(column));
        modal.ExpectBox(forms::vbOK);
        Channel(w, 0);
    }
    ASSERT_EQ(modal.Boxes().size(), 2u);
    for (const auto& box : modal.Boxes()) {
        EXPECT_EQ(box.prompt, pnalarm::GetResourceText(111));
        EXPECT_EQ(box.buttons, forms::vbOKOnly);
        EXPECT_EQ(box.title, "PNAlarmEditor");
    }
    EXPECT_EQ(Count("TalaMessageChannels"), channels);
}

TEST_F(MessageCommands, EditFreeParameterRenamesTheSelectedFreeParameterColumnOnly) {
    frmtabGrid& w = Open("ALAM2");
    // An ordinary column, or no column at all, selected: the handler, reached while its item is
    // still enabled (a key, say), does nothing.
    GridInput::ClickHeader(w.tdbM, w.tdbM.Columns().IndexOf("Comment"));
    RaiseEnabled(w.MenuItem("mnuChannel", 1));
    GridInput::ClickCell(w.tdbM, 0, w.tdbM.Columns().IndexOf("Comment"));
    // -1 stands for no selected column. The assertion confirms that the click on a cell removed
    // the selection left by the header click above; otherwise the second case would repeat the
    // first.
    ASSERT_EQ(w.tdbM.SelStartCol(), -1);
    RaiseEnabled(w.MenuItem("mnuChannel", 1));
    EXPECT_TRUE(modal.Log().empty());

    GridInput::ClickHeader(w.tdbM, w.tdbM.Columns().IndexOf("Pressure"));
    modal.ExpectForm("FChannel", [](forms::Form& f) {
        auto& d = dynamic_cast<pnalarm::FChannel&>(f);
        EXPECT_EQ(d.txtName.Text(), "Pressure");
        d.txtName.SetText("");
        UserInput::Type(d.txtName, "Pressure2");
        UserInput::Click(d.cmdOk);
    });
    Channel(w, 1);
    EXPECT_EQ(Q("SELECT GROUP_CONCAT(Description) FROM TalaMessageChannels ORDER BY ID"),
              "Pressure2,Factor,Note,Manual,Symbol");
    // IndexOf is negative for an unknown name, so this shows that the grid has a column under the
    // new name without opening the group again.
    EXPECT_GE(w.tdbM.Columns().IndexOf("Pressure2"), 0);

    // Of several selected columns the first one counts.
    GridInput::ClickHeader(w.tdbM, w.tdbM.Columns().IndexOf("Note"));
    GridInput::ClickHeader(w.tdbM, w.tdbM.Columns().IndexOf("Manual"), forms::vbShiftMask);
    // Confirms that the Shift click extended the selection over more than one column.
    ASSERT_NE(w.tdbM.SelStartCol(), w.tdbM.SelEndCol());
    std::string opened;
    modal.ExpectForm("FChannel", [&](forms::Form& f) {
        auto& d = dynamic_cast<pnalarm::FChannel&>(f);
        opened = d.txtName.Text();
        UserInput::Click(d.cmdCancel);
    });
    // Opening the menu would disable the item, because it needs exactly one selected column. The
    // handler is therefore called directly.
    RaiseEnabled(w.MenuItem("mnuChannel", 1));
    EXPECT_EQ(opened, "Note");

    // Cancel changes nothing.
    GridInput::ClickHeader(w.tdbM, w.tdbM.Columns().IndexOf("Pressure2"));
    modal.ExpectForm("FChannel", [](forms::Form& f) {
        auto& d = dynamic_cast<pnalarm::FChannel&>(f);
        UserInput::Type(d.txtName, "X");
        UserInput::Click(d.cmdCancel);
    });
    Channel(w, 1);
    EXPECT_EQ(Q("SELECT GROUP_CONCAT(Description) FROM TalaMessageChannels ORDER BY ID"),
              "Pressure2,Factor,Note,Manual,Symbol");
}

TEST_F(MessageCommands, AFreeParameterNamedLikeABoundColumnsCaptionIsNotTakenForIt) {
    // The comment column is captioned "Kommentar"; a free parameter of that name has its own column.
    ExecSql(db, "UPDATE TalaMessageChannels SET Description = 'Kommentar' WHERE Description = 'Note'");
    frmtabGrid& w = Open("ALAM2");
    const int comment = w.tdbM.Columns().IndexOf("Comment");
    // The name used for the lookup and the caption differ. The test is only meaningful if the
    // caption really equals the new description of the free parameter.
    ASSERT_EQ(w.tdbM.Columns()(comment).Caption(), "Kommentar");
    GridInput::ClickHeader(w.tdbM, comment);
    // Opening the message menu leaves edit and delete of a free parameter disabled for the bound column.
    EXPECT_THROW(Channel(w, 2), core::Error);
    EXPECT_FALSE(w.MenuItem("mnuChannel", 1).Enabled());
    EXPECT_FALSE(w.MenuItem("mnuChannel", 2).Enabled());
    EXPECT_TRUE(modal.Log().empty());
    EXPECT_EQ(Count("TalaMessageChannels"), "5");
}

TEST_F(MessageCommands, DeleteFreeParameterAsksAndRemovesItsDefinitionValuesAndColumn) {
    frmtabGrid& w = Open("ALAM2");
    GridInput::ClickHeader(w.tdbM, w.tdbM.Columns().IndexOf("Factor"));
    modal.ExpectBox(forms::vbNo);
    Channel(w, 2);
    ASSERT_EQ(modal.Boxes().size(), 1u);
    EXPECT_EQ(Count("TalaMessageChannels"), "5");

    // Selects the column again so that the second attempt starts from a known selection, whatever
    // the refused one left behind.
    GridInput::ClickHeader(w.tdbM, w.tdbM.Columns().IndexOf("Factor"));
    modal.ExpectBox(forms::vbYes);
    Channel(w, 2);
    EXPECT_EQ(Q("SELECT GROUP_CONCAT(Description) FROM TalaMessageChannels ORDER BY ID"),
              "Pressure,Note,Manual,Symbol");
    // The outer join keeps values whose definition no longer exists and the condition picks out
    // just those, so zero means that no value of Factor was left behind.
    EXPECT_EQ(Q("SELECT COUNT(*) FROM TalaMessageOutput o LEFT JOIN TalaMessageChannels c ON c.ID = o.ChannelID "
                "WHERE c.ID IS NULL"),
              "0");
    EXPECT_LT(w.tdbM.Columns().IndexOf("Factor"), 0);
}

TEST_F(MessageCommands, FreeParameterEditAndDeleteActOnTheColumnInTheSplitOfTheSelection) {
    frmtabGrid& w = Open("ALAM2");
    const int name = w.tdbM.Columns().IndexOf("Name");
    const int factor = w.tdbM.Columns().IndexOf("Factor");
    // The layout puts the free parameter at the display position that the name has in split 0.
    w.tdbM.Splits(1).Columns()(factor).SetOrder(w.tdbM.Splits(0).Columns()(name).Order());
    GridInput::ClickHeader(w.tdbM, name, 0, 0);
    // Edit and delete, reached while their items are still enabled (a key, say): the name column
    // is no free parameter, so nothing opens and nothing goes.
    RaiseEnabled(w.MenuItem("mnuChannel", 1));
    RaiseEnabled(w.MenuItem("mnuChannel", 2));
    EXPECT_TRUE(modal.Log().empty());
    EXPECT_EQ(Count("TalaMessageChannels"), "5");
    // Opening the menu leaves both disabled for the name column.
    EXPECT_THROW(Channel(w, 2), core::Error);
    EXPECT_FALSE(w.MenuItem("mnuChannel", 1).Enabled());
    EXPECT_FALSE(w.MenuItem("mnuChannel", 2).Enabled());

    // The same column clicked in split 1 is the free parameter.
    GridInput::ClickHeader(w.tdbM, factor, 0, 1);
    modal.ExpectBox(forms::vbYes);
    Channel(w, 2);
    EXPECT_EQ(Q("SELECT GROUP_CONCAT(Description) FROM TalaMessageChannels ORDER BY ID"),
              "Pressure,Note,Manual,Symbol");
}

}  // namespace
