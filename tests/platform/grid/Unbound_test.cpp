/*
 * Checks grid cells whose values come from event handlers instead of a recordset. One fixture adds
 * such a column to a bound grid, where the handler finds the record through the bookmark it is
 * given. The other runs the grid without a recordset: the grid asks for its rows by relative
 * bookmark, fetches each cell and hands edits back through an update event. Some of this work
 * waits for the message loop, so the tests call DoEvents or ReBind before they look at rows or at
 * what a peer was told.
 */
#include "GridFixture.h"

#include <cmath>

#include "core/Convert.h"
#include "forms/ControlPeer.h"
#include "forms/Keys.h"
#include "forms/UserInput.h"
#include "win32/MessageQueue.h"

using forms::UserInput;
using grid::GridInput;

namespace {

constexpr int cID = 0, cName = 2, cComment = 23, cPressure = 25;

// A free-parameter-like column after the view's columns, fed by the application.
class UnboundColumnTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        BindMessages(2);
        Layout({"Comment"});
        // The handler answers with the record's ID and a running count, so a repeated fetch is
        // visible in the text: "p3/1" is record 3 on the first fetch. The ID is read by bookmark
        // because the row asked for need not be the current one.
        f->tdb.UnboundColumnFetch.Subscribe([this](const core::Variant& bm, int col, core::Variant& value) {
            if (col != cPressure) return;
            long id = core::CLng(f->tdb.Columns(cID).CellValue(bm));
            value = core::Variant("p" + std::to_string(id) + "/" + std::to_string(++fetches));
        });
        // The column is added to split 1 and made visible there; in split 0 it exists too but
        // stays hidden.
        grid::Column& c = f->tdb.Splits(1).Columns().Add(cPressure);
        c.SetCaption("Pressure");
        c.SetVisible(true);
        TakeLog();
    }
    int fetches = 0;
};

TEST_F(UnboundColumnTest, AddingAColumnFetchesNothing) {
    // Columns.Add ran in SetUp; nothing was asked for.
    EXPECT_EQ(fetches, 0);
    EXPECT_EQ(f->tdb.Columns(cPressure).DataField(), "");
    EXPECT_FALSE(f->tdb.Splits(0).Columns(cPressure).Visible());
}

TEST_F(UnboundColumnTest, CellsAreFetchedOnceUntilRefetched) {
    EXPECT_EQ(ColumnTexts("Pressure"), "p3/1|p4/2|p5/3");
    EXPECT_EQ(ColumnTexts("Pressure"), "p3/1|p4/2|p5/3");
    // Reading the column twice logs three fetches, so the second pass was served from kept values.
    // The numbers in the log are bookmarks 1 to 3, not the record IDs 3 to 5.
    EXPECT_EQ(TakeLog(), "Fetch(1,25),Fetch(2,25),Fetch(3,25),");
    f->tdb.RefetchRow(f->tdb.RowBookmark(1));
    // Only row 1 is asked for again and takes count 4. RefetchCol then drops all three values,
    // which come back with counts 5 to 7.
    EXPECT_EQ(ColumnTexts("Pressure"), "p3/1|p4/4|p5/3");
    f->tdb.RefetchCol(cPressure);
    EXPECT_EQ(ColumnTexts("Pressure"), "p3/5|p4/6|p5/7");
}

TEST_F(UnboundColumnTest, AnEditedUnboundCellKeepsItsEntryUntilTheRowIsLeft) {
    UserInput::EditCell(f->tdb, 0, cPressure, "12");
    // The old value is fetched when the edit opens, because BeforeColUpdate has to report it.
    EXPECT_EQ(TakeLog(), "RowColChange(1,0),BeforeColEdit(25,0),Fetch(1,25),Change,BeforeColUpdate(25,p3/1),AfterColUpdate(25),");
    EXPECT_EQ(f->tdb.Columns(cPressure).Value(), core::Variant("12"));
    EXPECT_TRUE(f->tdb.Columns(cPressure).DataChanged());
    EXPECT_EQ(f->tdb.Recordset()->EditMode(), data::adEditNone);  // nothing went into the recordset
    GridInput::ClickCell(f->tdb, 1, cComment);
    // The entry is gone once the row is left, and the count is still 1, so the earlier fetched
    // value returned without another fetch.
    EXPECT_EQ(f->tdb.CellText(f->tdb.RowBookmark(0), cPressure), "p3/1");
}

