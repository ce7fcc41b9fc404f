// The grid as the editor's handlers drive it.
#include "GridFixture.h"

#include "core/Convert.h"
#include "forms/Keys.h"
#include "forms/Runtime.h"
#include "forms/UserInput.h"

using forms::UserInput;
using grid::GridInput;

namespace {

// These are field positions in the message view, which also serve as the grid's column indexes, so
// they change whenever a field is inserted before them.
constexpr int cName = 2, cComment = 23;

TEST_F(GridTest, CopyingAnEditedValueIntoTheSelectedRowsAfterTheEdit) {
    BindMessages(2);
    Layout({"Comment"});
    grid::DataGrid& g = f->tdb;
    // The column index doubles as the message number, so a change in Comment posts 23 and
    // PostEvent knows its column from msg alone. The work is posted because it closes and rebinds
    // the grid, which must not happen while the column update is still running.
    g.AfterColUpdate.Subscribe([&](int col) {
        if (g.Columns(col).DataChanged()) g.PostMsg(col);
    });
    g.PostEvent.Subscribe([&](int msg) {
        // Value, bookmark and selection are all read before Close, while the grid still has its
        // rows. The selection is copied into a vector because ReBind empties the grid's own list.
        core::Variant v = g.Columns(msg).Value();
        if (g.SelBookmarks().Count() < 1) return;
        core::Variant saved = g.Bookmark();
        std::vector<core::Variant> selected = g.SelBookmarks().Items();
        g.Close(false);
        auto rs = g.Recordset() ? g.Recordset() : env->Recordsets("rstabAlaMsg");
        for (const auto& bm : selected) {
            rs->SetBookmark(bm);
            rs->Fields(static_cast<long>(msg)).SetValue(v);
            rs->Update();
        }
        rs->MoveFirst();
        g.ReBind();
        // The order matters here: ReBind has cleared the selection and the position, so the rows
        // are selected again first and the saved row and column are restored last.
        for (const auto& bm : selected) g.SelBookmarks().Add(bm);
        g.SetBookmark(saved);
        g.SetCol(msg);
    });
    g.SetMultiSelect(grid::multiSelectSimple);
    GridInput::ClickRecordSelector(g, 1);
    GridInput::ClickRecordSelector(g, 2);
    GridInput::TypeIntoCell(g, 0, cComment, "check");
    UserInput::PressKey(g, forms::vbKeyReturn);
    // Rows 1 and 2 were selected and row 0 was edited, so three equal texts show that the value
    // reached the selected rows as well as the edited one.
    EXPECT_EQ(Db("SELECT Comment FROM TalaMessages WHERE ParentID = 2 ORDER BY ID"), "check|check|check");
    EXPECT_EQ(g.Row(), 0);
    EXPECT_EQ(g.Col(), cComment);
    EXPECT_EQ(g.SelBookmarks().Count(), 2);
    // The same text again changes nothing and posts nothing.
    TakeLog();
    GridInput::TypeIntoCell(g, 0, cComment, "check");
    UserInput::PressKey(g, forms::vbKeyReturn);
    EXPECT_EQ(TakeLog().find("PostEvent"), std::string::npos);
}

TEST_F(GridTest, AnErrorHandlerCancelsAndReReadsTheViewAfterwards) {
    BindMessages(2);
    Layout({"Comment"});
    grid::DataGrid& g = f->tdb;
    // The pending change is cancelled inside the handler, but re-reading the view is left to
    // message 100, so the recordset is not replaced while the grid is still handling the failed
    // write.
    g.Error.Subscribe([&](int dataError, int& response) {
        g.Recordset()->CancelUpdate();
        forms::MsgBox("TDB-Error: " + std::to_string(dataError));
        response = 0;
        g.PostMsg(100);
    });
    g.PostEvent.Subscribe([&](int msg) {
        if (msg != 100) return;
        OpenMessages(2);
        g.ReBind();
    });
    UserInput::EditCell(g, 0, cComment, "mine");
    // The same row is changed behind the open edit, so the write that the Down key triggers meets
    // a conflict and raises Error.
    OtherConnection("UPDATE TalaMessages SET Comment = 'theirs' WHERE Name = 'Pump1Fault'");
    modal.ExpectBox(forms::vbOK);
    UserInput::PressKey(g, forms::vbKeyDown);
    ASSERT_EQ(modal.Boxes().size(), 1u);
    EXPECT_EQ(modal.Boxes()[0].prompt, "TDB-Error: 32");
    // The text of the other connection has replaced "mine", which proves the view was read again
    // and not just reverted.
    EXPECT_EQ(ColumnTexts("Comment"), "theirs||");
    EXPECT_FALSE(g.DataChanged());
}

TEST_F(GridTest, SpaceStepsAValueListFromBeforeColEdit) {
    f->tdb.SetDataSource(env);
    f->tdb.SetDataMember("ALAMsgCls");
    grid::DataGrid& g = f->tdb;
    grid::Column& ack = g.Columns("Acknowledge");
    for (int i = 0; i < g.Columns().Count(); ++i) g.Splits(0).Columns(i).SetVisible(false);
    ack.Items().SetPresentation(grid::presComboBox);
    ack.Items().SetTranslate(true);
    ack.Items().Add(core::Variant(std::int16_t(0)), core::Variant("PLC"));
    ack.Items().Add(core::Variant(std::int16_t(1)), core::Variant("User"));
    ack.Items().Add(core::Variant(std::int16_t(2)), core::Variant("Both"));
    g.BeforeColEdit.Subscribe([&](int col, int key, int& cancel) {
        grid::Column& c = g.Columns(col);
        if (c.Items().Count() == 0 || key != 32) return;
        int n = c.Items().Count();
        int i = c.Items().FindValue(c.Value());
        // The modulo wraps the step: from item 0 of 3 it goes to 1, and from item 2 it goes to (2
        // + 1) % 3 = 0. Setting cancel afterwards keeps the blank from opening an edit.
        c.SetValue(c.Items().Item(((i < 0 ? n : i) + 1) % n).Value);
        cancel = 1;
    });
    // The user class Info acknowledges by PLC (0).
    long info = -1;
    // The row is looked up by name, so the test does not depend on the order of the classes in the
    // view.
    for (long r = 0; r < g.RowCount(); ++r)
        if (g.CellText(g.RowBookmark(r), g.Columns("Name").ColIndex()) == "Info") info = r;
    ASSERT_GE(info, 0);
    GridInput::ClickCell(g, info, ack.ColIndex());
    UserInput::PressKey(g, forms::vbKeySpace);
    UserInput::PressKey(g, forms::vbKeySpace);
    EXPECT_EQ(ack.Text(), "Both");
    EXPECT_FALSE(g.EditActive());
    UserInput::PressKey(g, forms::vbKeySpace);
    EXPECT_EQ(ack.Text(), "PLC");  // from the last to the first
    UserInput::PressKey(g, forms::vbKeySpace);
    UserInput::Focus(f->txtOther);
    // Four presses step 0 to 1, 2, 0 and 1, and moving the focus away writes the row.
    EXPECT_EQ(Db("SELECT Acknowledge FROM TalaMessageClasses WHERE Name = 'Info'"), "1");
}

TEST_F(GridTest, AModalDialogInsideBeforeColEditPutsItsChoiceIntoTheCell) {
    BindMessages(2);
    Layout({"VarEvent"});
    grid::DataGrid& g = f->tdb;
    int varEvent = g.Columns("VarEvent").ColIndex();
    g.BeforeColEdit.Subscribe([&](int col, int key, int& cancel) {
        // The dialog opens for a blank only while the whole text is selected, or the cell is empty
        // (0 = 0). With the caret inside a longer text the blank is typed as usual.
        if (col != varEvent || key != 32 || g.SelLength() != static_cast<long>(g.Text().size())) return;
        cancel = 1;
        if (forms::MsgBox("Choose?", forms::vbYesNo) == forms::vbYes) {
            // The text is set first and then marked as an open entry, so it is written like typed
            // input when the Up key leaves the row.
            g.SetText("Pump1.Running");
            g.SetEditActive(true);
        }
    });
    modal.ExpectBox(forms::vbYes);
    GridInput::ClickCell(g, 1, varEvent);
    UserInput::PressKey(g, forms::vbKeySpace);
    EXPECT_TRUE(g.EditActive());
    EXPECT_EQ(g.Text(), "Pump1.Running");  // the blank was not typed
    UserInput::PressKey(g, forms::vbKeyUp);
    EXPECT_EQ(Db("SELECT VarEvent FROM TalaMessages WHERE Name = 'Pump2Fault'"), "Pump1.Running");
}

TEST_F(GridTest, BoundStraightToARecordset) {
    auto rs = OpenMessages(4);
    f->tdb.SetDataSource(rs);
    EXPECT_EQ(ColumnTexts("Name"), "Valve1Open|Valve1Closed");
    // A style is no data source, so the call throws; the checks below still find the grid bound to
    // the recordset.
    EXPECT_THROW(f->tdb.SetDataSource(std::make_shared<grid::Style>()), core::Error);
    // The view's own filter and sort are what the grid shows.
    rs->SetSort("Name");
    EXPECT_EQ(ColumnTexts("Name"), "Valve1Closed|Valve1Open");
    rs->SetFilter(core::Variant("Name = 'Valve1Open'"));
    EXPECT_EQ(ColumnTexts("Name"), "Valve1Open");
    f->tdb.Close(false);
    EXPECT_EQ(f->tdb.RowCount(), 0);
    EXPECT_EQ(rs->State(), data::adStateOpen);  // the recordset stays open
    f->tdb.ReBind();
    // The filter set on the recordset outlives Close, so rebinding shows the one matching row and
    // not both.
    EXPECT_EQ(f->tdb.RowCount(), 1);
}

TEST_F(GridTest, DeletingTheCurrentRowThroughTheRecordset) {
    BindMessages(2);
    grid::DataGrid& g = f->tdb;
    UserInput::SelectCell(g, 1, cName);
    // The row is both current and selected, so deleting it must also take its bookmark out of the
    // selection.
    g.SelBookmarks().Add(g.Bookmark());
    g.Recordset()->Delete();
    EXPECT_EQ(ColumnTexts("Name"), "Pump1Fault|PumpPressureLow");
    EXPECT_EQ(g.SelBookmarks().Count(), 0);
    g.Recordset()->MoveFirst();
    EXPECT_EQ(g.Row(), 0);
}

}  // namespace
