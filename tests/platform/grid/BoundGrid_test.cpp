/*
 * Tests a data grid bound to a recordset over a real database, seen from three sides: the events a
 * person's clicks and keys raise, the values held in the grid, and what SQL reads back. An entry
 * passes through three stages that the tests keep apart: text in the open editor, a pending value
 * in the recordset's field, and the row written to the database. Ending the edit leads to the
 * second stage; leaving the row, leaving the grid or calling Update leads to the third. TakeLog
 * returns the events and empties the log, so many tests call it first to drop those from the
 * set-up.
 */
#include "GridFixture.h"

#include "core/Convert.h"
#include "forms/Keys.h"
#include "forms/UserInput.h"

using forms::UserInput;
using grid::GridInput;

namespace {

// Field positions of the message view.
constexpr int cName = 2, cTextName = 7, cL1031 = 10, cPriority = 14, cLowActive = 15, cComment = 23;

TEST_F(GridTest, BindsByDataMemberIgnoringCaseWithAColumnPerField) {
    // The data member is spelled here in capitals on purpose, to show that binding ignores case.
    BindMessages(2, "TABALAMSG");
    grid::DataGrid& g = f->tdb;
    ASSERT_EQ(g.Columns().Count(), 25);
    EXPECT_EQ(g.Columns(cName).DataField(), "Name");
    // Both joined tables have a Name field, so the second is told apart by its table's name.
    EXPECT_EQ(g.Columns(cTextName).DataField(), "TidxTexts.Name");
    EXPECT_EQ(ColumnTexts("Name"), "Pump1Fault|Pump2Fault|PumpPressureLow");
    EXPECT_EQ(ColumnTexts("L1033"), "Pump 1 fault|Pump 2 fault|Pressure low");
    // The grid stands where the recordset stands.
    EXPECT_EQ(g.Row(), 0);
    EXPECT_EQ(g.Bookmark(), g.Recordset()->Bookmark());
}

TEST_F(GridTest, FollowsTheRecordsetMovingAndBeingRunAgain) {
    BindMessages(2);
    grid::DataGrid& g = f->tdb;
    TakeLog();
    auto rs = g.Recordset();
    // Moved through the recordset, not the grid: the grid must follow by itself and raise
    // RowColChange.
    rs->MoveLast();
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Text(), "5");  // Col 0 is ID: the last message of the group
    EXPECT_EQ(TakeLog(), "RowColChange(1,0),");
    // The command runs again for another group: same recordset object, other rows.
    OpenMessages(4);
    EXPECT_EQ(ColumnTexts("Name"), "Valve1Open|Valve1Closed");
    EXPECT_EQ(g.Row(), 0);
    // A closed recordset leaves the grid with no rows and a Null bookmark; opening it again fills
    // the grid without a new binding.
    rs->Close();
    EXPECT_EQ(g.RowCount(), 0);
    EXPECT_TRUE(g.Bookmark().IsNull());
    OpenMessages(3);
    EXPECT_EQ(ColumnTexts("Name"), "MotorOverheat");
}

TEST_F(GridTest, EditEventsComeInTheOrderAPersonCausesThem) {
    BindMessages(2);
    Layout({"Comment", "Priority"});
    TakeLog();
    GridInput::ClickCell(f->tdb, 0, cComment);
    // The cell changes between MouseDown and MouseUp, and Click comes last. The second number of
    // RowColChange is the column that was left, here 0.
    EXPECT_EQ(TakeLog(), "MouseDown(1),RowColChange(1,0),MouseUp(1),Click,");
    UserInput::Type(f->tdb, "Ok");
    // The first character opens the editor, so BeforeColEdit comes once, before the first Change;
    // the second character raises only its key events and Change. The capital O arrives with the
    // shift flag 1, the k with 0.
    EXPECT_EQ(TakeLog(), "KeyDown(79,1),BeforeColEdit(23,79),Change,KeyUp(79),KeyDown(75,0),Change,KeyUp(75),");
    EXPECT_TRUE(f->tdb.EditActive());
    UserInput::PressKey(f->tdb, forms::vbKeyReturn);
    // BeforeColUpdate carries the value from before the edit, which is Null here, not the new
    // "Ok".
    EXPECT_EQ(TakeLog(), "KeyDown(13,0),BeforeColUpdate(23,Null),AfterColUpdate(23),KeyUp(13),");
    // Written into the field, not yet into the database.
    EXPECT_EQ(core::CStr(f->tdb.Recordset()->Fields("Comment").Value()), "Ok");
    EXPECT_TRUE(f->tdb.DataChanged());
    EXPECT_EQ(Db("SELECT Comment FROM TalaMessages WHERE Name = 'Pump1Fault'"), "Null");
    // Leaving the row writes it.
    UserInput::PressKey(f->tdb, forms::vbKeyDown);
    EXPECT_EQ(TakeLog(), "KeyDown(40,0),RowColChange(1,23),KeyUp(40),");
    EXPECT_EQ(Db("SELECT Comment FROM TalaMessages WHERE Name = 'Pump1Fault'"), "Ok");
    EXPECT_FALSE(f->tdb.DataChanged());
}

