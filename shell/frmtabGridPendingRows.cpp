// What a grid's unwritten row did beyond its own fields, undone when the row is dropped.
#include <memory>
#include <string>

#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/MDblName.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "data/Field.h"
#include "data/Recordset.h"
#include "data/Types.h"
#include "foundation/MWindow.h"
#include "grid/DataGrid.h"
#include "shell/ClassTextNames.h"
#include "shell/MSurfingGrid.h"
#include "shell/WriteFailureText.h"
#include "shell/frmtabGrid.h"

namespace pnalarm {

namespace {

std::string AsText(const core::Variant& v) { return v.IsNull() || v.IsEmpty() ? std::string() : core::CStr(v); }

// The name set of kind holds the names of the rows of rs as they are stored: a clone shares the
// rows but not the current row's pending edit, and leaves rs where it stands.
void NamesOfStoredRows(data::Recordset& rs, const char* kind) {
    if (rs.State() != data::adStateOpen) return;
    std::shared_ptr<data::Recordset> c = rs.Clone();
    InitNameList(*c, kind);
    core::Try([&] { c->Close(); });
}

bool RenamePending(data::Recordset& rs) {
    return rs.State() == data::adStateOpen && rs.EditMode() != data::adEditNone &&
           AsText(rs.Fields("Name").Value()) != AsText(rs.Fields("Name").UnderlyingValue());
}

}  // namespace

void frmtabGrid::UndoPendingRename(grid::DataGrid& tdb) {
    ADOAlarmDesigner* env = AlarmDataEnv().get();
    if (!env) return;
    if (&tdb == &tdbM) {
        NamesOfStoredRows(env->rstabAlaMsg(), "Msg");
    } else if (&tdb == &tdbK) {
        data::Recordset& cls = env->rsALAMsgCls();
        if (!RenamePending(cls)) return;
        if (m_classTexts) m_classTexts->GiveBack(*env);
        NamesOfStoredRows(cls, "Cls");
        FillClassValueItems(tdbM);
    }
}

FailureSubject frmtabGrid::PendingRowSubject(grid::DataGrid& tdb) {
    ADOAlarmDesigner* env = AlarmDataEnv().get();
    std::string name;
    const bool messages = &tdb == &tdbM;
    if (env)
        core::Try([&] {
            data::Recordset& rs = messages ? env->rstabAlaMsg() : env->rsALAMsgCls();
            name = AsText(rs.Fields("Name").UnderlyingValue());
        });
    return messages ? MessageSubject(name) : ClassSubject(name);
}

void frmtabGrid::tdbK_Error(int DataError, int& Response) {
    // The grid keeps the entry for another try or for Esc.
    Response = 0;
    EditorMsgBox(WriteFailureText(PendingRowSubject(tdbK), DataError), 0, "", "", 0);
}

}  // namespace pnalarm
