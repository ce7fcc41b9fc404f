#include "GridFixture.h"

#include "core/Convert.h"
#include "forms/Font.h"

using grid::GridInput;

namespace {

// Lists column indexes from left to right, hidden ones included, so "4,0,1,2,3" means that column
// 4 is shown first.
std::string Order(const grid::Split& s) {
    std::string out;
    for (int c : s.DisplayOrder()) out += (out.empty() ? "" : ",") + std::to_string(c);
    return out;
}

// A grid of its own with five columns c0..c4 (no data).
struct FiveColumns {
    FiveColumns() {
        for (int i = 0; i < 5; ++i) {
            // Index and caption number agree only at this point; later moves, additions and
            // removals separate them.
            grid::Column& c = g.Columns().Add(i);
            c.SetCaption("c" + std::to_string(i));
        }
    }
    grid::DataGrid g;
};

TEST(GridColumns, OrderMovesTheColumnAndShiftsTheOthers) {
    struct Case {
        int col, order;
        const char* result;
    } cases[] = {
        {4, 0, "4,0,1,2,3"}, {0, 4, "1,2,3,4,0"}, {1, 3, "0,2,3,1,4"},
        {3, 1, "0,3,1,2,4"}, {2, 5, "0,1,3,4,2"},  // the column count moves it to the end
        {2, 2, "0,1,2,3,4"},
    };
    for (const Case& k : cases) {
        // A fresh grid for each case, since the expected strings start from the untouched order.
        FiveColumns f;
        f.g.Columns(k.col).SetOrder(k.order);
        EXPECT_EQ(Order(f.g.Splits(0)), k.result) << k.col << " -> " << k.order;
        // Position 5 is accepted as the end but reads back as 4, the last real position.
        EXPECT_EQ(f.g.Columns(k.col).Order(), std::min(k.order, 4));
    }
}

TEST(GridColumns, OrderOutOfRangeIsAnErrorAndChangesNothing) {
    FiveColumns f;
    // With five columns 0 to 5 are accepted, so these are the nearest values outside the range.
    for (int bad : {6, -1}) {
        try {
            f.g.Columns(1).SetOrder(bad);
            ADD_FAILURE() << bad;
        } catch (const core::Error& e) {
            EXPECT_EQ(e.Number, 380);
        }
    }
    EXPECT_EQ(Order(f.g.Splits(0)), "0,1,2,3,4");
}

TEST(GridColumns, OrdersSetInAscendingPositionsPutTheListedColumnsFirst) {
    FiveColumns f;
    // As a stored order string ",3,1" is applied: column 3 to 0, column 1 to 1.
    f.g.Columns(3).SetOrder(0);
    // The ascending sequence matters: placing column 1 first and column 3 afterwards would push
    // column 1 to position 2 and give 3,0,1,2,4.
    f.g.Columns(1).SetOrder(1);
    EXPECT_EQ(Order(f.g.Splits(0)), "3,1,0,2,4");
    // And written back as the column at each position.
    std::vector<int> at(5, 0);
    // Inverts the mapping, from position per column to column per position. Each slot is filled
    // exactly once because the positions are a permutation of 0 to 4.
    for (int i = 0; i < 5; ++i) at[static_cast<std::size_t>(f.g.Columns(i).Order())] = i;
    EXPECT_EQ(at, (std::vector<int>{3, 1, 0, 2, 4}));
}

TEST(GridColumns, AddAndRemoveKeepIndicesAndDisplayOrder) {
    FiveColumns f;
    f.g.Columns(4).SetOrder(0);  // 4,0,1,2,3
    grid::Column& n = f.g.Columns().Add(2);
    n.SetCaption("new");
    EXPECT_EQ(f.g.Columns("c4").ColIndex(), 5);
    // Inserting at index 2 raises the old indexes 2, 3 and 4 by one, so 4,0,1,2,3 becomes
    // 5,0,1,3,4. The new column then enters at position 2.
    EXPECT_EQ(Order(f.g.Splits(0)), "5,0,2,1,3,4");  // shown at the position of its index
    EXPECT_FALSE(n.Visible());  // a new column starts hidden
    // Holds the column itself, so it can still be reached after the collection has dropped it.
    grid::ColumnPtr first = f.g.Columns().ItemPtr(0);
    f.g.Columns().Remove(0);
    EXPECT_EQ(f.g.Columns("new").ColIndex(), 1);
    // Index 0 leaves the order and the higher ones drop by one: 5,0,2,1,3,4 becomes 5,2,1,3,4 and
    // then 4,1,0,2,3.
    EXPECT_EQ(Order(f.g.Splits(0)), "4,1,0,2,3");
    EXPECT_THROW(first->SetWidth(10), core::Error);  // a removed column fails loudly
    EXPECT_THROW(f.g.Columns().Add(7), core::Error);
}

TEST(GridColumns, NameLooksAtDataFieldsFirstThenCaptionsIgnoringCase) {
    FiveColumns f;
    f.g.Columns(1).SetDataField("Name");
    f.g.Columns(3).SetCaption("name");
    f.g.Columns(4).SetCaption("Größe");
    // Column 3 matches by caption, but the data field of column 1 wins.
    EXPECT_EQ(f.g.Columns("NAME").ColIndex(), 1);
    // Case folding reaches beyond ASCII: the capital umlaut matches the small one, while the sharp
    // s is the same in both spellings.
    EXPECT_EQ(f.g.Columns("GRÖßE").ColIndex(), 4);
    EXPECT_EQ(f.g.Columns(std::string("C2")).ColIndex(), 2);
    try {
        f.g.Columns("Missing");
        ADD_FAILURE();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.Number, core::err::SubscriptOutOfRange);
        EXPECT_NE(e.Description.find("Missing"), std::string::npos);
    }
}

