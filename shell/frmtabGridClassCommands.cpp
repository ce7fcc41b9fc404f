// The class menu's commands: new message class, edit the current class in its dialog, delete the
// selected class with its sign texts and its text group.
#include <array>

#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/MDblName.h"
#include "alarmdata/MSurfingTree.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"
#include "data/Connection.h"
#include "data/Field.h"
#include "data/Recordset.h"
#include "dialogs/MClass.h"
#include "forms/ComboBox.h"
#include "forms/Menu.h"
#include "foundation/CInit.h"
#include "foundation/MResources.h"
#include "foundation/MWindow.h"
#include "grid/DataGrid.h"
#include "grid/Style.h"
#include "shell/MSurfingGrid.h"
#include "shell/WriteFailureText.h"
#include "shell/frmtabGrid.h"

namespace pnalarm {

namespace {

constexpr const char* kClassNames = "Cls";
constexpr const char* kColourColumns[] = {"ForeColor1", "ForeColor2", "ForeColor3", "ForeColor4",
                                          "BackColor1", "BackColor2", "BackColor3", "BackColor4"};
// Classes below this ID belong to the system and are never deleted.
constexpr std::int32_t kFirstUserClass = 3;

ADOAlarmDesigner& Env() {
    ADOAlarmDesigner* env = AlarmDataEnv().get();
    if (!env) throw core::Error(core::err::ObjectRequired, "The class commands need the open project database");
    return *env;
}

// A colour as the grid paints it: a missing colour is black.
std::int32_t ColourOf(const core::Variant& v) { return v.IsNull() || v.IsEmpty() ? 0 : core::CLng(v); }

// The hourglass for as long as a command works, however it ends.
struct Hourglass {
    Hourglass() { SetHourglass(); }
    ~Hourglass() { core::Try([] { ResetMousePointer(); }); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

// The class text group of name below the Type -10 root; none when there is no root or no group.
void DeleteClassTextGroup(ADOAlarmDesigner& env, const std::string& name) {
    data::Recordset& g = env.Run("ALAMsgTxtGrp");
    g.SetFilter(core::Variant(std::string("Type = -10")));
    if (g.RecordCount() > 0) {
        const std::int32_t root = core::CLng(g.Fields("ID").Value());
        g.SetFilter(core::Variant("Name = '" + core::Replace(name, "'", "''") + "' AND ParentID = " +
                                  std::to_string(root)));
        if (g.RecordCount() > 0) g.Delete();
    }
    g.Close();
}

}  // namespace

void frmtabGrid::mnuMeldeklasse_Click(int Index) {
    if (!MenuItem("mnuMeldeklasse", Index).Enabled()) return;
    try {
        VerifyAdds();
        switch (Index) {
            case 0: NewClassCommand(); break;
            case 1: EditClassCommand(); break;
            case 2: DeleteClassCommand(); break;
            default: break;
        }
    } catch (const core::Error& e) {
        ReportCommandFailure("mnuMeldeklasse_Click", "The message class", e, CommandDone(Index == 2 ? 4 : Index));
    }
    // The grid's sign and icon cells read this one.
    core::Try([&] {
        if (m_rsClasses && m_rsClasses->State() != data::adStateClosed) m_rsClasses->Requery();
    });
}

void frmtabGrid::NewClassCommand() {
    Hourglass busy;
    std::string name;
    NewMessageClass(tdbK, Env().rsALAMsgCls(), name);
    FillClassValueItems(tdbM);
    core::Try([&] { tdbK.SetFocus(); });
}

void frmtabGrid::EditClassCommand() {
    data::Recordset& cls = Env().rsALAMsgCls();
    const core::Variant oldName = cls.Fields("Name").Value();
    // The grid must not hold the row while the dialog writes it.
    const long lcid = EditedLanguage();
    tdbK.Close(false);
    try {
        ActivationPause pause;
        EditMessageClass(cls, lcid, this);
    } catch (const core::Error&) {
        core::Try([&] { tdbK.ReBind(); });
        throw;
    }
    const core::Variant newName = cls.Fields("Name").Value();
    if (newName.IsNull() != oldName.IsNull() || (!newName.IsNull() && core::CStr(newName) != core::CStr(oldName)))
        FillClassValueItems(tdbM);
    tdbK.ReBind();
    for (const char* col : kColourColumns) AddColourCellStyle(col);
}

void frmtabGrid::DeleteClassCommand() {
    ADOAlarmDesigner& env = Env();
    data::Recordset& cls = env.rsALAMsgCls();
    if (tdbK.SelBookmarks().Count() != 1) return;
    // The selected class is the one deleted, wherever the current row stands.
    tdbK.SetBookmark(tdbK.SelBookmarks()(0));
    const std::string name = core::CStr(cls.Fields("Name").Value());
    const std::int32_t id = core::CLng(tdbK.Columns()("ID").Value());
    if (id < kFirstUserClass) {
        EditorMsgBox(GetResourceText(281), 0, "");
        return;
    }
    bool ask = true;
    core::Try([&] { ask = core::CBool(inits().ReadAValueFromCInits("RequestOnDelete", std::string("True"))); });
    if (ask && EditorMsgBox(GetResourceText(289), 4, "") != 6) return;

    data::Recordset& msg = env.Run("ALAMsg");
    struct CloseAtEnd {
        data::Recordset& rs;
        ~CloseAtEnd() { core::Try([&] { CloseRecordset(rs, false); }); }
    } closeMessages{msg};
    msg.SetFilter(core::Variant("ClassID = " + std::to_string(id)));
    const long count = msg.RecordCount();
    if (count != 0) {
        const std::string prompt = core::Replace(GetResourceText(282), "<msg>", std::to_string(count));
        if (EditorMsgBox(prompt, 260, "") != 6) return;
    }

    Hourglass busy;
    tdbK.Close(false);
    data::Connection& cnn = env.Alarme();
    // The class row, its sign texts and its text group go together or not at all.
    cnn.BeginTrans();
    try {
        std::array<core::Variant, 4> signs;
        for (int n = 0; n < 4; ++n) signs[n] = cls.Fields("Sign" + std::to_string(n + 1)).Value();
        if (cls.EditMode() != data::adEditNone) cls.Update();
        cls.Delete();
        data::Recordset& txt = env.rsTextRow();
        // A class without a sign text has none to delete; each one is read by its ID alone.
        for (const core::Variant& sign : signs)
            if (!sign.IsNull() && !sign.IsEmpty() && env.OpenTextRow(sign)) txt.Delete();
        DeleteClassTextGroup(env, name);
        cnn.CommitTrans();
    } catch (const core::Error&) {
        core::Try([&] { cnn.RollbackTrans(); });
        core::Try([&] { CloseRecordset(env.rsALAMsgTxtGrp(), false); });
        core::Try([&] {
            if (env.rsTextRow().EditMode() != data::adEditNone) env.rsTextRow().CancelUpdate();
        });
        core::Try([&] { cls.Requery(); });
        core::Try([&] { tdbK.ReBind(); });
        throw;
    }
    core::Try([&] { RemoveName(name, kClassNames); });
    cls.Requery();
    tdbK.ReBind();
    FillClassValueItems(tdbM);
    core::Try([&] { tdbK.SetFocus(); });
}

void frmtabGrid::AddColourCellStyle(const std::string& colName) {
    grid::Column& c = tdbK.Splits(1).Columns()(colName);
    const std::int32_t v = ColourOf(c.Value());
    grid::Style style;
    style.SetBackColor(v);
    style.SetForeColor(ContrastColor(v));
    c.AddRegexCellStyle(grid::cellAllCells, style, "^" + std::to_string(v) + "$");
    tdbK.Update();
}

long frmtabGrid::EditedLanguage() const {
    const int i = cmbLanguage.ListIndex();
    if (i < 0) throw core::Error(core::err::InvalidProcedureCall, "No language is chosen in the language box");
    return cmbLanguage.ItemData(i);
}

}  // namespace pnalarm
