/*
 * Moves one message group between its database row, its runtime-name text row and the group
 * dialog, and back again. The fill walks the fields of the group row and picks a control by field
 * name; the write-back walks the same fields with the same lookups, so a new field needs a branch
 * in both directions. The two rows are tied together by dialog.TextRowID, which the fill sets and
 * the write-back and the driver read: while it is empty, no text row is written. After a failed
 * write the driver brings the name set and the recordsets back in line with the database.
 */
#include "dialogs/MGroup.h"

#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/MDBPictures.h"
#include "alarmdata/MDblName.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "data/Recordset.h"
#include "data/Types.h"
#include "dialogs/FGroup.h"
#include "dialogs/IndexTextRows.h"
#include "foundation/MResources.h"
#include "foundation/MWindow.h"

namespace pnalarm {

namespace {

constexpr const char* kGroupNames = "Grp";

// Null and empty give "", so an unset field shows as an empty box.
std::string TextOf(const core::Variant& v) { return v.IsNull() || v.IsEmpty() ? std::string() : core::CStr(v); }

// Only -1, the number a true Boolean converts to, counts as true; null and empty are sorted out
// before the conversion and count as false.
bool IsTrue(const core::Variant& v) { return !v.IsNull() && !v.IsEmpty() && core::CLng(v) == -1; }

// The leading number of a text, 0 when it has none ("12abc" gives 12).
core::Variant NumberOf(const std::string& text) { return core::Variant(core::Val(text)); }

// The text box of a plain text field, or nullptr.
forms::TextBox* TextBoxOf(FGroup& d, const std::string& field) {
    if (field == "Name") return &d.txtName;
    if (field == "VarDisabled") return &d.txtVarEnabled;
    if (field == "Comment") return &d.txtComment;
    if (field == "VarState") return &d.txtVarStatus;
    if (field == "VarAck") return &d.txtVarAck;
    if (field == "VarPriority") return &d.txtVarPriority;
    return nullptr;
}

// The text box of a number field, or nullptr.
forms::TextBox* NumberBoxOf(FGroup& d, const std::string& field) {
    // Kept apart from TextBoxOf because these boxes go back through NumberOf. Callers ask
    // TextBoxOf first, so a field listed in both would be stored as text.
    if (field == "VarDisabledBitNo") return &d.txtVarEnabledBitNo;
    if (field == "VarStateBitNo") return &d.txtVarStatusBitNo;
    if (field == "VarAckBitNo") return &d.txtVarAckBitNo;
    if (field == "HelpID") return &d.txtHelpID;
    return nullptr;
}

// Both remembered values are cleared first, so that an early return leaves TextRowID empty and the
// write-back passes the text over.
void FillRuntimeName(const core::Variant& textId, FGroup& dialog, long LCID) {
    dialog.TextRowID = core::Variant();
    dialog.RuntimeNameParamNames = core::Variant();
    if (textId.IsNull() || textId.IsEmpty()) {
        dialog.txtRuntimeName.SetText("");
        return;
    }
    ADOAlarmDesigner& env = DialogDataEnv();
    data::Recordset& txt = env.rsTextRow();
    if (!FindTextRow(env, textId)) {
        dialog.txtRuntimeName.SetText("");
        EditorMsgBox(GetResourceText(715), 0, "", "", 0);
        return;
    }
    // The row may have been loaded long before the dialog opens; re-reading it shows what the
    // database holds now.
    txt.Resync(data::adAffectCurrent, data::adResyncAllValues);
    dialog.txtRuntimeName.SetText(ShownIndexText(txt.Fields(LanguageColumn(LCID)).Value()));
    dialog.RuntimeNameParamNames = txt.Fields("ParamNames").Value();
    dialog.TextRowID = txt.Fields("ID").Value();
}

// A field name that no branch knows is passed over without an error, so the row may have columns
// the dialog does not show.
void FillField(data::Field field, FGroup& dialog, long LCID) {
    const std::string& name = field.Name();
    const core::Variant value = field.Value();
    if (forms::TextBox* box = TextBoxOf(dialog, name)) {
        box->SetText(TextOf(value));
    } else if (forms::TextBox* box = NumberBoxOf(dialog, name)) {
        box->SetText(TextOf(value));
    } else if (name == "Icon") {
        dialog.imgIcon.SetPicture(LoadPictureFromField(field));
    } else if (name == "TextID") {
        FillRuntimeName(value, dialog, LCID);
    } else if (name == "Enabled") {
        dialog.chkEnabled.SetValue(IsTrue(value) ? 1 : 0);
    }
}

// Writes the runtime name into the text row the dialog was filled from, and only into that one.
void WriteRuntimeName(FGroup& dialog, long LCID) {
    if (dialog.TextRowID.IsEmpty()) return;
    ADOAlarmDesigner& env = DialogDataEnv();
    data::Recordset& txt = env.rsTextRow();
    // The text recordset is shared and may stand elsewhere by now, hence the new search by ID.
    if (!FindTextRow(env, dialog.TextRowID))
        throw core::Error(core::err::InvalidProcedureCall,
                          "The runtime-name text of the group (ID " + core::CStr(dialog.TextRowID) + ") is gone.",
                          "WriteBackGroupDialog");
    txt.Fields(LanguageColumn(LCID)).SetValue(StoredIndexText(dialog.txtRuntimeName.Text()));
    txt.Fields("ParamNames").SetValue(dialog.RuntimeNameParamNames);
}

// The reverse of FillField. An emptied number box stores 0 and not null, and a text field that was
// null and shown as "" goes back as "".
void WriteField(data::Field field, FGroup& dialog, long LCID) {
    const std::string& name = field.Name();
    if (forms::TextBox* box = TextBoxOf(dialog, name)) {
        field.SetValue(core::Variant(box->Text()));
    } else if (forms::TextBox* box = NumberBoxOf(dialog, name)) {
        field.SetValue(NumberOf(box->Text()));
    } else if (name == "Icon") {
        SavePictureToField(field, dialog.imgIcon.Picture());
    } else if (name == "TextID") {
        // TextID itself stays as it is; only the text row it points to gets new values.
        WriteRuntimeName(dialog, LCID);
    } else if (name == "Enabled") {
        field.SetValue(core::Variant(dialog.chkEnabled.Value() != 0));
    }
}

struct UnloadOnExit {
    forms::Form& form;
    // An error raised while unloading ends here, since one that left a destructor would end the
    // program.
    ~UnloadOnExit() { core::Try([&] { form.Unload(); }); }
};

}  // namespace

bool FillGroupDialog(data::Recordset& rs, FGroup& dialog, long LCID) {
    try {
        dialog.LCID = LCID;
        const long count = rs.FieldCount();
        for (long i = 0; i < count; ++i) FillField(rs.Fields(i), dialog, LCID);
        // Has to follow the loop, because the names are taken from boxes the loop fills.
        dialog.NamesFilled();
        return true;
    } catch (const core::Error&) {
        return false;
    }
}

// When this gives false, the fields before the failing one already carry new pending values, which
// the caller has to discard.
bool WriteBackGroupDialog(data::Recordset& rs, FGroup& dialog, long LCID) {
    try {
        const long count = rs.FieldCount();
        for (long i = 0; i < count; ++i) WriteField(rs.Fields(i), dialog, LCID);
        return true;
    } catch (const core::Error&) {
        return false;
    }
}

void EditMessageGroup(data::Recordset& rs, long LCID, forms::Form* frm, const std::function<void()>& alongside) {
    ActivationPause pause;
    auto dialog = forms::New<FGroup>();
    // Declared after dialog, so it is destroyed first and the form still exists when it is
    // unloaded.
    UnloadOnExit unload{*dialog};
    if (!FillGroupDialog(rs, *dialog, LCID)) {
        EditorMsgBox(GetResourceText(716), 0, "", "", 0);
        return;
    }
    dialog->Show(1, frm);
    if (dialog->Cancel) return;

    ADOAlarmDesigner& env = DialogDataEnv();
    data::Recordset& txt = env.rsTextRow();
    const bool written = WriteInTransaction(env.Alarme(), {&rs, &txt}, [&] {
        if (!WriteBackGroupDialog(rs, *dialog, LCID)) return false;
        rs.Update();
        // The runtime name goes with the group row: a text that cannot be stored fails both.
        if (!dialog->TextRowID.IsEmpty() && !UpdateRecord(txt))
            throw core::Error(core::err::InvalidProcedureCall, "The runtime name could not be stored.",
                              "EditMessageGroup");
        if (alongside) alongside();
        return true;
    });
    if (written) return;
    // The name set follows the database again.
    RenameName(dialog->txtName.Text(), dialog->OldName(), kGroupNames);
    EditorMsgBox(GetResourceText(717), 0, "", "", 0);
    rs.Resync(data::adAffectCurrent, data::adResyncAllValues);
    // The search also puts txt back on the group's text row, so that the re-read hits that row and
    // not another one.
    if (!dialog->TextRowID.IsEmpty() && FindTextRow(env, dialog->TextRowID))
        txt.Resync(data::adAffectCurrent, data::adResyncAllValues);
}

}  // namespace pnalarm
