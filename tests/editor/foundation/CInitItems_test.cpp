/*
 * Checks the ordered, case-blind item list that forms one level of the settings tree. Items are
 * added and looked up by key or by position counted from 1, and a nested list hangs on each item
 * as itms. Most checks flatten the tree to one line of names, so order, spelling and nesting are
 * compared together.
 */
#include "foundation/CInitItems.h"

#include <gtest/gtest.h>

#include "core/Error.h"
#include "foundation/CInitItem.h"

namespace pnalarm {
namespace {

// Recurses into nested lists, so an item c holding x, followed by a, reads "c(x),a". Values do not
// show and are checked separately.
std::string Names(const CInitItems& items) {
    std::string out;
    for (const auto& i : items) {
        out += (out.empty() ? "" : ",") + i->Name;
        if (i->itms.Count() > 0) out += "(" + Names(i->itms) + ")";
    }
    return out;
}

TEST(CInitItems, AddKeepsInsertionOrderAndIgnoresCase) {
    CInitItems items;
    items.Add("b", 1);
    items.Add("A", 2, 0);
    CInitItem& again = items.Add("B", 3);
    EXPECT_EQ(Names(items), "b,A");
    EXPECT_EQ(again.Name, "b");  // the name stays as first written
    EXPECT_EQ(again.val, core::Variant(3));
    EXPECT_EQ(items.Count(), 2);
}

TEST(CInitItems, AddOnPresentItemReplacesOnlyItsValue) {
    CInitItems items;
    CInitItem& font = items.Add("Font", "");
    font.itms.Add("Size", 8.0);
    items.Add("font", 5);
    EXPECT_EQ(Names(items), "Font(Size)");
    EXPECT_EQ(items.ItemByKey("FONT")->val, core::Variant(5));
    EXPECT_EQ(items.Add("Font").val, core::Variant());  // a missing value empties it
}

TEST(CInitItems, ItemByKeyOrPositionOrNothing) {
    CInitItems items;
    items.Add("a", 1);
    items.Add("b", 2);
    EXPECT_EQ(items.Item(core::Variant("B"))->Name, "b");
    EXPECT_EQ(items.Item(core::Variant(1))->Name, "a");
    // A Double is taken as a position just as an integer is: 2.0 finds the second item.
    EXPECT_EQ(items.Item(core::Variant(2.0))->Name, "b");
    EXPECT_EQ(items.Item(core::Variant(3)), nullptr);
    EXPECT_EQ(items.Item(core::Variant(0)), nullptr);
    EXPECT_EQ(items.Item(core::Variant("c")), nullptr);
    EXPECT_EQ(items.Item(core::Variant()), nullptr);
}

TEST(CInitItems, DeleteByKeyOrPosition) {
    CInitItems items;
    for (const char* n : {"a", "b", "c", "d"}) items.Add(n).itms.Add("x");
    items.Delete(core::Variant("B"));
    // Positions close up after a delete: with b gone the list is a, c, d, so position 1 removes a.
    items.Delete(core::Variant(1));
    EXPECT_EQ(Names(items), "c(x),d(x)");
    EXPECT_EQ(items.ItemByKey("a"), nullptr);
    items.Add("a");  // a deleted key can be added again
    EXPECT_EQ(Names(items), "c(x),d(x),a");
    for (core::Variant missing : {core::Variant("zz"), core::Variant(9), core::Variant(0)}) {
        try {
            items.Delete(missing);
            // Reached when Delete did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << missing.Debug();
        } catch (const core::Error& e) {
            EXPECT_EQ(e.Number, core::err::InvalidProcedureCall);
        }
    }
    EXPECT_EQ(Names(items), "c(x),d(x),a");
}

TEST(CInitItems, ClearEmptiesEveryLevel) {
    CInitItems items;
    items.Add("a").itms.Add("b").itms.Add("c");
    items.Add("d");
    items.Clear();
    EXPECT_EQ(items.Count(), 0);
    EXPECT_EQ(Names(items), "");
}

}  // namespace
}  // namespace pnalarm
