#include "GridFixture.h"

#include "core/Convert.h"
#include "forms/Keys.h"
#include "forms/UserInput.h"

using forms::UserInput;
using grid::GridInput;

namespace {

// Field positions, not display positions: Priority (14) precedes Comment (23) in the view although
// the layout shows it after Comment.
constexpr int cID = 0, cName = 2, cPriority = 14, cComment = 23;

class SelectionTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        BindMessages(2);
        // The order of the names is the display order in split 1, so Comment gets position 0 and
        // Priority position 1. Name stays visible in split 0.
        Layout({"Comment", "Priority"});
        TakeLog();
    }
    // "Pump1Fault,PumpPressureLow" of the selected rows, in the order they were selected.
    std::string Selected() {
        std::string out;
        // Each name is read through its bookmark, so the result does not depend on the current row
        // and reading it does not move the grid.
        grid::BookmarkList& sel = f->tdb.SelBookmarks();
        for (int i = 0; i < sel.Count(); ++i)
            out += (i ? "," : "") + core::CStr(f->tdb.CellValue(sel.Item(i), cName));
        return out;
    }
};

TEST_F(SelectionTest, SimpleModeTogglesRowsByTheirRecordSelectors) {
    f->tdb.SetMultiSelect(grid::multiSelectSimple);
    GridInput::ClickRecordSelector(f->tdb, 2);
    GridInput::ClickRecordSelector(f->tdb, 0);
    GridInput::ClickRecordSelector(f->tdb, 1);
    GridInput::ClickRecordSelector(f->tdb, 0);
    // The list grows from row 2 to 2, 0 and then 2, 0, 1; the second click on row 0 takes it out
    // again. That click still makes row 0 current, although it is no longer selected.
    EXPECT_EQ(Selected(), "PumpPressureLow,Pump2Fault");
    EXPECT_EQ(f->tdb.Row(), 0);
    // A click on a cell keeps the rows selected in this mode.
    GridInput::ClickCell(f->tdb, 0, cComment);
    EXPECT_EQ(Selected(), "PumpPressureLow,Pump2Fault");
}

TEST_F(SelectionTest, ExtendedModeSelectsWithCtrlAndShift) {
    f->tdb.SetMultiSelect(grid::multiSelectExtended);
    GridInput::ClickRecordSelector(f->tdb, 0);
    GridInput::ClickRecordSelector(f->tdb, 2, forms::vbShiftMask);
    // Shift selects the range from the row clicked before, so rows 0 to 2 are listed from top to
    // bottom. Ctrl then toggles row 1 alone, and a plain click replaces the whole selection.
    EXPECT_EQ(Selected(), "Pump1Fault,Pump2Fault,PumpPressureLow");
    GridInput::ClickRecordSelector(f->tdb, 1, forms::vbCtrlMask);
    EXPECT_EQ(Selected(), "Pump1Fault,PumpPressureLow");
    GridInput::ClickRecordSelector(f->tdb, 1);
    EXPECT_EQ(Selected(), "Pump2Fault");
    GridInput::ClickCell(f->tdb, 0, cComment);
    EXPECT_EQ(Selected(), "");
}

TEST_F(SelectionTest, AddingASelectedRowAgainDoesNothingAndReBindClears) {
    grid::BookmarkList& sel = f->tdb.SelBookmarks();
    sel.Add(f->tdb.RowBookmark(1));
    sel.Add(f->tdb.RowBookmark(0));
    sel.Add(f->tdb.RowBookmark(1));
    EXPECT_EQ(Selected(), "Pump2Fault,Pump1Fault");
    // The repeated bookmark was not added, so two entries remain and index 2 is already past the
    // end.
    EXPECT_THROW(sel.Item(2), core::Error);
    EXPECT_THROW(sel.Add(core::Variant::Null()), core::Error);
    f->tdb.ReBind();
    EXPECT_EQ(sel.Count(), 0);
}