TEST_F(GridTest, EditingStartsWithoutAKeyWithKeyAsciiZero) {
    BindMessages(2);
    Layout({"Comment"});
    // The first click only moves to the cell; the edit needs a second click on the cell that is
    // already current.
    GridInput::ClickCell(f->tdb, 1, cComment);
    TakeLog();
    // The whole text counts as selected before the edit starts.
    EXPECT_EQ(f->tdb.SelLength(), 0);
    GridInput::ClickCell(f->tdb, 1, cComment);
    // BeforeColEdit gets 0 as its key because no character started the edit. F2 and
    // SetEditActive(true) give the same 0 below.
    EXPECT_EQ(TakeLog(), "MouseDown(1),BeforeColEdit(23,0),MouseUp(1),Click,");
    EXPECT_TRUE(f->tdb.EditActive());
    UserInput::PressKey(f->tdb, forms::vbKeyEscape);
    EXPECT_FALSE(f->tdb.EditActive());
    UserInput::PressKey(f->tdb, forms::vbKeyF2);
    EXPECT_EQ(TakeLog(), "KeyDown(27,0),KeyUp(27),KeyDown(113,0),BeforeColEdit(23,0),KeyUp(113),");
    f->tdb.SetEditActive(false);
    f->tdb.SetEditActive(true);
    // Ending the untouched edit that F2 had opened raised no update events; the single entry comes
    // from starting it again.
    EXPECT_EQ(TakeLog(), "BeforeColEdit(23,0),");
}

TEST_F(GridTest, CancelInBeforeColEditSuppressesTheEditAndTheKey) {
    BindMessages(2);
    Layout({"Comment"});
    // cancel is passed by reference, so setting it to 1 stops the edit; 32 is the code of a blank.
    f->tdb.BeforeColEdit.Subscribe([](int, int key, int& cancel) {
        if (key == 32) cancel = 1;
    });
    GridInput::ClickCell(f->tdb, 0, cComment);
    UserInput::Type(f->tdb, " ");
    EXPECT_FALSE(f->tdb.EditActive());
    EXPECT_EQ(f->tdb.Text(), "");
    // The x opens the editor with its own key code, so the handler lets it pass. The blank after
    // it goes into the running edit, for which BeforeColEdit is not raised again.
    UserInput::Type(f->tdb, "x ");
    EXPECT_EQ(f->tdb.Text(), "x ");  // once editing, a blank is typed
}

TEST_F(GridTest, ValueChangedInBeforeColUpdateIsWhatGetsWritten) {
    BindMessages(2);
    Layout({"Comment"});
    f->tdb.BeforeColUpdate.Subscribe([this](int col, core::Variant&, int&) {
        // The column already holds the new entry when this event comes, so "low" is read here and
        // "low!" is set in its place. The Variant parameter is the old value and is not used.
        grid::Column& c = f->tdb.Columns(col);
        c.SetValue(core::Variant(core::CStr(c.Value()) + "!"));
    });
    UserInput::EditCell(f->tdb, 2, cComment, "low");
    f->tdb.Update();
    EXPECT_EQ(Db("SELECT Comment FROM TalaMessages WHERE Name = 'PumpPressureLow'"), "low!");
}

TEST_F(GridTest, CancelInBeforeColUpdateKeepsTheOldValue) {
    BindMessages(2);
    Layout({"Comment"});
    // Cancelling here drops the entry and closes the editor, so the row has no pending change left
    // to write.
    f->tdb.BeforeColUpdate.Subscribe([](int, core::Variant&, int& cancel) { cancel = 1; });
    UserInput::EditCell(f->tdb, 0, cComment, "never");
    EXPECT_FALSE(f->tdb.EditActive());
    EXPECT_EQ(f->tdb.Columns(cComment).Text(), "");
    EXPECT_FALSE(f->tdb.DataChanged());
}