TEST(GridColumns, AnUnboundColumnAnswersToItsCaptionBeforeABoundOneSharingIt) {
    FiveColumns f;
    f.g.Columns(1).SetDataField("Comment");
    f.g.Columns(1).SetCaption("Kommentar");
    f.g.Columns(3).SetCaption("kommentar");  // unbound, its caption in other letter case
    f.g.Columns(4).SetCaption("Comment");    // unbound, named like the bound column's data field
    EXPECT_EQ(f.g.Columns("Kommentar").ColIndex(), 3);
    EXPECT_EQ(f.g.Columns("Comment").ColIndex(), 1);  // the data field comes first
    // A settings path reaches the unbound one by UnboundColumns, never the bound one.
    core::ObjectPtr split = f.g.GetMember("Splits", {core::Variant(0)}).ObjectRef();
    auto unbound = [&](const char* caption) {
        return split->GetMember("UnboundColumns", {core::Variant(caption)}).ObjectRef();
    };
    EXPECT_EQ(core::CLng(unbound("COMMENT")->GetMember("ColIndex", {})), 4);
    EXPECT_EQ(core::CLng(unbound("Kommentar")->GetMember("ColIndex", {})), 3);
    EXPECT_THROW(unbound("c1"), core::Error);  // c1 is captioned Kommentar now and bound
}

TEST(GridSplits, OneColumnCollectionWithLayoutPerSplit) {
    grid::DataGrid g;
    g.Columns().Add(0).SetCaption("Name");
    g.Columns().Add(1).SetCaption("Comment");
    g.AddSplit(1);
    EXPECT_EQ(g.Splits(1).Columns().Count(), 2);
    g.Splits(0).Columns("Name").SetVisible(true);
    g.Splits(0).Columns("Name").SetWidth(3000);
    g.Splits(1).Columns("Comment").SetVisible(true);
    EXPECT_FALSE(g.Splits(1).Columns("Name").Visible());
    EXPECT_EQ(g.Splits(1).Columns("Name").Width(), grid::defaultColumnWidth);
    // Shared settings are the same in every split.
    g.Splits(1).Columns("Comment").SetCaption("Remark");
    EXPECT_EQ(g.Splits(0).Columns(1).Caption(), "Remark");
    // The grid's Columns are those of the current split.
    EXPECT_TRUE(g.Columns(0).Visible());
    g.SetSplitIndex(1);
    EXPECT_FALSE(g.Columns(0).Visible());
    // Columns added later exist, hidden, in every split.
    g.Splits(1).Columns().Add(2).SetCaption("Pressure");
    EXPECT_EQ(g.Splits(0).Columns().Count(), 3);
    EXPECT_FALSE(g.Splits(0).Columns("Pressure").Visible());
    EXPECT_THROW(g.Splits(2), core::Error);
}

