// The hierarchy operations of the group and message copy: collecting a subtree into the buffer.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/CHNd.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/MPNAlarmHirarchFunc.h"
#include "alarmdata/MPNAlarmHirarchFuncRows.h"
#include "alarmdata/MSurfingTree.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "data/Recordset.h"
#include "forms/StatusBar.h"
#include "grid/DataGrid.h"
#include "studio/host/StudioAddInHost.h"

namespace pnalarm {

namespace {

// Fills the shared hierarchy buffer, which the paste and the delete then read, with a group's
// whole subtree or with the messages selected in the grid. The group copy puts the current group
// in as root, reads its subtree's rows, sorts them into lists by parent and descends recursively
// through each entry's ndsToAdd. NodeType 0 marks a group, 1 a message. Both copies first empty
// the buffer and reset the status counters. CollectChildGroups and CollectGroupMessages take a
// single level instead, and leave their recordset filtered on that parent.
ADOAlarmDesigner& Env() {
    ADOAlarmDesigner* env = AlarmDataEnv().get();
    if (!env) throw core::Error(core::err::ObjectRequired, "The project database is not open");
    return *env;
}

// Without a status bar nothing is counted.
void CountCopied(forms::StatusBar* sb, std::int32_t groups, std::int32_t messages) {
    if (!sb) return;
    // ShowFuncStatus takes its counters by reference (in read mode it hands the totals back
    // through them), so even a zero needs a variable.
    std::int32_t valueAlarms = 0;
    ShowFuncStatus(*sb, "Copy", groups, messages, valueAlarms, kFuncStatusAdd);
}

std::string ParentCriterion(std::int32_t id) { return "ParentID = " + std::to_string(id); }

// The IDs of the groups that have child groups, read from the rows grpRs holds (whatever its
// filter), so that a walk asks the database nothing per group. A group is never its own child.
std::unordered_set<std::int32_t> GroupsWithChildren(data::Recordset& grpRs) {
    std::unordered_set<std::int32_t> parents;
    auto all = grpRs.Clone();
    for (; !all->EOF(); all->MoveNext()) {
        const core::Variant parent = all->Fields("ParentID").Value();
        if (parent.IsNull() || parent.IsEmpty()) continue;
        const std::int32_t parentID = core::CLng(parent);
        // A group that is its own parent does not count as having children; otherwise its entry
        // would be flagged as a parent because of itself.
        if (parentID != core::CLng(all->Fields("ID").Value())) parents.insert(parentID);
    }
    CloseRecordset(*all, false);
    return parents;
}

// One walk down the groups: the rows are read once into lists by parent, every group is entered once.
struct GroupWalk {
    struct Group {
        std::int32_t ID;
        std::string Name;
    };
    forms::StatusBar* sb;
    std::unordered_set<std::int32_t> parents;
    // Starts with the root's ID, so a row deeper down that leads back to the root is refused too.
    std::unordered_set<std::int32_t> visited;
    std::unordered_map<std::int32_t, std::vector<Group>> children;      // in the rows' order
    std::unordered_map<std::int32_t, std::vector<std::int32_t>> messages;  // in the rows' order
};

// Sorts both tables' rows by ParentID in one pass each: groups 7 and 8 with parent 5 become
// children[5] = {7, 8}. Clones are read, so the callers' recordsets keep their position. Rows
// without a parent are dropped, as the walk reaches a row only through its parent's ID.
void ReadWalkRows(GroupWalk& walk, data::Recordset& grpRs, data::Recordset& msgRs) {
    auto groups = grpRs.Clone();
    const int gID = groups->FieldIndex("ID"), gParent = groups->FieldIndex("ParentID"), gName = groups->FieldIndex("Name");
    for (; !groups->EOF(); groups->MoveNext()) {
        const core::Variant parent = groups->Fields(gParent).Value();
        if (parent.IsNull() || parent.IsEmpty()) continue;
        walk.children[core::CLng(parent)].push_back(
            {core::CLng(groups->Fields(gID).Value()), core::CStr(groups->Fields(gName).Value())});
    }
    CloseRecordset(*groups, false);
    auto rows = msgRs.Clone();
    const int mID = rows->FieldIndex("ID"), mParent = rows->FieldIndex("ParentID");
    for (; !rows->EOF(); rows->MoveNext()) {
        const core::Variant parent = rows->Fields(mParent).Value();
        if (parent.IsNull() || parent.IsEmpty()) continue;
        walk.messages[core::CLng(parent)].push_back(core::CLng(rows->Fields(mID).Value()));
    }
    CloseRecordset(*rows, false);
}

// Adds what lies below ID, not ID itself; nds must come in empty. With 7 below 5 and 5 below 7, a
// walk from 5 adds 7, then finds 5 already visited and stops there. Level only tells the depth and
// decides nothing here.
void AddGroupTree(std::int32_t ID, long Level, CHNds& nds, GroupWalk& walk) {
    auto kids = walk.children.find(ID);
    if (walk.parents.count(ID) && kids != walk.children.end()) {
        std::int32_t added = 0;
        for (const GroupWalk::Group& g : kids->second) {
            // A group that is its own parent, or one met before on this walk, closes a cycle.
            if (g.ID == ID || !walk.visited.insert(g.ID).second) continue;
            nds.Add(g.Name, g.ID, 0, walk.parents.count(g.ID) > 0, 0);
            ++added;
        }
        // Counted once for the group's children: the status bar is not painted before the walk ends.
        if (added) CountCopied(walk.sb, added, 0);
        // At this point nds holds groups only, because the messages are added further down. Were
        // they added first, this loop would turn them into groups and look up children under
        // message IDs. The recursion fills e.ndsToAdd, never the list being iterated.
        for (CHNd& e : nds) {
            e.NodeType = 0;
            AddGroupTree(e.ID, Level + 1, e.ndsToAdd, walk);
        }
    }
    auto own = walk.messages.find(ID);
    if (own == walk.messages.end()) return;
    std::int32_t added = 0;
    for (std::int32_t id : own->second) {
        if (id == 0) continue;
        // The name stays empty: the paste reads a message's name from the database by this ID.
        nds.Add("", id, 1, false, 0);
        ++added;
    }
    if (added) CountCopied(walk.sb, 0, added);
}

// Adds the direct children only. The parents set must be built beforehand; it tells whether a
// child has children of its own without another query. With visited null, only a group that is its
// own parent is skipped.
void AddChildGroups(std::int32_t ID, CHNds& nds, data::Recordset& grpRs, forms::StatusBar* sb,
                    const std::unordered_set<std::int32_t>& parents, std::unordered_set<std::int32_t>* visited) {
    grpRs.SetFilter(core::Variant(ParentCriterion(ID)));
    if (grpRs.EOF()) return;
    grpRs.MoveFirst();
    // Taken after the filter is set, so it counts the children of this parent only.
    const long n = grpRs.RecordCount();
    for (long i = 0; i < n; ++i) {
        const std::int32_t id = core::CLng(grpRs.Fields("ID").Value());
        // A group that is its own parent, or one met before on this walk, closes a cycle.
        const bool cycle = id == ID || (visited && !visited->insert(id).second);
        if (!cycle) {
            nds.Add(core::CStr(grpRs.Fields("Name").Value()), id, 0, parents.count(id) > 0, 0);
            CountCopied(sb, 1, 0);
        }
        grpRs.MoveNext();
    }
}

}  // namespace

// Any row from the IsIn command means yes. HasMessages is written only when msgRs is given as
// well, and msgRs then stays filtered on this group.
bool HasChildGroups(std::int32_t ID, data::Recordset&, data::Recordset* msgRs, bool* HasMessages) {
    ADOAlarmDesigner& env = Env();
    data::Recordset& isIn = env.Run("IsIn", std::to_string(ID));
    const bool result = isIn.RecordCount() != 0;
    // The recordset belongs to the environment, so it is closed here, after its count has been
    // taken.
    isIn.Close();
    if (HasMessages && msgRs) {
        msgRs->SetFilter(core::Variant(ParentCriterion(ID)));
        *HasMessages = !msgRs->EOF();
    }
    return result;
}

void CollectChildGroups(std::int32_t ID, CHNds& nds, data::Recordset& grpRs, forms::StatusBar* sb) {
    AddChildGroups(ID, nds, grpRs, sb, GroupsWithChildren(grpRs), nullptr);
}

void CollectGroupMessages(std::int32_t ID, CHNds& nds, data::Recordset& msgRs, forms::StatusBar* sb) {
    msgRs.SetFilter(core::Variant(ParentCriterion(ID)));
    if (msgRs.EOF()) return;
    msgRs.MoveFirst();
    const long n = msgRs.RecordCount();
    for (long i = 0; i < n; ++i) {
        const std::int32_t id = core::CLng(msgRs.Fields("ID").Value());
        // A row with ID 0 is passed over, but the cursor must still move on below.
        if (id != 0) {
            nds.Add("", id, 1, false, 0);
            CountCopied(sb, 0, 1);
        }
        msgRs.MoveNext();
    }
}

void CollectGroupTree(std::int32_t ID, long Level, CHNds& nds, data::Recordset& grpRs, data::Recordset& msgRs,
                      forms::StatusBar* sb) {
    // The initializers follow the field order: status bar, parents, visited with the root in it,
    // then the two empty maps that ReadWalkRows fills.
    GroupWalk walk{sb, GroupsWithChildren(grpRs), {ID}, {}, {}};
    ReadWalkRows(walk, grpRs, msgRs);
    AddGroupTree(ID, Level, nds, walk);
}

void CopyGroupHierarchy(studio::StudioAddInHost& host, forms::StatusBar& sb) {
    CHNds& buffer = HierarchyBuffer();
    // Emptied before anything can fail, so an error never leaves the previous copy's entries
    // behind.
    buffer.Clear();
    std::int32_t none = 0, alsoNone = 0, noAlarms = 0;
    ShowFuncStatus(sb, "", none, alsoNone, noAlarms, kFuncStatusReset);
    ADOAlarmDesigner& env = Env();
    // The group and message tables are not read whole: only the subtree's rows are.
    hierarchy::CloseIfOpen(env.rsALAGrp());
    hierarchy::CloseIfOpen(env.rsALAMsg());
    const std::string name = core::CStr(host.GetNodeProperty(CurrentNodeKey(), studio::StudioAddInHost::PropText));
    // The reference is used until the walk ends, so nothing else may be added to the buffer
    // meanwhile.
    CHNd& root = buffer.Add(name, KeyToID(CurrentNodeKey()), 0, true, 0);
    // The walk counts only what lies below the root, so the root is counted here: with 2 groups
    // and 3 messages below it, the status shows 3 groups and 3 messages.
    std::int32_t oneGroup = 1, noMessages = 0;
    ShowFuncStatus(sb, "", oneGroup, noMessages, noAlarms, kFuncStatusAdd);
    hierarchy::SubtreeRows rows = hierarchy::ReadSubtree(env.Alarme(), root.ID);
    CollectGroupTree(root.ID, 1, root.ndsToAdd, *rows.groups, *rows.messages, &sb);
    rows.groups->Close();
    rows.messages->Close();
}

void CopySelectedMessages(grid::DataGrid& tdb, forms::StatusBar& sb) {
    CHNds& buffer = HierarchyBuffer();
    buffer.Clear();
    std::int32_t none = 0, alsoNone = 0, noAlarms = 0;
    ShowFuncStatus(sb, "", none, alsoNone, noAlarms, kFuncStatusReset);
    ADOAlarmDesigner& env = Env();
    hierarchy::CloseIfOpen(env.rsALAGrp());
    hierarchy::CloseIfOpen(env.rsALAMsg());
    // Moving to each selected row happens on a clone, so the current row of the message table
    // stays put; a bookmark is valid in the clone as well.
    std::shared_ptr<data::Recordset> clone = env.rstabAlaMsg().Clone();
    // Closes the clone on every way out, also when a row fails to read. It is declared after the
    // clone pointer and so is destroyed before it.
    struct CloseClone {
        data::Recordset& rs;
        ~CloseClone() { CloseRecordset(rs, false); }
    } closeClone{*clone};
    const grid::BookmarkList& selected = tdb.SelBookmarks();
    for (int i = 0; i < selected.Count(); ++i) {
        clone->SetBookmark(selected.Item(i));
        const std::int32_t id = core::CLng(clone->Fields("ID").Value());
        if (id == 0) continue;
        // Selected messages go straight to the top level, with no group above them.
        buffer.Add(core::CStr(clone->Fields("Name").Value()), id, 1, false, 0);
        CountCopied(&sb, 0, 1);
    }
}

}  // namespace pnalarm