TEST_F(SelectionTest, ShiftArrowsAsTheMessageGridHandlesThem) {
    // The key handler: plain arrows go back to simple mode; the first Shift+arrow after that
    // does not move, switches to extended and selects the current row.
    f->tdb.KeyDown.Subscribe([this](int& key, int& shift) {
        if ((key == forms::vbKeyUp || key == forms::vbKeyDown) && shift == 0) f->tdb.SetMultiSelect(grid::multiSelectSimple);
        if ((key == forms::vbKeyUp || key == forms::vbKeyDown) && shift == forms::vbShiftMask) {
            // The mode must be tested before the next line changes it. Setting key to 0 swallows
            // the first Shift+arrow, so the grid selects the current row without moving.
            if (f->tdb.MultiSelect() == grid::multiSelectSimple) key = 0;
            f->tdb.SetMultiSelect(grid::multiSelectExtended);
            f->tdb.SelBookmarks().Add(f->tdb.Bookmark());
        }
    });
    GridInput::ClickCell(f->tdb, 0, cComment);
    UserInput::PressKey(f->tdb, forms::vbKeyDown);
    EXPECT_EQ(f->tdb.Row(), 1);
    UserInput::PressKey(f->tdb, forms::vbKeyDown, forms::vbShiftMask);
    EXPECT_EQ(f->tdb.Row(), 1);
    EXPECT_EQ(Selected(), "Pump2Fault");
    // The mode is extended by now, so the key goes through. The handler adds row 1 again, which
    // changes nothing, and the grid itself then moves to row 2 and selects it.
    UserInput::PressKey(f->tdb, forms::vbKeyDown, forms::vbShiftMask);
    EXPECT_EQ(f->tdb.Row(), 2);
    EXPECT_EQ(Selected(), "Pump2Fault,PumpPressureLow");
}

TEST_F(SelectionTest, KeysMoveAlongRowsAndVisibleColumns) {
    GridInput::ClickCell(f->tdb, 0, cName);
    UserInput::PressKey(f->tdb, forms::vbKeyRight);  // from split 0 into split 1
    EXPECT_EQ(f->tdb.Col(), cComment);
    EXPECT_EQ(f->tdb.SplitIndex(), 1);
    UserInput::PressKey(f->tdb, forms::vbKeyRight);
    EXPECT_EQ(f->tdb.Col(), cPriority);
    UserInput::PressKey(f->tdb, forms::vbKeyRight);  // the last visible column stays
    EXPECT_EQ(f->tdb.Col(), cPriority);
    UserInput::PressKey(f->tdb, forms::vbKeyRight, forms::vbAltMask);  // left to the handlers
    EXPECT_EQ(f->tdb.Col(), cPriority);
    UserInput::PressKey(f->tdb, forms::vbKeyPageDown, forms::vbCtrlMask);
    EXPECT_EQ(f->tdb.Row(), 2);
    UserInput::PressKey(f->tdb, forms::vbKeyHome, forms::vbCtrlMask);
    EXPECT_EQ(f->tdb.Row(), 0);
    // A key handler that swallows the key leaves the grid where it is.
    f->tdb.KeyDown.Subscribe([](int& key, int&) { key = 0; });
    UserInput::PressKey(f->tdb, forms::vbKeyDown);
    EXPECT_EQ(f->tdb.Row(), 0);
}

TEST_F(SelectionTest, PointAtTellsTheRecordSelectorFromTheCells) {
    float x = 0, y = 0;
    ASSERT_TRUE(f->tdb.RecordSelectorPoint(0, 1, x, y));
    EXPECT_EQ(f->tdb.PointAt(x, y), grid::pointAtRecordSelector);
    ASSERT_TRUE(f->tdb.CellPoint(1, 1, cComment, x, y));
    EXPECT_EQ(f->tdb.PointAt(x, y), grid::pointAtDataArea);
    EXPECT_EQ(f->tdb.HitTest(x, y).Col, cComment);
    // The x still lies over the Comment column from CellPoint above; y = 10 is enough to fall into
    // the header.
    EXPECT_EQ(f->tdb.PointAt(x, 10), grid::pointAtColumnHeader);
    EXPECT_EQ(f->tdb.PointAt(-5, 10), grid::pointNotInGrid);
    EXPECT_EQ(f->tdb.PointAt(x, 2500), grid::pointNotInGrid);  // below the last row
}

TEST_F(SelectionTest, DoubleClickOnARecordSelector) {
    float lastX = -1, lastY = -1;
    int hit = -1;
    // DblClick carries no coordinates, so the last mouse position is remembered here for PointAt
    // to judge.
    f->tdb.MouseMove.Subscribe([&](int, int, float x, float y) {
        lastX = x;
        lastY = y;
    });
    f->tdb.DblClick.Subscribe([&] { hit = f->tdb.PointAt(lastX, lastY); });
    GridInput::DoubleClickRecordSelector(f->tdb, 2);
    EXPECT_EQ(hit, grid::pointAtRecordSelector);
    EXPECT_EQ(f->tdb.Row(), 2);
    // The first argument of RowColChange is the bookmark of the row that was left: 1 belongs to
    // row 0. The second press of a double click raises DblClick and no further MouseDown.
    EXPECT_EQ(TakeLog(), "MouseDown(1),RowColChange(1,0),MouseUp(1),Click,DblClick,MouseUp(1),");
    GridInput::DoubleClickCell(f->tdb, 0, cComment);
    EXPECT_EQ(hit, grid::pointAtDataArea);
}

