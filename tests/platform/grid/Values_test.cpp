/*
 * Drives a bound data grid without a window, through simulated keys, clicks and list choices, and
 * checks three results: the cell texts, the order of logged events and the rows that reach the
 * database. Most tests run on a message grid whose class column translates stored numbers into
 * item texts, so text and value are checked separately. An entry stays open in the cell until a
 * commit or a move to another row, so database checks come after such a step. TakeLog hands over
 * the events gathered so far and starts a new log, which makes each expected string cover only the
 * actions since the last call.
 */
#include "GridFixture.h"

#include "core/Convert.h"
#include "forms/Keys.h"
#include "forms/Runtime.h"
#include "forms/UserInput.h"

using forms::UserInput;
using grid::GridInput;

namespace {

// Column indexes as the logged events report them: BeforeColEdit(3,0) is about ClassID,
// ButtonClick(12) about VarEvent.
constexpr int cClassID = 3, cVarEvent = 12, cComment = 23;

class ValueGridTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        BindMessages(2);
        Layout({"ClassID", "VarEvent", "Comment"});
        // The class list as the editor fills it: one item per class row.
        grid::ValueItems& items = f->tdb.Columns("ClassID").Items();
        // The loop moves a clone's cursor, so the position of the recordset that Execute returned
        // is left alone.
        auto classes = env->Execute("ALAMsgCls")->Clone();
        classes->MoveFirst();
        while (!classes->EOF()) {
            items.Add(classes->Fields("ID").Value(), classes->Fields("Name").Value());
            classes->MoveNext();
        }
        items.SetPresentation(grid::presComboBox);
        items.SetTranslate(true);
        items.SetValidate(true);
        // Drops the events raised while binding and filling, so that the logs the tests compare
        // begin with their own actions.
        TakeLog();
    }
};

TEST_F(ValueGridTest, TranslatedCellsShowTheItemsTexts) {
    EXPECT_EQ(ColumnTexts("ClassID"), "Alarm|Alarm|Warning");
    EXPECT_EQ(f->tdb.Columns(cClassID).Value(), core::Variant(1));
    EXPECT_TRUE(f->tdb.Columns(cClassID).HasDropDown());
    EXPECT_FALSE(f->tdb.Columns(cClassID).HasCellButton());
}

TEST_F(ValueGridTest, ChosenOrTypedEntriesAreStoredAsTheItemsValues) {
    // Items count from 0: item 2 is the third class, Info, whose stored value is 3.
    GridInput::ChooseItem(f->tdb, 0, cClassID, 2);
    EXPECT_EQ(f->tdb.Text(), "Info");
    EXPECT_EQ(f->tdb.Columns(cClassID).Value(), core::Variant(3));
    // The log ends at Change, with no BeforeColUpdate or AfterColUpdate, because choosing an item
    // only opens an entry.
    EXPECT_EQ(TakeLog(), "RowColChange(1,0),BeforeColEdit(3,0),Change,");
    // The cell goes from the list; before it did, the entry was still open.
    UserInput::PressKey(f->tdb, forms::vbKeyDown);
    EXPECT_EQ(Db("SELECT ClassID FROM TalaMessages WHERE Name = 'Pump1Fault'"), "3");
    // Typed text matches the item's text ignoring case.
    UserInput::EditCell(f->tdb, 1, cClassID, "WARNING");
    f->tdb.Update();
    EXPECT_EQ(Db("SELECT ClassID FROM TalaMessages WHERE Name = 'Pump2Fault'"), "2");
}