// The free-parameter page of the message dialog: a fixed set of rows "0".."n-1" kept by the
// application, asked for by relative bookmarks.
class ApplicationGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Calls left in the shared queue by an earlier test would otherwise run at this test's
        // first DoEvents.
        win32::ClearPendingCalls();
        f = forms::New<FGrid>();
        grid::DataGrid& g = f->tdb;
        g.RemoveSplit(1);
        g.Columns().Add(0).SetCaption("Parameter");
        g.Columns().Add(1).SetCaption("Wert");
        for (int i = 0; i < 2; ++i) g.Columns(i).SetVisible(true);
        g.Columns(0).SetLocked(true);
        g.UnboundGetRelativeBookmark.Subscribe([this](const core::Variant& start, long offset, core::Variant& next, long& approx) {
            long i = Index(start, offset);
            // Null tells the grid that no row lies in that direction, which is how it finds the
            // end of the rows. The approximate position is set only for a row that exists.
            next = i < 0 ? core::Variant::Null() : core::Variant(std::to_string(i));
            if (i >= 0) approx = i;
        });
        g.UnboundColumnFetch.Subscribe([this](const core::Variant& bm, int col, core::Variant& value) {
            long i = Index(bm, 0);
            if (i >= 0 && col >= 0 && col < 2) value = core::Variant(values[static_cast<std::size_t>(i)][static_cast<std::size_t>(col)]);
        });
        // The handler logs the write but leaves the values unchanged, so a later refetch shows
        // whether the grid asks the application again.
        g.UnboundColumnUpdate.Subscribe([this](const core::Variant& bm, int col, const core::Variant& value) {
            f->log += "Write(" + core::CStr(bm) + "," + std::to_string(col) + "," + core::CStr(value) + "),";
        });
        g.RowColChange.Subscribe([this](const core::Variant&, int) {
            // As the dialog does: the value column gets its button only on File rows.
            if (f->tdb.Bookmark().IsNull()) return;
            // Row 2 of the values is the one holding a file name. The handler runs on each row
            // change, so the presentation is also set back on the other rows.
            bool file = Index(f->tdb.Bookmark(), 0) == 2;
            f->tdb.Columns(1).Items().SetPresentation(file ? grid::presComboBox : grid::presNormal);
        });
        // The mode is switched on after the handlers are connected, as they are the grid's sole
        // source of rows and cells.
        g.SetDataMode(grid::DataGrid::Mode::Application);
        f->Show();
        f->log.clear();
    }
    void TearDown() override {
        f->Unload();
        win32::ClearPendingCalls();
    }
    long Index(const core::Variant& bm, long offset) const {
        long n = static_cast<long>(values.size());
        // A Null bookmark stands before the first row for positive offsets and after the last for
        // negative ones: with three rows, offset 1 gives 0 and offset -1 gives 2. From "2", offset
        // 1 gives 3, which is out of range and becomes -1.
        long i = bm.IsNull() ? (offset >= 0 ? offset - 1 : n + offset) : std::lround(core::Val(core::CStr(bm))) + offset;
        return i >= 0 && i < n ? i : -1;
    }
    std::vector<std::vector<std::string>> values = {{"Pressure", "12"}, {"Note", "Check"}, {"Manual", "a.pdf"}};
    std::shared_ptr<FGrid> f;
};