TEST_F(GridTest, RowIsWrittenThroughTheJoinIntoBothTables) {
    BindMessages(2);
    Layout({"L1031", "Comment"});
    // As the editor keeps the index text's name with the message's name.
    f->tdb.AfterColUpdate.Subscribe([this](int col) {
        if (col == cName) f->tdb.Columns(cTextName).SetValue(f->tdb.Columns(cName).Value());
    });
    // Both edits are in row 1, so they gather in one pending row; the query after them still finds
    // the old name.
    UserInput::EditCell(f->tdb, 1, cName, "Pump2Failure");
    UserInput::EditCell(f->tdb, 1, cL1031, "Pumpe 2 defekt");
    EXPECT_EQ(Db("SELECT Name FROM TalaMessages WHERE ID = 4"), "Pump2Fault");
    UserInput::Focus(f->txtOther);  // leaving the grid writes the row
    EXPECT_EQ(Db("SELECT Name FROM TalaMessages WHERE ParentID = 2 ORDER BY ID"), "Pump1Fault|Pump2Failure|PumpPressureLow");
    // Reads through the join that the index text's row got both its new name, set by the handler,
    // and the new German text.
    EXPECT_EQ(Db("SELECT t.Name || '/' || t.L1031 FROM TidxTexts t JOIN TalaMessages m ON m.TextID = t.ID "
                 "WHERE m.Name = 'Pump2Failure'"),
              "Pump2Failure/Pumpe 2 defekt");
}

TEST_F(GridTest, EmptiedNumberCellStoresNullAndABadNumberIsReported) {
    BindMessages(2);
    Layout({"Priority"});
    // An empty entry in a number column means no value: Null is stored, not 0.
    UserInput::EditCell(f->tdb, 0, cPriority, "");
    f->tdb.Update();
    EXPECT_EQ(Db("SELECT Priority FROM TalaMessages WHERE Name = 'Pump1Fault'"), "Null");
    // A response of 0 tells the grid not to show its own message box, for which this test has no
    // answer queued.
    f->tdb.Error.Subscribe([](int, int& response) { response = 0; });
    UserInput::EditCell(f->tdb, 0, cPriority, "high");
    // The entry is kept for the person to correct; nothing was written.
    EXPECT_EQ(TakeLog().find("Error(8)") != std::string::npos, true);
    // The failed conversion leaves the editor open with the text as typed, unlike a cancel in
    // BeforeColUpdate, which closes it.
    EXPECT_TRUE(f->tdb.EditActive());
    EXPECT_EQ(f->tdb.Text(), "high");
    EXPECT_NE(f->tdb.ErrorText().find("Priority"), std::string::npos);
}

TEST_F(GridTest, AWriteConflictRaisesErrorAndResponseZeroSuppressesTheMessage) {
    BindMessages(2);
    Layout({"Comment"});
    int seen = -1;
    f->tdb.Error.Subscribe([&](int dataError, int& response) {
        seen = dataError;
        response = 0;
        // Gives up the pending change while the event is being handled, so the other connection's
        // value is what stays in the database.
        f->tdb.Recordset()->CancelUpdate();
    });
    UserInput::EditCell(f->tdb, 0, cComment, "mine");
    // Changes the row after the grid has read it and before the grid writes it, which is what
    // makes the write a conflict.
    OtherConnection("UPDATE TalaMessages SET Comment = 'theirs' WHERE Name = 'Pump1Fault'");
    // Clicking another row forces the write; since that fails, the grid stays in row 0.
    GridInput::ClickCell(f->tdb, 1, cComment);
    EXPECT_EQ(seen, grid::dataErrorWriteConflict);
    EXPECT_EQ(f->tdb.Row(), 0);  // the move did not happen
    EXPECT_EQ(Db("SELECT Comment FROM TalaMessages WHERE Name = 'Pump1Fault'"), "theirs");
    EXPECT_TRUE(modal.Boxes().empty());
}

TEST_F(GridTest, WithoutAnAnswerTheGridShowsItsOwnMessage) {
    BindMessages(2);
    Layout({"Comment"});
    UserInput::EditCell(f->tdb, 0, cComment, "mine");
    // The row is gone before the grid writes it, which fails with error 32 when the Down key
    // leaves the row.
    OtherConnection("DELETE FROM TalaMessages WHERE Name = 'Pump1Fault'");
    // The answer must be queued before the key press, because the message box comes up inside that
    // call.
    modal.ExpectBox(forms::vbOK);
    UserInput::PressKey(f->tdb, forms::vbKeyDown);
    ASSERT_EQ(modal.Boxes().size(), 1u);
    EXPECT_EQ(modal.Boxes()[0].prompt, f->tdb.ErrorText());
    EXPECT_NE(TakeLog().find("Error(32)"), std::string::npos);
}