TEST_F(ValueGridTest, AnEntryNotInTheListIsRefusedAndKept) {
    // The counter keeps running, so only its difference is checked.
    int beeps = forms::BeepCount();
    GridInput::TypeIntoCell(f->tdb, 0, cClassID, "Nope");
    UserInput::PressKey(f->tdb, forms::vbKeyReturn);
    EXPECT_EQ(forms::BeepCount(), beeps + 1);
    EXPECT_TRUE(f->tdb.EditActive());
    EXPECT_EQ(f->tdb.Text(), "Nope");
    UserInput::PressKey(f->tdb, forms::vbKeyDown);  // cannot leave with it either
    EXPECT_EQ(f->tdb.Row(), 0);
    // Escape drops the refused entry, and only then can Down leave the row. The query below shows
    // the class values unchanged.
    UserInput::PressKey(f->tdb, forms::vbKeyEscape);
    UserInput::PressKey(f->tdb, forms::vbKeyDown);
    EXPECT_EQ(f->tdb.Row(), 1);
    EXPECT_EQ(Db("SELECT ClassID FROM TalaMessages WHERE ParentID = 2 ORDER BY ID"), "1|1|2");
}

TEST_F(ValueGridTest, ButtonPictureAloneMakesACellButton) {
    grid::Column& c = f->tdb.Columns(cVarEvent);
    c.Items().SetPresentation(grid::presComboBox);
    EXPECT_FALSE(c.HasCellButton());  // no picture yet
    c.SetButtonPicture(forms::Picture::FromBytes(core::Bytes{'B', 'M', 0x3A, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0, 0x28, 0, 0, 0,
                                                             1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0,
                                                             0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                             0, 0}));
    EXPECT_TRUE(c.HasCellButton());
    // The click first makes row 2 current and then raises ButtonClick, so a handler already finds
    // the clicked row as the current one.
    GridInput::ClickCellButton(f->tdb, 2, cVarEvent);
    EXPECT_EQ(TakeLog(), "RowColChange(1,0),ButtonClick(12),");
    EXPECT_EQ(f->tdb.Row(), 2);
    EXPECT_THROW(GridInput::ClickCellButton(f->tdb, 0, cComment), core::Error);
    EXPECT_EQ(f->tdb.Row(), 2);  // refused before anything happened
    // A chooser's result goes into the cell as an open entry, written with the row.
    f->tdb.SetText("Pump1.Fault");
    // Marks the text set from code as an open entry, so that moving up a row writes it to the
    // database.
    f->tdb.SetEditActive(true);
    UserInput::PressKey(f->tdb, forms::vbKeyUp);
    EXPECT_EQ(Db("SELECT VarEvent FROM TalaMessages WHERE Name = 'PumpPressureLow'"), "Pump1.Fault");
}

TEST_F(ValueGridTest, ClickCyclesThroughTheItemsWhenAskedTo) {
    grid::ValueItems& items = f->tdb.Columns(cClassID).Items();
    // Each click now commits at once. Row 2 holds 2, so the first click replaces 2 with 3 and the
    // second wraps from 3 to 1; the second argument of BeforeColUpdate is the value being
    // replaced. RowColChange appears once because the second click stays in the same cell.
    items.SetCycleOnClick(true);
    GridInput::ClickCell(f->tdb, 2, cClassID);  // Warning -> Info
    GridInput::ClickCell(f->tdb, 2, cClassID);  // Info -> Alarm, from the last to the first
    EXPECT_EQ(TakeLog(), "MouseDown(1),RowColChange(1,0),BeforeColEdit(3,0),BeforeColUpdate(3,2),AfterColUpdate(3),MouseUp(1),Click,"
                         "MouseDown(1),BeforeColEdit(3,0),BeforeColUpdate(3,3),AfterColUpdate(3),MouseUp(1),Click,");
    EXPECT_EQ(f->tdb.Columns(cClassID).Text(), "Alarm");
}

