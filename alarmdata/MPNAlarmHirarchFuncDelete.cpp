// The hierarchy operations of the delete: groups with their subtrees, or the selected messages.
#include <optional>

#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/CHNd.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/MPNAlarmHirarchFunc.h"
#include "alarmdata/MSurfingTree.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"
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

// The views read the database again and the grid takes the message view's rows. The group and
// message recordsets are closed without re-reading them first: nobody would see the rows.
void Resettle(ADOAlarmDesigner& env, grid::DataGrid& tdb) {
    data::Recordset& txt = env.rsALAMsgTxt();
    if (txt.State() == data::adStateOpen) {
        txt.SetFilter(core::Variant(std::string()));
        txt.Requery();
    }
    env.rsALAGrp().Close();
    env.rsALAMsg().Close();
    env.rsALAMsgTxtGrp().Close();
    RequeryMessageTable();
    tdb.ReBind();
}

// Deletes the buffer's rows in one transaction. On failure the database keeps every row, the
// recordsets and the grid show it again, the counters claim nothing, the pointer is the default
// again, and the error goes on.
void DeleteBufferedRows(grid::DataGrid& tdb, forms::StatusBar& sb, const DeleteMessageValues& deleteValues) {
    ADOAlarmDesigner& env = Env();
    data::Connection& cnn = env.Alarme();
    cnn.BeginTrans();
    try {
        env.Run("ALAGrp");
        env.Run("ALAMsg");
        env.Run("ALAMsgTxtGrp");
        // The designer finds each row's text in rsALAMsgTxt: it must hold the texts as they are now.
        data::Recordset& txt = env.rsALAMsgTxt();
        if (txt.State() == data::adStateOpen) {
            txt.SetFilter(core::Variant(std::string()));
            txt.Requery();
        }
        DeleteNodes(HierarchyBuffer(), KeyToID(CurrentNodeKey()), 1, env.rsALAGrp(), env.rsALAMsg(), sb, deleteValues);
        cnn.CommitTrans();
    } catch (...) {
        core::Try([&] { cnn.RollbackTrans(); });
        for (data::Recordset* rs : {&env.rsALAGrp(), &env.rsALAMsg(), &env.rsALAMsgTxtGrp(), &env.rsALAMsgTxt()}) {
            core::Try([&] { CloseRecordset(*rs, false); });
            core::Try([&] { rs->SetFilter(core::Variant(std::string())); });
        }
        core::Try([&] { RequeryMessageTable(); });
        core::Try([&] { tdb.ReBind(); });
        core::Try([&] { ResetCounters(sb); });
        ResetMousePointer();
        throw;
    }
    Resettle(env, tdb);
}

}  // namespace

void DeleteNodes(CHNds& nds, std::int32_t ParentID, long Level, data::Recordset& grpRs, data::Recordset& msgRs,
                 forms::StatusBar& sb, const DeleteMessageValues& deleteValues) {
    (void)ParentID;
    RequireDeleteValues(deleteValues);
    if (nds.Count() == 0) return;
    ADOAlarmDesigner& env = Env();
    data::Recordset& textGroups = env.rsALAMsgTxtGrp();
    // Read once for the whole delete, not once per group.
    if (textGroups.State() != data::adStateOpen) env.Run("ALAMsgTxtGrp");
    for (CHNd& e : nds) {
        if (e.NodeType == 0) {
            grpRs.SetFilter(core::Variant("ID = " + std::to_string(e.ID)));
            const std::string groupID = std::to_string(core::CLng(grpRs.Fields("ID").Value()));
            textGroups.SetFilter(core::Variant("Parameter= " + groupID + " AND Type = -1"));
            if (textGroups.RecordCount() == 1) textGroups.Delete();
            grpRs.Delete();  // its text goes with it, or the delete fails
            CountDeleted(sb, 1, 0);
        } else if (e.NodeType == 1) {
            msgRs.SetFilter(core::Variant("ID = " + std::to_string(e.ID)));
            msgRs.Delete();
            deleteValues(e.ID);
            CountDeleted(sb, 0, 1);
        }
        DeleteNodes(e.ndsToAdd, e.ID, Level + 1, grpRs, msgRs, sb, deleteValues);
    }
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