TEST_F(GridTest, UpdateFromCodeRaisesTheFailureAndNoErrorEvent) {
    BindMessages(2);
    Layout({"Comment"});
    UserInput::EditCell(f->tdb, 0, cComment, "mine");
    OtherConnection("UPDATE TalaMessages SET Comment = 'theirs' WHERE Name = 'Pump1Fault'");
    // Clears the events of the edit itself, so that an empty log afterwards proves Update raised
    // none.
    TakeLog();
    EXPECT_THROW(f->tdb.Update(), core::Error);
    EXPECT_EQ(TakeLog(), "");
    // The pending change is still there for the code to cancel.
    EXPECT_TRUE(f->tdb.DataChanged());
    // Discards the pending change without writing it, and the cell shows its old, empty text
    // again.
    f->tdb.SetDataChanged(false);
    EXPECT_FALSE(f->tdb.DataChanged());
    EXPECT_EQ(f->tdb.Columns(cComment).Text(), "");
}

TEST_F(GridTest, EditActiveFalseEndsTheEditAndKeepsTheRowPending) {
    BindMessages(2);
    Layout({"Comment"});
    // Leaves the editor open after typing, whereas EditCell also ends the edit.
    GridInput::TypeIntoCell(f->tdb, 0, cComment, "abc");
    // Ending the edit from code keeps the typed text, as the Enter key does; it does not work like
    // Esc.
    f->tdb.SetEditActive(false);
    EXPECT_FALSE(f->tdb.EditActive());
    EXPECT_TRUE(f->tdb.DataChanged());
    // The flag is kept for each column, so the unedited Name in the same row is not marked.
    EXPECT_TRUE(f->tdb.Columns(cComment).DataChanged());
    EXPECT_FALSE(f->tdb.Columns(cName).DataChanged());
    EXPECT_EQ(Db("SELECT Comment FROM TalaMessages WHERE Name = 'Pump1Fault'"), "Null");
    f->tdb.Update();
    EXPECT_EQ(Db("SELECT Comment FROM TalaMessages WHERE Name = 'Pump1Fault'"), "abc");
}

TEST_F(GridTest, TextAndSelectionWhileEditing) {
    BindMessages(2);
    Layout({"L1031"});
    GridInput::ClickCell(f->tdb, 0, cL1031);
    EXPECT_EQ(f->tdb.Text(), "Pumpe 1 Störung");
    // The text has 15 characters but 16 bytes in UTF-8, where the ö takes two.
    EXPECT_EQ(f->tdb.SelLength(), 15);  // characters, not bytes
    GridInput::ClickCell(f->tdb, 0, cL1031);
    // Puts the caret behind the last character, so Backspace removes just the g. One character
    // removed and one typed leaves the caret at 15.
    UserInput::PressKey(f->tdb, forms::vbKeyEnd);
    UserInput::PressKey(f->tdb, forms::vbKeyBack);
    UserInput::Type(f->tdb, "ü");
    EXPECT_EQ(f->tdb.Text(), "Pumpe 1 Störunü");
    EXPECT_EQ(f->tdb.SelStart(), 15);
    f->tdb.SetText("Neu");
    EXPECT_EQ(f->tdb.Columns(cL1031).Value(), core::Variant("Neu"));
}