TEST(GridSplits, SplitSettingsAndLeftCol) {
    FiveColumns f;
    grid::Split& s = f.g.Splits(0);
    s.SetScrollBars(grid::scrollNone);
    EXPECT_THROW(s.SetScrollBars(4), core::Error);
    // The rejected 4 left scrollNone in force.
    EXPECT_EQ(s.ScrollBars(), 0);
    EXPECT_THROW(s.SetSize(-1), core::Error);
    for (int i = 0; i < 5; ++i) f.g.Columns(i).SetVisible(i != 1);
    EXPECT_EQ(s.LeftCol(), 0);
    s.SetLeftCol(1);  // hidden: the leftmost shown is the next visible one
    EXPECT_EQ(s.LeftCol(), 2);
    f.g.Columns(4).SetOrder(0);
    // SetLeftCol takes a column index, not a position: column 4 now stands at position 0.
    s.SetLeftCol(4);
    EXPECT_EQ(s.LeftCol(), 4);
}

TEST_F(GridTest, SettingsPathsReachFontSplitsAndColumns) {
    BindMessages(2);
    Layout({});
    core::Object& g = f->tdb;
    // Walks the path anew at each call, as a settings reader would that knows only names and
    // values. Values given as text are converted by the member that receives them.
    auto comment = [&] {
        auto split = g.GetMember("Splits", {core::Variant(1)}).ObjectRef();
        return split->GetMember("Columns", {core::Variant("comment")}).ObjectRef();
    };
    comment()->SetMember("Width", {}, core::Variant("2430"));
    comment()->SetMember("AllowSizing", {}, core::Variant("True"));
    comment()->SetMember("Visible", {}, core::Variant("True"));
    comment()->SetMember("Order", {}, core::Variant("0"));
    EXPECT_EQ(f->tdb.Splits(1).Columns("Comment").Width(), 2430);
    EXPECT_TRUE(f->tdb.Splits(1).Columns("Comment").Visible());
    EXPECT_FALSE(f->tdb.Splits(0).Columns("Comment").Visible());
    EXPECT_EQ(core::CLng(comment()->GetMember("Order", {})), 0);
    EXPECT_EQ(f->tdb.Splits(1).DisplayOrder().front(), 23);
    // An order beyond the count fails; the settings store ignores it.
    EXPECT_FALSE(core::Try([&] { comment()->SetMember("Order", {}, core::Variant(40)); }));
    auto font = g.GetMember("Font", {}).ObjectRef();
    font->SetMember("Name", {}, core::Variant("Arial"));
    font->SetMember("Size", {}, core::Variant(12));
    font->SetMember("Weight", {}, core::Variant(700));
    EXPECT_EQ(f->tdb.Font()->Describe(), "Arial 12 Bold");
    // Columns by name straight on the grid, ignoring case, and an unknown member.
    auto name = g.GetMember("Columns", {core::Variant("NAME")}).ObjectRef();
    EXPECT_EQ(core::CStr(name->GetMember("DataField", {})), "Name");
    try {
        // The misspelling is intended: it is the unknown member, and a valid name here would make
        // the test fail.
        comment()->SetMember("Widht", {}, core::Variant(1));
        ADD_FAILURE();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.Number, core::err::MemberNotSupported);
    }
}

