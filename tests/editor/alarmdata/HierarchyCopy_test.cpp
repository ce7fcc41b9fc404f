/*
 * Checks what lands in the shared hierarchy buffer when a group's subtree or the messages selected
 * in the grid are copied, and what the status bar counts meanwhile. Selecting a group comes first,
 * since it sets the start of a group copy and fills the grid that messages are picked from. The
 * buffer is then compared as one rendered string, where a group appears as name and ID and a
 * message as m and its ID. The helpers that find child groups are also called directly, without a
 * status bar.
 */
#include <gtest/gtest.h>

#include "HierarchyFixture.h"
#include "alarmdata/CHNd.h"
#include "alarmdata/CHNds.h"
#include "alarmdata/MPNAlarmHirarchFunc.h"
#include "data/Recordset.h"
#include "data/Types.h"

using namespace pnalarm;

namespace {

using HierarchyCopy = HierarchyFixture;

TEST_F(HierarchyCopy, GroupCopyRecordsChildGroupsWithTheirSubtreesThenMessages) {
    SelectGroup("ALAM1");
    // Goes depth first: Motors with m6 is finished before the messages of Pumps, m3 to m5, and
    // Pumps before m1 and m2 of Plant.
    CopyGroupHierarchy(*host, *sb);
    // The root carries the node's text, not the row's name; collected messages carry no name.
    EXPECT_EQ(Render(HierarchyBuffer()), "Plant node:1+(Pumps:2+(Motors:3(m6),m3,m4,m5),m1,m2)");
    EXPECT_EQ(sb->Describe(), "Func: Copy|Groups: 3|Messages: 6|Value Alarms: 0|Message Classes: 0");
    // The copy closes the recordsets it worked with, so that the next one reads fresh rows.
    EXPECT_EQ(Env().rsALAGrp().State(), data::adStateClosed);
    EXPECT_EQ(Env().rsALAMsg().State(), data::adStateClosed);
}

TEST_F(HierarchyCopy, GroupWithoutChildrenOrMessagesIsOneEntryAndOneGroup) {
    Exec("INSERT INTO TalaGroups (ID, ParentID, Name) VALUES (10, 4, 'Empty')");
    // A row written through SQL does not show up in the tree by itself. The node key is ALAM
    // followed by the group's ID.
    host->AddNode("ALAM4", "Empty", "ALAM10", "", "", 0, 0, 0, 0);
    SelectGroup("ALAM10");
    CopyGroupHierarchy(*host, *sb);
    // The copied root carries the + even with nothing below it, whereas a group found on the way
    // down gets it for having sub-groups.
    EXPECT_EQ(Render(HierarchyBuffer()), "Empty:10+");
    EXPECT_EQ(HierarchyBuffer().Item(core::Variant(1)).ndsToAdd.Count(), 0);
    // Nothing below was counted, so panel 1 has no function name.
    EXPECT_EQ(sb->Describe(), "Func: |Groups: 1|Messages: 0|Value Alarms: 0|Message Classes: 0");
}

TEST_F(HierarchyCopy, GroupWithMessagesOnly) {
    SelectGroup("ALAM3");
    CopyGroupHierarchy(*host, *sb);
    EXPECT_EQ(Render(HierarchyBuffer()), "Motors:3+(m6)");
    EXPECT_EQ(sb->Describe(), "Func: Copy|Groups: 1|Messages: 1|Value Alarms: 0|Message Classes: 0");
}

TEST_F(HierarchyCopy, RowsWithIDZeroAreNeitherRecordedNorCounted) {
    Exec("INSERT INTO TidxTexts (ID, ParentID, Name) VALUES (900, 0, 'Zero')");
    // The message gets a text of its own, so that the view behind the grid, which joins messages
    // with texts, has both halves of the row.
    Exec("INSERT INTO TalaMessages (ID, ParentID, Name, TextID) VALUES (0, 2, 'Zero', 900)");
    SelectGroup("ALAM2");
    CopyGroupHierarchy(*host, *sb);
    EXPECT_EQ(Render(HierarchyBuffer()), "Pumps:2+(Motors:3(m6),m3,m4,m5)");

    SelectMessages({"Pump2Fault", "Zero", "Pump1Fault"});
    CopySelectedMessages(*tdb, *sb);
    // In the order of the selection, with the rows' names.
    EXPECT_EQ(Render(HierarchyBuffer()), "m4=Pump2Fault,m3=Pump1Fault");
    // Three rows were selected, but the one with ID 0 does not count.
    EXPECT_EQ(sb->Describe(), "Func: Copy|Groups: 0|Messages: 2|Value Alarms: 0|Message Classes: 0");
}

TEST_F(HierarchyCopy, MessageCopyWithoutSelectionEmptiesTheBuffer) {
    // Fills the buffer first, so that the copy without a selection has something to empty.
    SelectGroup("ALAM1");
    CopyGroupHierarchy(*host, *sb);
    tdb->SelBookmarks().Clear();
    CopySelectedMessages(*tdb, *sb);
    EXPECT_EQ(HierarchyBuffer().Count(), 0);
    EXPECT_EQ(sb->Describe(), "Func: |Groups: 0|Messages: 0|Value Alarms: 0|Message Classes: 0");
    EXPECT_EQ(Env().rsALAGrp().State(), data::adStateClosed);
    EXPECT_EQ(Env().rsALAMsg().State(), data::adStateClosed);
    // The grid's own rows are untouched by the clone.
    EXPECT_EQ(GridNames(), "PlantStart,PlantStop");
}

TEST_F(HierarchyCopy, CyclicHierarchyStopsAndListsEveryGroupOnce) {
    // Written by another program: A and B are each other's parent, Self is its own.
    Exec("INSERT INTO TalaGroups (ID, ParentID, Name) VALUES (60, 61, 'A'), (61, 60, 'B'), (62, 62, 'Self'),"
         " (63, 61, 'C')");
    Exec("INSERT INTO TalaMessages (ID, ParentID, Name) VALUES (70, 61, 'InB'), (71, 62, 'InSelf')");
    host->AddNode("ALAM0", "A", "ALAM60", "", "", 0, 0, 0, 0);
    host->AddNode("ALAM0", "Self", "ALAM62", "", "", 0, 0, 0, 0);
    SelectGroup("ALAM60");
    CopyGroupHierarchy(*host, *sb);
    // A leads to B, and below B the query finds A and C. A is already recorded, so the descent
    // goes on with C alone and then takes message 70.
    EXPECT_EQ(Render(HierarchyBuffer()), "A:60+(B:61+(C:63,m70))");
    EXPECT_EQ(sb->Describe(), "Func: Copy|Groups: 3|Messages: 1|Value Alarms: 0|Message Classes: 0");

    SelectGroup("ALAM62");
    CopyGroupHierarchy(*host, *sb);
    // The group appears once as the root and is not listed again as its own child, while its
    // message is still collected.
    EXPECT_EQ(Render(HierarchyBuffer()), "Self:62+(m71)");
}

TEST_F(HierarchyCopy, ChildGroupsForTheTreeWithoutStatusBar) {
    Exec("INSERT INTO TalaGroups (ID, ParentID, Name) VALUES (50, 50, 'Self')");
    // A marker text that would be overwritten if the null status bar were not respected.
    sb->Panels(1).SetText("untouched");
    Env().Run("ALAGrp");
    CHNds nds;
    CollectChildGroups(0, nds, Env().rsALAGrp(), nullptr);
    EXPECT_EQ(Render(nds), "Plant:1+,Valves:4");
    // Collecting appends to what the collection already holds, so Pumps follows the two root
    // groups.
    CollectChildGroups(1, nds, Env().rsALAGrp(), nullptr);
    EXPECT_EQ(Render(nds), "Plant:1+,Valves:4,Pumps:2+");
    // A group is never its own child.
    CHNds self;
    CollectChildGroups(50, self, Env().rsALAGrp(), nullptr);
    EXPECT_EQ(self.Count(), 0);
    EXPECT_EQ(sb->Describe(), "untouched|Groups: 0|Messages: 0|Value Alarms: 0|Message Classes: 0");
}

TEST_F(HierarchyCopy, HasChildGroupsAsksTheDatabaseAndTellsOfMessages) {
    Env().Run("ALAGrp");
    data::Recordset& msgRs = Env().Run("ALAMsg");
    // The root has sub-groups but no messages, groups 3 and 4 have messages only, and 99 does not
    // exist.
    struct Case { std::int32_t id; bool children; bool messages; } cases[] = {
        {0, true, false}, {1, true, true}, {2, true, true}, {3, false, true}, {4, false, true}, {99, false, false}};
    for (const auto& c : cases) {
        // Starts with the opposite of the expected answer, so a call that forgets to write the
        // result is caught.
        bool messages = !c.messages;
        EXPECT_EQ(HasChildGroups(c.id, Env().rsALAGrp(), &msgRs, &messages), c.children) << c.id;
        EXPECT_EQ(messages, c.messages) << c.id;
        // The message arguments can be left out, and the answer about sub-groups must not depend
        // on them.
        EXPECT_EQ(HasChildGroups(c.id, Env().rsALAGrp()), c.children) << c.id;
    }
    EXPECT_EQ(Env().rsIsIn().State(), data::adStateClosed);
}

TEST_F(HierarchyCopy, CopyReplacesTheWholeBuffer) {
    SelectGroup("ALAM1");
    CopyGroupHierarchy(*host, *sb);
    SelectGroup("ALAM4");
    CopyGroupHierarchy(*host, *sb);
    EXPECT_EQ(Render(HierarchyBuffer()), "Valves:4+(m7,m8)");
    // The counts start over as well. Without that, the 3 groups and 6 messages of the first copy
    // would be added in.
    EXPECT_EQ(sb->Describe(), "Func: Copy|Groups: 1|Messages: 2|Value Alarms: 0|Message Classes: 0");
}

}  // namespace
