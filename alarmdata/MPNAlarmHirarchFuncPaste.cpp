// The hierarchy operations of the paste: new groups and messages from the hierarchy buffer.
#include <memory>
#include <string>
#include <vector>

#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/CHNd.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/MDblName.h"
#include "alarmdata/MPNAlarmHirarchFunc.h"
#include "alarmdata/MSurfingTree.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "data/Recordset.h"
#include "data/Types.h"
#include "forms/StatusBar.h"
#include "grid/DataGrid.h"
#include "studio/host/StudioAddInHost.h"

namespace pnalarm {

namespace {

// Turns the buffer's entries into new groups and messages within one transaction. PasteHierarchy
// opens the tables, takes clones to read the sources from and hands the buffer to PasteNodes,
// which pastes entry by entry; a pasted group calls PasteNodes again for its children with its new
// ID as their parent. Each new row is added under a placeholder name, renamed, and its ID read
// back, because the text rows and the children refer to it. Group entries in the buffer are
// overwritten on the way, so their old names and IDs are saved first and put back on failure.
ADOAlarmDesigner& Env() {
    ADOAlarmDesigner* env = AlarmDataEnv().get();
    if (!env) throw core::Error(core::err::ObjectRequired, "The project database is not open");
    return *env;
}

// Column names for AddNew; they pair by position with the list given to Values, so both must have
// the same order and length.
core::Variant Names(std::initializer_list<const char*> names) {
    std::vector<core::Variant> v;
    for (const char* n : names) v.emplace_back(std::string(n));
    return core::Variant(core::Array::FromList(v));
}

core::Variant Values(std::vector<core::Variant> values) { return core::Variant(core::Array::FromList(values)); }

core::Variant Criterion(const std::string& text) { return core::Variant(text); }
core::Variant NoFilter() { return core::Variant(std::string()); }

void CountPasted(forms::StatusBar& sb, std::int32_t groups, std::int32_t messages) {
    std::int32_t valueAlarms = 0;
    ShowFuncStatus(sb, "Paste", groups, messages, valueAlarms, kFuncStatusAdd);
}

void ResetCounters(forms::StatusBar& sb) {
    std::int32_t g = 0, m = 0, v = 0;
    ShowFuncStatus(sb, "", g, m, v, kFuncStatusReset);
}

// A row named with the placeholder would be taken for a leftover and removed at the next start.
void RequireName(const std::string& name, const char* what) {
    if (name == kPlaceholderName)
        throw core::Error(core::err::InvalidProcedureCall,
                          "The " + std::string(what) + " cannot be pasted under the reserved name '" + name + "'");
}

// The values of the one row of rs that has ID, read before anything is written: clones share their
// rows with the recordset that receives the new ones.
std::vector<core::Variant> SourceRow(data::Recordset& rs, std::int32_t id, const char* what) {
    rs.SetFilter(Criterion("ID = " + std::to_string(id)));
    if (rs.EOF())
        throw core::Error(data::dataerr::BofOrEof,
                          "The " + std::string(what) + " " + std::to_string(id) + " to paste no longer exists");
    std::vector<core::Variant> values;
    const long n = rs.FieldCount();
    // Values are kept by field position. The callers use the same positions on the receiving
    // recordset, which works because a clone has the same columns.
    for (long i = 0; i < n; ++i) values.push_back(rs.Fields(i).Value());
    return values;
}

// The recordsets a paste writes its texts to, each opened when it is closed and left open.
struct PasteTarget {
    data::Recordset& textGroups;  // rsALAMsgTxtGrp, every row
    data::Recordset& texts;       // rsALAMsgTxt, every row
};

PasteTarget Target() {
    ADOAlarmDesigner& env = Env();
    // Called for every pasted row, but only the first call can find the recordsets closed, so the
    // tables are not read again per row.
    if (env.rsALAMsgTxtGrp().State() != data::adStateOpen) env.Run("ALAMsgTxtGrp");
    data::Recordset& texts = env.rsALAMsgTxt();
    if (texts.State() != data::adStateOpen) OpenAndMoveLast(texts);
    return PasteTarget{env.rsALAMsgTxtGrp(), texts};
}

// The ID of the single row matching criterion, else 0.
std::int32_t SingleTextGroup(data::Recordset& textGroups, const std::string& criterion) {
    textGroups.SetFilter(Criterion(criterion));
    // No match and several matches both give 0; an ambiguous text group is never picked. The
    // filter is removed afterwards so that later steps see every row.
    const std::int32_t id = textGroups.RecordCount() == 1 ? core::CLng(textGroups.Fields("ID").Value()) : 0;
    textGroups.SetFilter(NoFilter());
    return id;
}

// Where a new group's text group hangs: below the text group of the parent group, or, for a
// top-level group and a parent without one, below the root of the alarm texts (Type -11).
std::int32_t ParentTextGroupOfGroup(data::Recordset& textGroups, std::int32_t parentID) {
    // For parent 7 the row with Parameter 7 and Type -1 is wanted; if there is not exactly one,
    // the search falls through to the root. ParentID 0 goes straight to the root.
    if (parentID != 0) {
        const std::int32_t own =
            SingleTextGroup(textGroups, "Parameter= " + std::to_string(parentID) + " AND Type = -1");
        if (own != 0) return own;
    }
    return SingleTextGroup(textGroups, "Parameter= 0 AND Type = -11");
}

// Adds a text row below textGroup and leaves texts on it; its name is written with its columns.
std::int32_t AddTextRow(data::Recordset& texts, std::int32_t textGroup) {
    // A filter left by an earlier step could hide the new row, which has to stay current for
    // reading its ID here and for FillTextRow.
    texts.SetFilter(NoFilter());
    texts.AddNew(Names({"ParentID", "Name"}),
                 Values({core::Variant(textGroup), core::Variant(std::string(kPlaceholderName))}));
    RenameNewRecord(texts, kPlaceholderName, " ");
    return core::CLng(texts.Fields("ID").Value());
}

// Fills the new text row (current in texts) from the source text sourceTextID. Without a source
// row the new row keeps empty texts when optional, else the paste fails.
void FillTextRow(const PasteTarget& t, const core::Variant& sourceTextID, const std::string& name, bool copyIdxPID,
                 bool optional, std::int32_t ownerID) {
    // Stays empty in two cases, when the source has no text ID and when no row has that ID; the
    // check below treats both alike.
    std::vector<core::Variant> source;
    const bool hasID = !sourceTextID.IsNull() && !sourceTextID.IsEmpty();
    if (hasID) {
        // A clone shares the rows in memory: nothing is read from the database here.
        std::shared_ptr<data::Recordset> txt = t.texts.Clone();
        txt->SetFilter(Criterion("ID = " + std::to_string(core::CLng(sourceTextID))));
        if (!txt->EOF())
            for (long j = 0; j < txt->FieldCount(); ++j) source.push_back(txt->Fields(j).Value());
        CloseRecordset(*txt, false);
    }
    if (source.empty() && !optional)
        throw core::Error(data::dataerr::BofOrEof, "The runtime-name text of the group " + std::to_string(ownerID) +
                                                       " to paste was not found");
    const long n = t.texts.FieldCount();
    for (long j = 0; j < n; ++j) {
        const std::string column = t.texts.Fields(j).Name();
        if (column == "Name") {
            t.texts.Fields(j).SetValue(core::Variant(name));
        } else if (column == "ID" || column == "ParentID" || (column == "IdxPID" && !copyIdxPID)) {
            // These columns tie the row to its own place, so the new row keeps its own. IdxPID is
            // taken over for groups only, as PasteMessage passes false.
            continue;
        } else if (!source.empty()) {
            // Without a source these columns are left untouched, so only the name is written.
            t.texts.Fields(j).SetValue(source[static_cast<std::size_t>(j)]);
        }
    }
    t.texts.Update();
}

void PasteGroup(CHNd& e, std::int32_t ParentID, long Level, data::Recordset& grpClone, data::Recordset& grpRs,
                data::Recordset& msgClone, data::Recordset& msgRs, forms::StatusBar& sb,
                const CopyMessageValues& copyValues) {
    // The source must be read while e.ID is still the old ID; it is overwritten further down.
    const std::vector<core::Variant> source = SourceRow(grpClone, e.ID, "group");
    const std::string sourceName = core::CStr(source[static_cast<std::size_t>(grpClone.FieldIndex("Name"))]);
    // Only the top level can clash with names already in the target. Deeper groups land in a group
    // that is itself new, so they keep their names.
    const std::string name = Level == 1 ? MakeCopyName(sourceName, "Grp") : sourceName;
    RequireName(name, "group");

    grpRs.AddNew(Names({"ParentID", "Name"}),
                 Values({core::Variant(ParentID), core::Variant(std::string(kPlaceholderName))}));
    RenameNewRecord(grpRs, kPlaceholderName, name);
    const std::int32_t newID = core::CLng(grpRs.Fields("ID").Value());

    const PasteTarget t = Target();
    const std::int32_t parentTextGroup = ParentTextGroupOfGroup(t.textGroups, ParentID);
    // Parameter with the new group's ID and Type -1 is the link by which the text group is found
    // again, by the paste for child groups and messages and by the delete. It must exist before
    // the children are pasted.
    t.textGroups.AddNew(Names({"ParentID", "Name", "Type", "Delete", "Rename", "Parameter"}),
                        Values({core::Variant(parentTextGroup), core::Variant(std::string(kPlaceholderName)),
                                core::Variant(-1), core::Variant(false), core::Variant(false), core::Variant(newID)}));
    RenameNewRecord(t.textGroups, kPlaceholderName, name);
    const std::int32_t textGroup = core::CLng(t.textGroups.Fields("ID").Value());
    const std::int32_t textID = AddTextRow(t.texts, textGroup);

    // The new row is still current in grpRs, since the text steps above moved only the other
    // recordsets.
    const long n = grpRs.FieldCount();
    for (long i = 0; i < n; ++i) {
        const std::string field = grpRs.Fields(i).Name();
        if (field == "Name" || field == "ID" || field == "ParentID") continue;
        // The source's TextID must not be copied, or both groups would share one text row and
        // deleting one would affect the other. The new row gets its own text, named for example
        // "grpPump" for group "Pump"; a missing source text fails the whole paste.
        if (field == "TextID") {
            grpRs.Fields(i).SetValue(core::Variant(textID));
            FillTextRow(t, source[static_cast<std::size_t>(i)], "grp" + name, true, false, e.ID);
        } else {
            grpRs.Fields(i).SetValue(source[static_cast<std::size_t>(i)]);
        }
    }
    // The row is finished before the recursion, which adds further rows through the same
    // recordset.
    grpRs.Update();
    CountPasted(sb, 1, 0);
    e.Name = name;
    // If group 12 with child 13 is pasted as 40, this entry now says 40 and the child is pasted
    // with ParentID 40, below the text group just added. AddTreeNodes later builds the node keys
    // from these new IDs.
    e.ID = newID;
    // The recursion follows the buffer and not the table, so pasting a group below itself still
    // ends.
    PasteNodes(e.ndsToAdd, newID, Level + 1, grpClone, grpRs, msgClone, msgRs, sb, copyValues);
}

// The entry is const: unlike a group entry it keeps the source ID, so a second paste copies the
// original message again.
void PasteMessage(const CHNd& e, std::int32_t ParentID, long Level, data::Recordset& msgClone, data::Recordset& msgRs,
                  forms::StatusBar& sb, const CopyMessageValues& copyValues) {
    const std::vector<core::Variant> source = SourceRow(msgClone, e.ID, "message");
    const std::string sourceName = core::CStr(source[static_cast<std::size_t>(msgClone.FieldIndex("Name"))]);
    std::string name = sourceName;
    if (Level == 1) {
        // The first pasted name is taken before the second is made.
        name = MakeCopyName(sourceName, "Msg");
        // With two entries named "A" and no "A" in the target, the first stays "A" and the second
        // becomes "KopieVonA"; without this line both would be "A".
        AddName(name, "Msg");
    }
    RequireName(name, "message");

    msgRs.AddNew(Names({"ParentID", "Name"}),
                 Values({core::Variant(ParentID), core::Variant(std::string(kPlaceholderName))}));
    RenameNewRecord(msgRs, kPlaceholderName, name);
    const std::int32_t newID = core::CLng(msgRs.Fields("ID").Value());

    const PasteTarget t = Target();
    // For a message below a group pasted in the same run, this finds the text group that
    // PasteGroup has just added.
    const std::int32_t textGroup =
        SingleTextGroup(t.textGroups, "Parameter= " + std::to_string(ParentID) + " AND Type = -1");
    const std::int32_t textID = AddTextRow(t.texts, textGroup);

    const long n = msgRs.FieldCount();
    for (long i = 0; i < n; ++i) {
        const std::string field = msgRs.Fields(i).Name();
        if (field == "Name" || field == "ID" || field == "ParentID") continue;
        // As with groups, the new message points to its own text row instead of the source's.
        // IdxPID is not taken over.
        if (field == "TextID") {
            msgRs.Fields(i).SetValue(core::Variant(textID));
            // A message without a text row of its own gets an empty one.
            FillTextRow(t, source[static_cast<std::size_t>(i)], name, false, true, e.ID);
        } else {
            msgRs.Fields(i).SetValue(source[static_cast<std::size_t>(i)]);
        }
    }
    msgRs.Update();
    // Runs after the update, so the new message's row is complete. An error raised here leaves
    // through PasteHierarchy, which rolls everything back.
    copyValues(e.ID, newID);
    CountPasted(sb, 0, 1);
}

// The group entries' names and IDs, to put back when a paste fails.
struct SavedEntry {
    // Points into the buffer itself; this holds because a paste changes entries but neither adds
    // nor removes any.
    CHNd* entry;
    std::string name;
    std::int32_t id;
};
void SaveGroupEntries(CHNds& nds, std::vector<SavedEntry>& out) {
    for (CHNd& e : nds) {
        // Message entries need no saving, since PasteMessage does not change them.
        if (e.NodeType == 0) out.push_back({&e, e.Name, e.ID});
        SaveGroupEntries(e.ndsToAdd, out);
    }
}

std::shared_ptr<data::Recordset> OpenAllRows(ADOAlarmDesigner& env, const char* command) {
    data::Recordset& rs = env.Run(command);
    rs.SetFilter(NoFilter());
    // Moving in an empty recordset would raise an error, hence the count first.
    if (rs.RecordCount() > 0) rs.MoveLast();
    return rs.Clone();
}

// The top-level names are made unique against the target's children and messages.
void InitTargetNames(data::Recordset& grpClone, data::Recordset& msgClone, std::int32_t target) {
    // The clones are narrowed to the target only while the names are read. The filter must go
    // again, because the sources usually lie in other groups.
    const std::string criterion = "ParentID = " + std::to_string(target);
    grpClone.SetFilter(Criterion(criterion));
    InitNameList(grpClone, "Grp");
    grpClone.SetFilter(NoFilter());
    msgClone.SetFilter(Criterion(criterion));
    InitNameList(msgClone, "Msg");
    msgClone.SetFilter(NoFilter());
}

void AddTreeNodes(studio::StudioAddInHost& host) {
    const NodeFlags& f = kFlagsGroup;
    const std::string image(kImageGroup);
    // Relies on the names and IDs that PasteGroup wrote into the entries, so it must run after the
    // paste.
    for (const CHNd& e : HierarchyBuffer()) {
        if (e.NodeType != 0) continue;
        host.AddNode(CurrentNodeKey(), e.Name, GroupKey(e.ID), "", image, f.flag1, f.flag2, f.flag3, f.flag4);
        // Deeper groups get their nodes when their parent is expanded.
        for (const CHNd& c : e.ndsToAdd)
            if (c.NodeType == 0)
                host.AddNode(GroupKey(e.ID), c.Name, GroupKey(c.ID), "", image, f.flag1, f.flag2, f.flag3, f.flag4);
    }
}

}  // namespace

void PasteNodes(CHNds& nds, std::int32_t ParentID, long Level, data::Recordset& grpClone, data::Recordset& grpRs,
                data::Recordset& msgClone, data::Recordset& msgRs, forms::StatusBar& sb,
                const CopyMessageValues& copyValues) {
    // Checked before the empty test, so a missing function is reported even when there is nothing
    // to paste.
    if (!copyValues)
        throw core::Error(core::err::InvalidProcedureCall,
                          "A paste needs the free-parameter manager to copy the messages' values");
    if (nds.Count() == 0) return;
    for (CHNd& e : nds) {
        if (e.NodeType == 0) {
            PasteGroup(e, ParentID, Level, grpClone, grpRs, msgClone, msgRs, sb, copyValues);
        } else if (e.NodeType == 1) {
            // The group root holds no messages.
            if (ParentID == 0) continue;
            PasteMessage(e, ParentID, Level, msgClone, msgRs, sb, copyValues);
        }
    }
}

void PasteHierarchy(grid::DataGrid& tdb, forms::StatusBar& sb, studio::StudioAddInHost& host,
                    const CopyMessageValues& copyValues) {
    // Checked before the transaction starts, so there is nothing to undo.
    if (!copyValues)
        throw core::Error(core::err::InvalidProcedureCall,
                          "A paste needs the free-parameter manager to copy the messages' values");
    ResetCounters(sb);
    ADOAlarmDesigner& env = Env();
    const std::int32_t target = KeyToID(CurrentNodeKey());
    std::vector<SavedEntry> saved;
    // Must come before PasteNodes, which overwrites these entries.
    SaveGroupEntries(HierarchyBuffer(), saved);

    data::Connection& cnn = env.Alarme();
    // Declared outside the try block so that the handler can close them; they are null when
    // opening failed.
    std::shared_ptr<data::Recordset> grpClone, msgClone;
    cnn.BeginTrans();
    try {
        grpClone = OpenAllRows(env, "ALAGrp");
        msgClone = OpenAllRows(env, "ALAMsg");
        env.Run("ALAMsgTxtGrp");
        // The source texts are read as they are now.
        data::Recordset& texts = env.rsALAMsgTxt();
        // When closed, it is left to Target, which opens it with current rows at the first pasted
        // entry.
        if (texts.State() == data::adStateOpen) {
            texts.SetFilter(NoFilter());
            texts.Requery();
        }
        // The name sets must be filled before PasteNodes, since MakeCopyName picks the top-level
        // names from them.
        InitTargetNames(*grpClone, *msgClone, target);
        PasteNodes(HierarchyBuffer(), target, 1, *grpClone, env.rsALAGrp(), *msgClone, env.rsALAMsg(), sb,
                   copyValues);
        CloseRecordset(*grpClone, false);
        CloseRecordset(*msgClone, false);
        env.rsALAGrp().Close();
        env.rsALAMsg().Close();
        env.rsALAMsgTxtGrp().Close();
        // Still inside the try block, so a failing commit is handled like a failing paste.
        cnn.CommitTrans();
    } catch (...) {
        // Each cleanup step is wrapped on its own, so that one failing does not stop the rest or
        // replace the error rethrown at the end.
        core::Try([&] { cnn.RollbackTrans(); });
        // Without this the entries would hold IDs of groups that the rollback removed, and the
        // next paste would not find its sources.
        for (const SavedEntry& s : saved) {
            s.entry->Name = s.name;
            s.entry->ID = s.id;
        }
        for (const auto& clone : {grpClone, msgClone})
            if (clone) core::Try([&] { CloseRecordset(*clone, false); });
        for (data::Recordset* rs : {&env.rsALAGrp(), &env.rsALAMsg(), &env.rsALAMsgTxtGrp()}) {
            core::Try([&] { CloseRecordset(*rs, false); });
            // A filter left from the paste would otherwise still apply when the recordset is
            // opened again.
            core::Try([&] { rs->SetFilter(NoFilter()); });
        }
        core::Try([&] {
            data::Recordset& texts = env.rsALAMsgTxt();
            // A failure while a text row is being filled can leave an edit pending; it is dropped
            // before the filter and the requery touch the recordset.
            if (texts.EditMode() != data::adEditNone) texts.CancelUpdate();
            texts.SetFilter(NoFilter());
            if (texts.State() == data::adStateOpen) texts.Requery();
        });
        core::Try([&] { RequeryMessageTable(); });
        core::Try([&] { tdb.ReBind(); });
        core::Try([&] { ResetCounters(sb); });
        ResetMousePointer();
        throw;
    }
    RequeryMessageTable();
    data::Recordset& texts = env.rsALAMsgTxt();
    if (texts.State() == data::adStateOpen) {
        texts.SetFilter(NoFilter());
        texts.Requery();
    }
    tdb.ReBind();
    // The studio tree is not part of the transaction, so nodes are added only once the rows are
    // committed.
    AddTreeNodes(host);
}

}  // namespace pnalarm