TEST_F(GridTest, ReBindKeepsColumnsAndLayout) {
    BindMessages(2);
    Layout({"Comment", "Priority"});
    f->tdb.Splits(1).Columns("Comment").SetWidth(2000);
    f->tdb.Columns(3).SetCaption("Klasse");
    // Runs the command for another group before ReBind, so the rows change while captions, widths
    // and order have to stay.
    OpenMessages(4);
    f->tdb.ReBind();
    EXPECT_EQ(f->tdb.Columns().Count(), 25);
    EXPECT_EQ(f->tdb.Columns(3).Caption(), "Klasse");
    EXPECT_EQ(f->tdb.Splits(1).Columns("Comment").Width(), 2000);
    EXPECT_EQ(f->tdb.Splits(1).VisibleColumns(), (std::vector<int>{23, 14}));
    EXPECT_EQ(ColumnTexts("Name"), "Valve1Open|Valve1Closed");
}

}  // namespace

namespace {

TEST_F(GridTest, AnUnknownDataMemberFailsAndLeavesTheGridWithoutRows) {
    f->tdb.SetDataSource(env);
    try {
        f->tdb.SetDataMember("NoSuchCommand");
        ADD_FAILURE();
    } catch (const core::Error& e) {
        EXPECT_NE(e.Description.find("NoSuchCommand"), std::string::npos) << e.Description;
    }
    EXPECT_EQ(f->tdb.RowCount(), 0);
    // Binding again after the failure shows that the grid is still usable with the same data
    // source.
    BindMessages(2, "tabalamsg");
    EXPECT_EQ(f->tdb.RowCount(), 3);
}

TEST_F(GridTest, SplitSizeIsTheExactWidthOfTheLeftSplit) {
    BindMessages(2);
    Layout({"Comment"});
    grid::DataGrid& g = f->tdb;
    // 1234.5 has an exact float representation, so the comparisons below can demand equality
    // without a tolerance.
    g.Splits(0).SetSize(1234.5f);
    EXPECT_EQ(g.Splits(0).Size(), 1234.5f);
    EXPECT_EQ(g.SplitLeft(1), 1234.5f);
    EXPECT_EQ(g.SplitWidth(1), g.Width() - 1234.5f);
    float x, y;
    // Asks for a point inside Comment in split 1, then feeds it to HitTest, so both directions of
    // the mapping are checked against each other.
    ASSERT_TRUE(g.CellPoint(1, 0, 23, x, y));
    EXPECT_GT(x, 1234.5f);
    EXPECT_EQ(g.HitTest(x, y).SplitIndex, 1);
    // A split made 0 wide shows nothing that could be clicked.
    g.Splits(0).SetSize(0);
    EXPECT_FALSE(g.CellPoint(0, 0, 2, x, y));
    EXPECT_THROW(grid::GridInput::ClickCell(g, 0, 2), core::Error);
}

}  // namespace

namespace {

TEST(GridSplits, SplitsAndColumnsHeldAfterTheirGridWentFailLoudly) {
    grid::SplitPtr split;
    grid::ColumnPtr column;
    {
        auto g = std::make_shared<grid::DataGrid>();
        g->Columns().Add(0).SetCaption("Name");
        g->AddSplit(1);
        split = std::static_pointer_cast<grid::Split>(g->GetMember("Splits", {core::Variant(1)}).ObjectRef());
        column = g->Splits(1).Columns().ItemPtr(0);
        // Removes the split in front of the held one, which therefore changes its index before the
        // grid itself is destroyed at the end of the block.
        g->RemoveSplit(0);
    }
    ASSERT_TRUE(split && column);
    EXPECT_THROW(split->SetSize(10), core::Error);
    EXPECT_THROW(column->SetVisible(true), core::Error);
    EXPECT_THROW(column->Value(), core::Error);
    // The caption is stored in the column and can still be read; the calls above need the grid and
    // throw.
    EXPECT_EQ(column->Caption(), "Name");
}

}  // namespace