TEST_F(GridTest, RegexCellStylesPaintMatchingCellsWithTheirCopy) {
    f->tdb.SetDataSource(env);
    f->tdb.SetDataMember("alamsgcls");
    grid::Column& back = f->tdb.Splits(1).Columns("BackColor1");
    // Keeps the cell text in plain digits, the form the patterns below are built from.
    back.SetNumberFormat("General Number");
    grid::Style style;
    auto rs = f->tdb.Recordset();
    rs->MoveFirst();
    while (!rs->EOF()) {  // one style object serves every row
        style.SetBackColor(core::CLng(rs->Fields("BackColor1").Value()));
        style.SetForeColor(style.BackColor() == 16776960 ? 0 : 16777215);
        // The anchors make the pattern match the whole text; without them the pattern for 255
        // would also match 2550.
        back.AddRegexCellStyle(grid::cellAllCells, style, "^" + core::CStr(rs->Fields("BackColor1").Value()) + "$");
        rs->MoveNext();
    }
    style.SetBackColor(4242);  // later changes of the style object do not reach the cells
    std::string painted;
    // Builds one "text:style;" piece per row, so the search below proves that a style sits on the
    // row with its own number.
    for (long r = 0; r < f->tdb.RowCount(); ++r)
        painted += f->tdb.CellText(f->tdb.RowBookmark(r), back.ColIndex()) + ":" +
                   f->tdb.CellStyle(1, f->tdb.RowBookmark(r), back.ColIndex()).Describe() + ";";
    EXPECT_EQ(painted.find("16776960:back 16776960, fore 0;") != std::string::npos, true) << painted;
    EXPECT_EQ(painted.find("back 4242"), std::string::npos) << painted;
    // The style belongs to split 1; split 0 shows the column's own style.
    EXPECT_EQ(f->tdb.CellStyle(0, f->tdb.RowBookmark(0), back.ColIndex()).Describe(), "back 16777215, fore 0");
    // A malformed pattern, a cell condition of 0 and an unsupported format name each raise an
    // error instead of being ignored.
    EXPECT_THROW(back.AddRegexCellStyle(grid::cellAllCells, style, "(["), core::Error);
    EXPECT_THROW(back.AddRegexCellStyle(0, style, "^1$"), core::Error);
    EXPECT_THROW(back.SetNumberFormat("Currency"), core::Error);
}

TEST_F(GridTest, NumberFormatShowsPlainDecimals) {
    BindMessages(2);
    grid::Column& p = f->tdb.Columns("Priority");
    // Stores a double, which must show as "2" without a decimal part.
    f->tdb.Recordset()->Fields("Priority").SetValue(core::Variant(2.0));
    f->tdb.Recordset()->Update();
    p.SetNumberFormat("General Number");
    EXPECT_EQ(p.Text(), "2");
}

}  // namespace

namespace {

TEST_F(ValueGridTest, AValueOutsideTheListShowsAsTheDefaultItem) {
    // Writes through the recordset, not as a typed entry, so 99 gets in although the column
    // validates against its list. With no default item the raw number shows; with item 0 as
    // default the cell reads Alarm.
    f->tdb.Recordset()->Fields("ClassID").SetValue(core::Variant(99));
    EXPECT_EQ(f->tdb.Columns(cClassID).Text(), "99");
    f->tdb.Columns(cClassID).Items().SetDefaultItem(0);
    EXPECT_EQ(f->tdb.Columns(cClassID).Text(), "Alarm");
    EXPECT_EQ(f->tdb.Columns(cClassID).Value(), core::Variant(99));  // the value itself stays
}

TEST_F(ValueGridTest, RawMouseOfAPeerMakesTheSameEvents) {
    float x, y;
    // Stops the test on failure, since x and y have no value unless the point was found.
    ASSERT_TRUE(f->tdb.RecordSelectorPoint(0, 1, x, y));
    GridInput::MouseMove(f->tdb, 0, 0, x, y);
    GridInput::MouseDown(f->tdb, forms::vbLeftButton, 0, x, y);
    GridInput::MouseUp(f->tdb, forms::vbLeftButton, 0, x, y);
    // A double click takes the place of the second press, so the log has DblClick where another
    // MouseDown would be, and the release after it still raises MouseUp and Click.
    GridInput::DoubleClick(f->tdb, x, y);
    GridInput::MouseUp(f->tdb, forms::vbLeftButton, 0, x, y);
    EXPECT_EQ(TakeLog(), "MouseDown(1),RowColChange(1,0),MouseUp(1),Click,DblClick,MouseUp(1),Click,");
    EXPECT_EQ(f->tdb.Row(), 1);
}

}  // namespace