TEST_F(GridTest, CheckBoxClickTogglesAndWritesTheSwitch) {
    BindMessages(2);
    Layout({"LowActive"});
    f->tdb.Columns(cLowActive).Items().SetPresentation(grid::presCheckBox);
    TakeLog();
    GridInput::ClickCell(f->tdb, 1, cLowActive);
    // One click does a whole edit: it moves to the cell, toggles it and updates the field before
    // MouseUp. False is the value from before the toggle.
    EXPECT_EQ(TakeLog(), "MouseDown(1),RowColChange(1,0),BeforeColEdit(15,0),BeforeColUpdate(15,False),AfterColUpdate(15),MouseUp(1),Click,");
    EXPECT_EQ(f->tdb.Columns(cLowActive).Value(), core::Variant(true));
    UserInput::PressKey(f->tdb, forms::vbKeySpace);
    EXPECT_EQ(f->tdb.Columns(cLowActive).Value(), core::Variant(false));
    UserInput::PressKey(f->tdb, forms::vbKeySpace);
    // The click and two presses of the space key give true, false and true again; leaving the row
    // then writes True for the second message.
    UserInput::PressKey(f->tdb, forms::vbKeyUp);
    EXPECT_EQ(Db("SELECT LowActive FROM TalaMessages WHERE ParentID = 2 ORDER BY ID"), "False|True|False");
    // Hidden in its split, the current switch is not toggled by the space key.
    const core::Variant shown = f->tdb.Columns(cLowActive).Value();
    // Hiding the column in the split does not move the current cell away from it, so the space key
    // must check that the column is visible.
    f->tdb.Splits(1).Columns(cLowActive).SetVisible(false);
    UserInput::PressKey(f->tdb, forms::vbKeySpace);
    EXPECT_FALSE(f->tdb.DataChanged());
    EXPECT_EQ(f->tdb.Columns(cLowActive).Value(), shown);
}

TEST_F(GridTest, PostMsgArrivesAfterThePostingHandlerAndTheWholeAction) {
    BindMessages(2);
    Layout({"Comment"});
    f->tdb.AfterColUpdate.Subscribe([this](int col) {
        // Only queues the message. "posted" and KeyUp(13) both come before PostEvent(23), so the
        // message waits for the whole key press and not just for this handler.
        f->tdb.PostMsg(col);
        f->log += "posted,";
    });
    GridInput::TypeIntoCell(f->tdb, 0, cComment, "x");
    TakeLog();
    UserInput::PressKey(f->tdb, forms::vbKeyReturn);
    EXPECT_EQ(TakeLog(), "KeyDown(13,0),BeforeColUpdate(23,Null),AfterColUpdate(23),posted,KeyUp(13),PostEvent(23),");
}

}  // namespace

namespace {
// Each row's name with the row the grid finds for its bookmark.
std::string RowsFound(grid::DataGrid& g) {
    // Goes from row number to bookmark and back: an entry such as "Pump2Fault:1" is right when its
    // number equals its place in the list. CellText is read through the same bookmark, so a stale
    // one would show a wrong name.
    std::string out;
    const int name = g.Columns("Name").ColIndex();
    for (long r = 0; r < g.RowCount(); ++r) out += g.CellText(g.RowBookmark(r), name) + ":" + std::to_string(g.RowOf(g.RowBookmark(r))) + " ";
    return out;
}
}  // namespace

// Finding a row by bookmark keeps in step with the rows the grid reads again: sorted, filtered,
// a row deleted, the command run again.
TEST_F(GridTest, FindsEachRowByBookmarkAsTheRowsChange) {
    BindMessages(2);
    grid::DataGrid& g = f->tdb;
    auto rs = g.Recordset();
    EXPECT_EQ(RowsFound(g), "Pump1Fault:0 Pump2Fault:1 PumpPressureLow:2 ");
    rs->SetSort("Name DESC");
    EXPECT_EQ(RowsFound(g), "PumpPressureLow:0 Pump2Fault:1 Pump1Fault:2 ");
    rs->MoveLast();
    EXPECT_EQ(g.Row(), 2);
    // The filter takes out the middle row, so Pump1Fault moves from row 2 to row 1 and a
    // remembered number would be wrong.
    rs->SetFilter(core::Variant("Name <> 'Pump2Fault'"));
    EXPECT_EQ(RowsFound(g), "PumpPressureLow:0 Pump1Fault:1 ");
    // Takes off the filter and the sort, so that MoveFirst lands on Pump1Fault and that row is the
    // one deleted.
    rs->SetFilter(core::Variant(""));
    rs->SetSort("");
    rs->MoveFirst();
    // Read before Delete, since the bookmark of the removed row is needed afterwards; the grid
    // must answer -1 for it.
    const core::Variant deleted = rs->Bookmark();
    rs->Delete();
    EXPECT_EQ(g.RowOf(deleted), -1);
    EXPECT_EQ(RowsFound(g), "Pump2Fault:0 PumpPressureLow:1 ");
    OpenMessages(4);
    EXPECT_EQ(RowsFound(g), "Valve1Open:0 Valve1Closed:1 ");
    g.Close(false);
    // The recordset still gives a bookmark, but the closed grid has no rows to find it in.
    EXPECT_EQ(g.RowOf(rs->Bookmark()), -1);
}
