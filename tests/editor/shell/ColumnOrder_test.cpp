// The column-order string that keeps the display order of a grid's split 1 in the settings.
#include <memory>

#include <gtest/gtest.h>

#include "core/Variant.h"
#include "foundation/CInit.h"
#include "grid/DataGrid.h"
#include "shell/MSurfingGrid.h"

namespace {

// A grid whose split 1 holds n columns named c0, c1, ... in index order.
struct OrderGrid {
    explicit OrderGrid(int n) {
        grid.AddSplit(1);
        for (int i = 0; i < n; ++i) grid.Columns().Add(i).SetCaption("c" + std::to_string(i));
    }
    grid::ColumnList& Cols() { return grid.Splits(1).Columns(); }
    // The column indices in display order.
    std::string Order() {
        std::string out;
        for (int col : grid.Splits(1).DisplayOrder()) out += (out.empty() ? "" : " ") + std::to_string(col);
        return out;
    }
    void Restore(const core::Variant& stored) {
        if (!stored.IsEmpty()) store.WriteAValueToCInits("TDBMColOrders", stored);
        pnalarm::RestoreColumnOrder("TDBMColOrders", Cols(), store);
    }
    grid::DataGrid grid;
    pnalarm::CInit store;
};

}  // namespace

TEST(ColumnOrder, RestorePlacesTheListedColumnsFirst) {
    struct Case {
        core::Variant stored;
        const char* order;
    } cases[] = {
        {core::Variant(), "0 1 2 3 4 5"},                       // no key: nothing moves
        {core::Variant(std::string()), "0 1 2 3 4 5"},          // empty string: nothing moves
        {core::Variant(std::string(",4,1")), "4 1 0 2 3 5"},
        {core::Variant(std::string("4,1")), "1 0 2 3 4 5"},     // the text before the first comma is ignored
        // out of range and negative entries are skipped; the others keep their entry's position
        {core::Variant(std::string(",9,3,-1,2")), "0 3 1 2 4 5"},
        {core::Variant(std::string(",5,x")), "5 0 1 2 3 4"},    // no digits count as 0: column 0 goes to position 1
        {core::Variant(std::string(",5,99999,2")), "5 0 2 1 3 4"},  // beyond a 16-bit integer: skipped
        {core::Variant(std::string(", 3 ,1.5")), "3 2 0 1 4 5"},    // blanks ignored; 1.5 rounds to even 2
    };
    for (const Case& c : cases) {
        OrderGrid g(6);
        g.Restore(c.stored);
        EXPECT_EQ(g.Order(), c.order) << core::CStr(c.stored);
    }
}

TEST(ColumnOrder, SaveWritesOneEntryPerColumnAndRestoreReadsItBack) {
    OrderGrid g(24);
    g.Cols()(23).SetOrder(0);
    g.Cols()(5).SetOrder(1);
    pnalarm::SaveColumnOrder("TDBKColOrders", g.Cols(), g.store);
    const std::string saved = core::CStr(g.store.ReadAValueFromCInits("TDBKColOrders", core::Variant()));
    EXPECT_EQ(saved, ",23,5,0,1,2,3,4,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22");

    OrderGrid other(24);
    other.store.WriteAValueToCInits("TDBMColOrders", core::Variant(saved));
    pnalarm::RestoreColumnOrder("TDBMColOrders", other.Cols(), other.store);
    EXPECT_EQ(pnalarm::ColumnOrderString(other.Cols()), saved);
}

TEST(ColumnOrder, AGridWithoutColumnsWritesTheEmptyString) {
    OrderGrid g(0);
    pnalarm::SaveColumnOrder("TDBMColOrders", g.Cols(), g.store);
    EXPECT_EQ(core::CStr(g.store.ReadAValueFromCInits("TDBMColOrders", core::Variant(1))), "");
}
