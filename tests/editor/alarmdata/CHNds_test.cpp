/*
 * Checks an ordered collection of nodes in which each node holds a further collection of the same
 * kind, so that entries form a tree. An entry is found or deleted by its position, counted from 1
 * and given as a number, or by its key, given as text. The tests render the tree as one string to
 * compare order, values and nesting together.
 */
#include "alarmdata/CHNds.h"

#include <gtest/gtest.h>

#include "alarmdata/CHNd.h"
#include "core/Error.h"

using namespace pnalarm;
using core::Variant;

namespace {

// Prints name and ID of each entry with its children in parentheses. An unnamed entry shows its ID
// alone, so B with ID 2 above an unnamed 5 gives B2(5).
std::string Names(const CHNds& nds) {
    std::string out;
    for (const CHNd& e : nds) {
        out += (out.empty() ? "" : ",") + e.Name + std::to_string(e.ID);
        if (e.ndsToAdd.Count()) out += "(" + Names(e.ndsToAdd) + ")";
    }
    return out;
}

TEST(CHNds, AddKeepsOrderAndValuesWithAnEmptyChildCollection) {
    CHNds nds;
    CHNd& a = nds.Add("A", 1, 0, true);
    nds.Add("", 2, 1, false, 0);
    EXPECT_EQ(nds.Count(), 2);
    // The reference returned by the first Add has to stay valid when further entries follow.
    EXPECT_EQ(&nds.Item(Variant(1)), &a);
    EXPECT_EQ(a.NodeType, 0);
    EXPECT_TRUE(a.IsIn);
    EXPECT_EQ(a.NodeDBIdent, 0);
    EXPECT_EQ(a.ndsToAdd.Count(), 0);
    EXPECT_EQ(nds.Item(Variant(2)).NodeType, 1);
    // NodeType is stored as an Integer.
    EXPECT_THROW(nds.Add("X", 3, 70000, false), core::Error);
    // The refused entry must not be left behind in the collection.
    EXPECT_EQ(nds.Count(), 2);
}

TEST(CHNds, ItemAndDeleteByPositionOrKey) {
    CHNds nds;
    nds.Add("A", 1, 0, false);
    CHNd& keyed = nds.AddCollection(12);
    nds.Add("C", 3, 0, false);
    EXPECT_EQ(keyed.Name, "");
    EXPECT_EQ(keyed.NodeType, 0);
    EXPECT_FALSE(keyed.IsIn);
    // Text is taken as a key even when it looks like a number: "12" finds the second entry, not a
    // twelfth.
    EXPECT_EQ(&nds.Item(Variant("12")), &keyed);
    EXPECT_THROW(nds.AddCollection(12), core::Error);
    nds.Delete(Variant("12"));
    EXPECT_EQ(Names(nds), "A1,C3");
    // Positions close up after a delete, so C moves from 2 to 1.
    nds.Delete(Variant(1));
    EXPECT_EQ(Names(nds), "C3");
    // With one entry left, positions 0 and 2 are out of range. "1" fails too, because C was added
    // without a key.
    for (const Variant& bad : {Variant(0), Variant(2), Variant("1"), Variant("nokey")}) {
        EXPECT_THROW(nds.Item(bad), core::Error) << bad.Debug();
        EXPECT_THROW(nds.Delete(bad), core::Error) << bad.Debug();
    }
    EXPECT_EQ(Names(nds), "C3");
}

TEST(CHNds, ClearEmptiesEveryLevel) {
    CHNds nds;
    CHNd& a = nds.Add("A", 1, 0, true);
    CHNd& b = a.ndsToAdd.Add("B", 2, 0, true);
    b.ndsToAdd.Add("", 5, 1, false);
    a.ndsToAdd.Add("", 6, 1, false);
    nds.Add("C", 3, 0, false);
    EXPECT_EQ(Names(nds), "A1(B2(5),6),C3");
    nds.Clear();
    EXPECT_EQ(nds.Count(), 0);
    nds.Add("D", 4, 0, false);
    EXPECT_EQ(Names(nds), "D4");
}

}  // namespace