TEST_F(SelectionTest, DraggingACellRaisesDragCellOnce) {
    f->tdb.DragCell.Subscribe([this](int, const core::Variant&, int) {
        // A drag starts only if rows are selected, which is why row 1 is selected before the drag.
        // Dragging is logged inside the handler because it has ended again by the time the mouse
        // button is up.
        if (f->tdb.SelBookmarks().Count() > 0) f->tdb.Drag(grid::dragBegin);
        f->log += std::string("dragging=") + (f->tdb.Dragging() ? "1" : "0") + ",";
    });
    f->tdb.SetMultiSelect(grid::multiSelectSimple);
    GridInput::ClickRecordSelector(f->tdb, 1);
    TakeLog();
    GridInput::DragCell(f->tdb, 1, cComment, 0, 900);
    // DragCell reports split 1, bookmark 2 and column 23. A movement of 900 counts as a drag,
    // while the 20 used further down stays below the threshold.
    EXPECT_EQ(TakeLog(), "MouseDown(1),RowColChange(2,0),DragCell(1,2,23),dragging=1,MouseUp(1),");
    EXPECT_FALSE(f->tdb.Dragging());  // the drop ends it
    // A press that hardly moves is no drag.
    GridInput::DragCell(f->tdb, 1, cComment, 20, 0);
    EXPECT_EQ(TakeLog().find("DragCell"), std::string::npos);
}

TEST_F(SelectionTest, ColumnHeadersSelectColumnsByDisplayPosition) {
    GridInput::ClickHeader(f->tdb, cPriority);
    EXPECT_EQ(f->tdb.SelStartCol(), 1);
    EXPECT_EQ(f->tdb.SelEndCol(), 1);
    // Shift extends from Priority at position 1 back to Comment at position 0, and the start is
    // reported as the smaller of the two.
    GridInput::ClickHeader(f->tdb, cComment, forms::vbShiftMask);
    EXPECT_EQ(f->tdb.SelStartCol(), 0);
    EXPECT_EQ(f->tdb.SelEndCol(), 1);
    GridInput::ClickCell(f->tdb, 0, cComment);
    EXPECT_EQ(f->tdb.SelStartCol(), -1);
}

TEST_F(SelectionTest, AColumnSelectionBelongsToTheSplitWhoseHeaderWasClicked) {
    GridInput::ClickHeader(f->tdb, cName, 0, 0);
    EXPECT_EQ(f->tdb.SelSplit(), 0);
    EXPECT_EQ(f->tdb.SelStartCol(), f->tdb.Splits(0).OrderOf(cName));
    // Shift in the other split starts a selection there: positions of two splits do not mix.
    GridInput::ClickHeader(f->tdb, cComment, forms::vbShiftMask, 1);
    EXPECT_EQ(f->tdb.SelSplit(), 1);
    EXPECT_EQ(f->tdb.SelStartCol(), f->tdb.Splits(1).OrderOf(cComment));
    EXPECT_EQ(f->tdb.SelEndCol(), f->tdb.SelStartCol());
    // A selection set from code counts in the last split.
    GridInput::ClickHeader(f->tdb, cName, 0, 0);
    f->tdb.SetSelStartCol(1);
    EXPECT_EQ(f->tdb.SelSplit(), 1);
}

TEST_F(SelectionTest, ScrollingAndClickingARowOutOfView) {
    f->tdb.SetHeight(grid::headerHeight + 2 * grid::rowHeight + grid::rowHeight);  // two rows and a scroll bar
    EXPECT_EQ(f->tdb.VisibleRows(), 2);
    GridInput::Scroll(f->tdb, 1);
    EXPECT_EQ(f->tdb.FirstRow(), 1);
    // Scrolling beyond the top stops at row 0 and does not fail.
    GridInput::Scroll(f->tdb, -5);
    EXPECT_EQ(f->tdb.FirstRow(), 0);
    GridInput::ClickCell(f->tdb, 2, cID + cName);
    // Two rows fit, so bringing row 2 into view takes a scroll of one row and leaves rows 1 and 2
    // showing.
    EXPECT_EQ(f->tdb.FirstRow(), 1);
    EXPECT_EQ(f->tdb.Row(), 2);
    // Hidden columns cannot be clicked.
    EXPECT_THROW(GridInput::ClickCell(f->tdb, 0, cID), core::Error);
}

TEST_F(SelectionTest, APersonSizesOnlyColumnsThatAllowIt) {
    GridInput::SizeColumn(f->tdb, 1, cComment, 2500);
    EXPECT_EQ(f->tdb.Splits(1).Columns(cComment).Width(), 2500);
    f->tdb.Splits(1).Columns(cComment).SetAllowSizing(false);
    EXPECT_THROW(GridInput::SizeColumn(f->tdb, 1, cComment, 900), core::Error);
    // The refused sizing must leave the earlier width of 2500 untouched.
    EXPECT_EQ(f->tdb.Splits(1).Columns(cComment).Width(), 2500);
    EXPECT_THROW(GridInput::SizeColumn(f->tdb, 0, cComment, 900), core::Error);  // not shown there
}