TEST_F(ApplicationGridTest, RowsComeFromTheApplicationOnceTheSetUpReturned) {
    EXPECT_EQ(f->tdb.RowCount(), 0);  // asked for from the message loop
    win32::DoEvents();
    ASSERT_EQ(f->tdb.RowCount(), 3);
    EXPECT_EQ(f->tdb.RowBookmark(2), core::Variant("2"));
    // Null is the row left before, as there was none. After ReBind the same event names bookmark 0
    // instead.
    EXPECT_EQ(f->log, "RowColChange(Null,0),");
    EXPECT_EQ(f->tdb.CellText(core::Variant("1"), 1), "Check");
    // ReBind asks again at once and reports the first current cell again.
    f->log.clear();
    f->tdb.ReBind();
    EXPECT_EQ(f->log, "RowColChange(0,0),");
    EXPECT_EQ(f->tdb.Bookmark(), core::Variant("0"));
}

TEST_F(ApplicationGridTest, AnEditIsHandedToTheApplication) {
    f->tdb.ReBind();
    f->log.clear();
    f->logFetch = false;
    GridInput::ClickCell(f->tdb, 1, 1);
    UserInput::Type(f->tdb, "OK");
    f->tdb.Update();  // the dialog's OK commits the open entry
    // BeforeColEdit comes with the first key alone, since the second one meets an open edit. The
    // write to the application falls between BeforeColUpdate, which carries the old value, and
    // AfterColUpdate.
    EXPECT_EQ(f->log,
              "MouseDown(1),RowColChange(0,0),MouseUp(1),Click,KeyDown(79,1),BeforeColEdit(1,79),Change,KeyUp(79),"
              "KeyDown(75,1),Change,KeyUp(75),BeforeColUpdate(1,Check),Write(1,1,OK),AfterColUpdate(1),");
    EXPECT_EQ(f->tdb.CellText(core::Variant("1"), 1), "OK");
    // Without an argument the current row is fetched again, which replaces the kept entry "OK" by
    // the application's own value.
    f->tdb.RefetchRow();
    EXPECT_EQ(f->tdb.CellText(core::Variant("1"), 1), "Check");  // the application did not keep it
    // The name column is locked.
    f->log.clear();
    GridInput::ClickCell(f->tdb, 1, 0);
    UserInput::Type(f->tdb, "x");
    EXPECT_EQ(f->log.find("BeforeColEdit"), std::string::npos);
}

TEST_F(ApplicationGridTest, RowChangeSwitchesTheCellButtonAndTheRowsStayFixed) {
    f->tdb.ReBind();
    EXPECT_FALSE(f->tdb.Columns(1).Items().Presentation() == grid::presComboBox);
    UserInput::SelectCell(f->tdb, 2, 1);
    EXPECT_EQ(f->tdb.Columns(1).Items().Presentation(), grid::presComboBox);
    UserInput::PressKey(f->tdb, forms::vbKeyDown);  // no new row after the last
    EXPECT_EQ(f->tdb.Row(), 2);
    EXPECT_EQ(f->tdb.RowCount(), 3);
}

// A peer that records what it was told.
struct RecordingPeer : forms::ControlPeer {
    void PropertyChanged(forms::Control&, std::string_view property) override { told += std::string(property) + ","; }
    void ControlDestroyed(forms::Control&) override { gone = true; }
    std::string told;
    bool gone = false;
};

TEST_F(GridTest, ThePeerHearsOfRowsAndDataFromTheMessageLoop) {
    RecordingPeer peer;
    f->tdb.SetPeer(&peer);
    BindMessages(2);
    EXPECT_EQ(peer.told.find("Rows"), std::string::npos);  // not inside the binding
    win32::DoEvents();
    EXPECT_NE(peer.told.find("Rows"), std::string::npos);
    peer.told.clear();
    f->tdb.Columns().Add(25);
    f->tdb.Columns().Add(26);
    win32::DoEvents();
    // Both additions are collected until the loop runs and reach the peer as a single notice.
    EXPECT_EQ(peer.told, "Columns,");  // once for both
    peer.told.clear();
    GridInput::ClickCell(f->tdb, 1, cName);
    EXPECT_NE(peer.told.find("Current"), std::string::npos);
    // The peer is a local variable and the grid outlives it, so it has to be detached before the
    // test returns.
    f->tdb.SetPeer(nullptr);
}

}  // namespace
