// The hierarchy operations of the delete: groups with their subtrees, or the selected messages.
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
#include "core/Text.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "data/Types.h"
#include "forms/StatusBar.h"
#include "foundation/MResources.h"
#include "foundation/MWindow.h"
#include "grid/DataGrid.h"
#include "studio/host/StudioAddInHost.h"

namespace pnalarm {

namespace {

constexpr long kOkCancelDefaultCancel = 257;
constexpr long kAnswerCancel = 2;

ADOAlarmDesigner& Env() {
    ADOAlarmDesigner* env = AlarmDataEnv().get();
    if (!env) throw core::Error(core::err::ObjectRequired, "The project database is not open");
    return *env;
}

void RequireDeleteValues(const DeleteMessageValues& deleteValues) {
    if (!deleteValues)
        throw core::Error(core::err::InvalidProcedureCall,
                          "A delete needs the free-parameter manager to delete the messages' values");
}

void CountDeleted(forms::StatusBar& sb, std::int32_t groups, std::int32_t messages) {
    std::int32_t valueAlarms = 0;
    ShowFuncStatus(sb, "Delete", groups, messages, valueAlarms, kFuncStatusAdd);
}

void ResetCounters(forms::StatusBar& sb) {
    std::int32_t g = 0, m = 0, v = 0;
    ShowFuncStatus(sb, "", g, m, v, kFuncStatusReset);
}

// True when the user goes on; the prompt shows the collected counts.
bool Confirmed(forms::StatusBar& sb, std::int32_t textId) {
    std::int32_t groups = 0, messages = 0, valueAlarms = 0;
    ShowFuncStatus(sb, "", groups, messages, valueAlarms, kFuncStatusRead);
    std::string text = GetResourceText(textId);
    text = core::Replace(text, "<gr>", std::to_string(groups));
    text = core::Replace(text, "<mg>", std::to_string(messages));
    return EditorMsgBox(text, kOkCancelDefaultCancel, "", "", 0) != kAnswerCancel;
}

// The views read the database again and the grid takes the message view's rows. The group, message
// and text-group recordsets are closed; the texts follow the rows that went, nothing more is read.
void Resettle(ADOAlarmDesigner& env, grid::DataGrid& tdb, const std::vector<core::Variant>& deletedTexts) {
    env.TextsChanged(deletedTexts);
    hierarchy::CloseIfOpen(env.rsALAGrp());
    hierarchy::CloseIfOpen(env.rsALAMsg());
    hierarchy::CloseIfOpen(env.rsALAMsgTxtGrp());
    RequeryMessageTable();
    tdb.ReBind();
}

// The IDs of the buffer's groups and messages, parent first, each once.
struct DeleteList {
    std::vector<std::int32_t> groups;
    std::vector<std::int32_t> messages;
    std::unordered_set<std::int32_t> seenGroups, seenMessages;
};

void Gather(const CHNds& nds, DeleteList& list) {
    for (const CHNd& e : nds) {
        if (e.NodeType == 0 && list.seenGroups.insert(e.ID).second) list.groups.push_back(e.ID);
        if (e.NodeType == 1 && list.seenMessages.insert(e.ID).second) list.messages.push_back(e.ID);
        Gather(e.ndsToAdd, list);
    }
}

// The TextIDs of the rows with these IDs; every row must still be there.
std::vector<core::Variant> TextsOf(data::Connection& cnn, const char* table, const char* what,
                                   const std::vector<core::Variant>& ids, const std::string& marks) {
    auto rs = hierarchy::Read(cnn, std::string("SELECT ID, TextID FROM ") + table + " WHERE ID IN (" + marks + ")", ids);
    std::vector<core::Variant> texts;
    std::unordered_set<std::int32_t> found;
    for (; !rs->EOF(); rs->MoveNext()) {
        found.insert(core::CLng(rs->Fields(0L).Value()));
        const core::Variant text = rs->Fields(1L).Value();
        // A row without a text has nothing to take with it.
        if (!text.IsNull() && !text.IsEmpty()) texts.push_back(text);
    }
    rs->Close();
    for (const core::Variant& id : ids)
        if (!found.count(core::CLng(id)))
            throw core::Error(data::dataerr::BofOrEof, "The " + std::string(what) + " " + std::to_string(core::CLng(id)) +
                                                           " to delete no longer exists");
    return texts;
}

void DeleteTexts(data::Connection& cnn, const std::vector<core::Variant>& texts, std::vector<core::Variant>& deleted) {
    std::vector<std::int32_t> ids;
    for (const core::Variant& t : texts) ids.push_back(core::CLng(t));
    hierarchy::ForEachChunk(ids, [&](const std::vector<core::Variant>& slice, const std::string& marks) {
        hierarchy::Run(cnn, "DELETE FROM TidxTexts WHERE ID IN (" + marks + ")", slice);
    });
    deleted.insert(deleted.end(), texts.begin(), texts.end());
}

void DeleteRows(data::Connection& cnn, const char* table, const std::vector<core::Variant>& ids, const std::string& marks) {
    const long changed = hierarchy::Run(cnn, std::string("DELETE FROM ") + table + " WHERE ID IN (" + marks + ")", ids);
    if (changed != static_cast<long>(ids.size()))
        throw core::Error(data::dataerr::RowNotFound, "Row cannot be located for deleting; it was deleted meanwhile.");
}

// Deletes the buffer's rows in one transaction. On failure the database keeps every row, the
// recordsets and the grid show it again, the counters claim nothing, the pointer is the default
// again, and the error goes on.
void DeleteBufferedRows(grid::DataGrid& tdb, forms::StatusBar& sb, const DeleteMessageValues& deleteValues) {
    ADOAlarmDesigner& env = Env();
    data::Connection& cnn = env.Alarme();
    std::vector<core::Variant> deletedTexts;
    cnn.BeginTrans();
    try {
        for (data::Recordset* rs : {&env.rsALAGrp(), &env.rsALAMsg(), &env.rsALAMsgTxtGrp()}) hierarchy::CloseIfOpen(*rs);
        deletedTexts = DeleteNodes(HierarchyBuffer(), KeyToID(CurrentNodeKey()), 1, sb, deleteValues);
        cnn.CommitTrans();
    } catch (...) {
        core::Try([&] { cnn.RollbackTrans(); });
        for (data::Recordset* rs : {&env.rsALAGrp(), &env.rsALAMsg(), &env.rsALAMsgTxtGrp()}) {
            core::Try([&] { CloseRecordset(*rs, false); });
            core::Try([&] { rs->SetFilter(core::Variant(std::string())); });
        }
        core::Try([&] { RequeryMessageTable(); });
        core::Try([&] { tdb.ReBind(); });
        core::Try([&] { ResetCounters(sb); });
        ResetMousePointer();
        throw;
    }
    Resettle(env, tdb, deletedTexts);
}

}  // namespace

std::vector<core::Variant> DeleteNodes(CHNds& nds, std::int32_t ParentID, long Level, forms::StatusBar& sb,
                                       const DeleteMessageValues& deleteValues) {
    (void)ParentID;
    (void)Level;
    RequireDeleteValues(deleteValues);
    std::vector<core::Variant> deletedTexts;
    DeleteList list;
    Gather(nds, list);
    if (list.groups.empty() && list.messages.empty()) return deletedTexts;
    data::Connection& cnn = Env().Alarme();
    // Groups first, parent first: each takes its text group (when it has exactly one) and its
    // runtime-name text with it.
    hierarchy::ForEachChunk(list.groups, [&](const std::vector<core::Variant>& ids, const std::string& marks) {
        const std::vector<core::Variant> texts = TextsOf(cnn, "TalaGroups", "group", ids, marks);
        hierarchy::Run(cnn,
                       "DELETE FROM TidxGroups WHERE ID IN (SELECT MIN(ID) FROM TidxGroups WHERE Type = -1 AND "
                       "Parameter IN (" + marks + ") GROUP BY Parameter HAVING COUNT(*) = 1)",
                       ids);
        DeleteRows(cnn, "TalaGroups", ids, marks);
        DeleteTexts(cnn, texts, deletedTexts);
        for (std::size_t i = 0; i < ids.size(); ++i) CountDeleted(sb, 1, 0);
    });
    // Then the messages with their texts and free-parameter values.
    hierarchy::ForEachChunk(list.messages, [&](const std::vector<core::Variant>& ids, const std::string& marks) {
        const std::vector<core::Variant> texts = TextsOf(cnn, "TalaMessages", "message", ids, marks);
        DeleteRows(cnn, "TalaMessages", ids, marks);
        DeleteTexts(cnn, texts, deletedTexts);
        for (const core::Variant& id : ids) {
            deleteValues(core::CLng(id));
            CountDeleted(sb, 0, 1);
        }
    });
    return deletedTexts;
}

bool DeleteGroupHierarchy(const std::string&, grid::DataGrid& tdb, forms::StatusBar& sb,
                          studio::StudioAddInHost& host, const DeleteMessageValues& deleteValues, bool ask) {
    RequireDeleteValues(deleteValues);
    CopyGroupHierarchy(host, sb);
    if (ask && !Confirmed(sb, 287)) return false;
    ResetCounters(sb);
    tdb.Close();
    DeleteBufferedRows(tdb, sb, deleteValues);
    Env().rsALAMsgTxtGrp().SetFilter(core::Variant(std::string()));
    // The studio removes each node with its children.
    for (CHNd& e : HierarchyBuffer())
        if (e.NodeType == 0) host.RemoveNode(GroupKey(e.ID));
    return true;
}

bool DeleteSelectedMessages(grid::DataGrid& tdb, forms::StatusBar& sb, const DeleteMessageValues& deleteValues,
                            bool ask) {
    RequireDeleteValues(deleteValues);
    CopySelectedMessages(tdb, sb);
    if (ask && !Confirmed(sb, 288)) return false;
    ResetCounters(sb);
    tdb.SetEditActive(false);
    tdb.Update();
    tdb.Close(false);
    DeleteBufferedRows(tdb, sb, deleteValues);
    return true;
}

}  // namespace pnalarm