TEST_F(SelectionTest, TheWheelScrollsWithoutTakingTheFocus) {
    // This equals the height used for two rows and a scroll bar, so one of the three rows is out
    // of view and there is something to scroll.
    f->tdb.SetHeight(grid::headerHeight + 3 * grid::rowHeight);
    UserInput::Focus(f->txtOther);
    TakeLog();
    GridInput::Scroll(f->tdb, 1);
    EXPECT_EQ(f->tdb.FirstRow(), 1);
    EXPECT_TRUE(f->txtOther.HasFocus());
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(SelectionTest, TheGridOfAHiddenWindowTakesNoInput) {
    // Hiding the window must make the input helpers throw, so a test cannot operate a grid that a
    // person could not see.
    f->Hide();
    EXPECT_THROW(GridInput::Scroll(f->tdb, 1), core::Error);
    EXPECT_THROW(GridInput::ClickCell(f->tdb, 0, cComment), core::Error);
    EXPECT_THROW(UserInput::EditCell(f->tdb, 0, cComment, "x"), core::Error);
}

}  // namespace

TEST_F(SelectionTest, ATallerGridFontMakesTallerRowsThatClicksAndScrollingFollow) {
    f->tdb.Font()->SetSize(16);
    const float row = f->tdb.RowHeight(), header = f->tdb.HeaderHeight();
    EXPECT_GT(row, grid::rowHeight);
    EXPECT_GT(header, grid::headerHeight);
    f->tdb.SetHeight(header + 2 * row + grid::rowHeight);  // two rows and the split's scroll bar
    EXPECT_EQ(f->tdb.VisibleRows(), 2);
    // A point below the default height of the first row still lies on the first row.
    float x = 0, y = 0;
    ASSERT_TRUE(f->tdb.CellPoint(1, 0, cComment, x, y));
    EXPECT_EQ(f->tdb.HitTest(x, header + grid::rowHeight + 15).Row, 0);
    EXPECT_EQ(f->tdb.HitTest(x, header + row + 15).Row, 1);
    GridInput::ClickCell(f->tdb, 2, cComment);
    EXPECT_EQ(f->tdb.FirstRow(), 1);
    EXPECT_EQ(f->tdb.Row(), 2);
    // The default font keeps the default heights.
    f->tdb.Font()->SetSize(8.25f);
    EXPECT_EQ(f->tdb.RowHeight(), grid::rowHeight);
    EXPECT_EQ(f->tdb.HeaderHeight(), grid::headerHeight);
}

TEST_F(SelectionTest, AColumnStyleShowsTheGridFontUntilItsOwnFontIsSetOrChanged) {
    grid::Column& c = f->tdb.Splits(1).Columns(cComment);
    EXPECT_FALSE(c.ColumnStyle().HasOwnFont());
    EXPECT_FALSE(f->tdb.CellStyle(1, f->tdb.RowBookmark(0), cComment).HasOwnFont());
    c.ColumnStyle().Font()->SetBold(true);
    EXPECT_TRUE(c.ColumnStyle().HasOwnFont());
    // Copies, as every cell's style is, keep the font and that it is the column's own.
    const grid::Style cell = f->tdb.CellStyle(1, f->tdb.RowBookmark(0), cComment);
    EXPECT_TRUE(cell.HasOwnFont());
    EXPECT_TRUE(cell.Font()->Bold());
}

TEST_F(SelectionTest, ACurrentColumnItsSplitHidesGoesIntoEditingNeitherByKeysNorByEditActive) {
    GridInput::ClickCell(f->tdb, 0, cComment);
    const std::string before = f->tdb.CellText(f->tdb.RowBookmark(0), cComment);
    f->tdb.Splits(1).Columns(cComment).SetVisible(false);
    UserInput::Type(f->tdb, "xy");
    UserInput::PressKey(f->tdb, forms::vbKeyF2);
    EXPECT_FALSE(f->tdb.EditActive());
    f->tdb.SetEditActive(true);  // as a key handler does for Insert
    UserInput::Type(f->tdb, "xy");
    EXPECT_FALSE(f->tdb.EditActive());
    EXPECT_FALSE(f->tdb.DataChanged());
    EXPECT_EQ(f->tdb.CellText(f->tdb.RowBookmark(0), cComment), before);
    // Shown again, the column takes the keys.
    f->tdb.Splits(1).Columns(cComment).SetVisible(true);
    UserInput::Type(f->tdb, "xy");
    EXPECT_TRUE(f->tdb.EditActive());
    EXPECT_EQ(f->tdb.Text(), "xy");
}
