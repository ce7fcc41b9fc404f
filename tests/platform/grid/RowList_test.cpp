#include <gtest/gtest.h>

#include "core/Variant.h"
#include "grid/RowList.h"

namespace {

// Every row of the list, as "bookmark>row found" for its own bookmark.
std::string Found(const grid::RowList& rows) {
    std::string out;
    for (std::size_t i = 0; i < rows.Size(); ++i) out += rows[i].Debug() + ">" + std::to_string(rows.Find(rows[i])) + " ";
    return out;
}

}  // namespace

// A bookmark matches a row of the same kind and value only, and the first such row.
TEST(RowList, FindsTheFirstRowOfAnEqualBookmark) {
    grid::RowList rows;
    for (const core::Variant& b : {core::Variant(5), core::Variant(std::int16_t{5}), core::Variant(5.0),
                                   core::Variant("5"), core::Variant(7), core::Variant(5)})
        rows.Add(b);
    EXPECT_EQ(Found(rows), "Long:5>0 Integer:5>1 Double:5>2 String:5>3 Long:7>4 Long:5>0 ");
    struct Case {
        core::Variant bookmark;
        long row;
    };
    const Case cases[] = {{core::Variant(8), -1},         {core::Variant("7"), -1},       {core::Variant::Null(), -1},
                          {core::Variant(), -1},          {core::Variant(true), -1},      {core::Variant(7.0), -1},
                          {core::Variant(std::int16_t{5}), 1}, {core::Variant("5"), 3}};
    for (const Case& c : cases) EXPECT_EQ(rows.Find(c.bookmark), c.row) << c.bookmark.Debug();

    rows.Clear();
    EXPECT_TRUE(rows.Empty());
    EXPECT_EQ(rows.Find(core::Variant(5)), -1);
    EXPECT_EQ(rows.Find(core::Variant("5")), -1);
    rows.Add(core::Variant(7));
    EXPECT_EQ(Found(rows), "Long:7>0 ");
}
