#include "dialogs/MClass.h"

#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/MDBPictures.h"
#include "alarmdata/MDblName.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"
#include "data/Recordset.h"
#include "data/Types.h"
#include "dialogs/FClass.h"
#include "dialogs/IndexTextRows.h"
#include "foundation/MResources.h"
#include "foundation/MWindow.h"

namespace pnalarm {

namespace {

// The name set in which EditMessageClass puts the old class name back after a failed write.
constexpr const char* kClassNames = "Cls";

// The state of a field named prefix1 to prefix4, else 0.
int StateOf(const std::string& field, const char* prefix) {
    // The name must be the prefix plus exactly one character, a digit from 1 to 4. With the prefix
    // "Sign", "Sign3" gives 3, while "Sign", "Sign5" and "Sign12" give 0. As 0 counts as false,
    // the callers use the result both as the test of a branch and as the state number.
    const std::string p(prefix);
    if (field.size() != p.size() + 1 || field.compare(0, p.size(), p) != 0) return 0;
    const char n = field.back();
    return n >= '1' && n <= '4' ? n - '0' : 0;
}

// True is stored as -1, and another number such as 1 counts as False. Null and empty are sorted
// out before the conversion.
bool IsTrue(const core::Variant& v) { return !v.IsNull() && !v.IsEmpty() && core::CLng(v) == -1; }

std::string TextOf(const core::Variant& v) { return v.IsNull() || v.IsEmpty() ? std::string() : core::CStr(v); }

void FillSign(const core::Variant& signId, forms::TextBox& box, long languageId) {
    ADOAlarmDesigner& env = DialogDataEnv();
    data::Recordset& txt = env.rsTextRow();
    if (!FindTextRow(env, signId)) return;
    txt.Resync(data::adAffectCurrent, data::adResyncAllValues);
    const core::Variant text = txt.Fields(LanguageColumn(languageId)).Value();
    if (!text.IsNull()) box.SetText(ShownIndexText(text));
}

void WriteSign(const core::Variant& signId, const forms::TextBox& box, long languageId) {
    ADOAlarmDesigner& env = DialogDataEnv();
    data::Recordset& txt = env.rsTextRow();
    if (!FindTextRow(env, signId)) return;
    txt.Fields(LanguageColumn(languageId)).SetValue(StoredIndexText(box.Text()));
    // The sign texts go with the class row: one that cannot be stored fails the write-back.
    if (!UpdateRecord(txt))
        throw core::Error(core::err::InvalidProcedureCall,
                          "The archive sign '" + box.Text() + "' could not be stored.", "WriteBackClassDialog");
}

void FillField(data::Field field, FClass& dialog, long languageId) {
    const std::string& name = field.Name();
    const core::Variant value = field.Value();
    if (name == "Name") {
        dialog.txtName.SetText(TextOf(value));
        // Kept from the fill on, because the write-back finds the text group by this old name and
        // a failed write restores it in the name set.
        dialog.oldClassName = dialog.txtName.Text();
    } else if (name == "Acknowledge") {
        dialog.cmbAcknowledge.Clear();
        // Modes 0, 1 and 2 get the texts 103, 104 and 105 and are added in that order, so the list
        // index equals the mode. This is why the stored number can be used directly as the list
        // index below.
        for (int mode = 0; mode <= 2; ++mode) {
            dialog.cmbAcknowledge.AddItem(GetResourceText(103 + mode), mode);
            dialog.cmbAcknowledge.SetItemData(mode, mode);
        }
        dialog.cmbAcknowledge.SetListIndex(core::CInt(value));
    } else if (name == "SingleQuit") {
        dialog.chkSingleQuitt.SetValue(IsTrue(value) ? 1 : 0);
    } else if (name == "Print") {
        dialog.chkPrint.SetValue(IsTrue(value) ? 1 : 0);
    } else if (name == "Save") {
        dialog.chkSave.SetValue(IsTrue(value) ? 1 : 0);
    } else if (int n = StateOf(name, "ForeColor")) {
        dialog.ForeColorOf(n).SetColor(value.IsNull() ? 0 : core::CLng(value));  // no colour shows as black
    } else if (int n = StateOf(name, "BackColor")) {
        dialog.BackColorOf(n).SetColor(value.IsNull() ? 0 : core::CLng(value));
    } else if (int n = StateOf(name, "Sign")) {
        FillSign(value, dialog.SignOf(n), languageId);
    } else if (int n = StateOf(name, "Icon")) {
        dialog.IconOf(n).SetPicture(LoadPictureFromField(field));
    } else if (name == "Comment") {
        dialog.txtComment.SetText(TextOf(value));
    }
}

void WriteField(data::Field field, FClass& dialog, long languageId) {
    const std::string& name = field.Name();
    if (name == "Name") {
        field.SetValue(core::Variant(dialog.txtName.Text()));
        // Runs while the class row's new name is still a pending edit; the group is therefore
        // looked up by the name the dialog was filled with.
        RenameClassTexts(dialog.oldClassName, dialog.txtName.Text());
    } else if (name == "Acknowledge") {
        const int index = dialog.cmbAcknowledge.ListIndex();
        field.SetValue(core::Variant(static_cast<long>(dialog.cmbAcknowledge.ItemData(index))));
    } else if (name == "SingleQuit") {
        field.SetValue(core::Variant(dialog.chkSingleQuitt.Value() != 0));
    } else if (name == "Print") {
        field.SetValue(core::Variant(dialog.chkPrint.Value() != 0));
    } else if (name == "Save") {
        field.SetValue(core::Variant(dialog.chkSave.Value() != 0));
    } else if (int n = StateOf(name, "ForeColor")) {
        field.SetValue(core::Variant(static_cast<long>(dialog.ForeColorOf(n).Color())));
    } else if (int n = StateOf(name, "BackColor")) {
        field.SetValue(core::Variant(static_cast<long>(dialog.BackColorOf(n).Color())));
    } else if (int n = StateOf(name, "Sign")) {
        // The field keeps its value, the ID of the text row; what changes is the text in that row.
        WriteSign(field.Value(), dialog.SignOf(n), languageId);
    } else if (int n = StateOf(name, "Icon")) {
        SavePictureToField(field, dialog.IconOf(n).Picture());
    } else if (name == "Comment") {
        field.SetValue(core::Variant(dialog.txtComment.Text()));
    }
}

// Unloads the dialog however the driver is left.
struct UnloadOnExit {
    forms::Form& form;
    // An exception that left this destructor would end the program, so the unload goes through
    // core::Try.
    ~UnloadOnExit() { core::Try([&] { form.Unload(); }); }
};

}  // namespace

bool FillClassDialog(data::Recordset& classes, FClass& dialog, long languageId) {
    try {
        const long count = classes.FieldCount();
        for (long i = 0; i < count; ++i) FillField(classes.Fields(i), dialog, languageId);
        return true;
    } catch (const core::Error&) {
        return false;
    }
}

bool WriteBackClassDialog(data::Recordset& classes, FClass& dialog, long languageId) {
    try {
        const long count = classes.FieldCount();
        // An error midway leaves earlier fields pending and earlier texts already stored. The
        // caller must cancel and roll back when the result is False.
        for (long i = 0; i < count; ++i) WriteField(classes.Fields(i), dialog, languageId);
        return true;
    } catch (const core::Error&) {
        return false;
    }
}

void RenameClassTexts(const std::string& oldName, const std::string& newName) {
    ADOAlarmDesigner& env = DialogDataEnv();
    data::Recordset& txt = env.rsTextRow();
    data::Recordset& groups = env.Run("ALAMsgTxtGrp");
    try {
        groups.SetFilter(core::Variant("Type = -10"));
        if (!groups.EOF()) {
            const long rootId = core::CLng(groups.Fields("ID").Value());
            groups.SetFilter(core::Variant("Name = '" + core::Replace(oldName, "'", "''") +
                                           "' AND ParentID = " + std::to_string(rootId)));
            if (!groups.EOF()) {
                groups.Update(core::Variant("Name"), core::Variant(newName));
                data::Recordset& classes = env.rsALAMsgCls();
                for (int n = 1; n <= 4; ++n) {
                    if (!FindTextRow(env, classes.Fields("Sign" + std::to_string(n)).Value())) continue;
                    txt.Fields("Name").SetValue(core::Variant(newName + " " + GetResourceText(408 + n)));
                    txt.Update();
                }
            }
        }
    } catch (const core::Error&) {
        CloseRecordset(groups, false);
        throw;
    }
    CloseRecordset(groups, false);
}

void EditMessageClass(data::Recordset& classes, long languageId, forms::Form* owner) {
    ActivationPause pause;
    auto dialog = forms::New<FClass>();
    UnloadOnExit unload{*dialog};
    if (!FillClassDialog(classes, *dialog, languageId)) {
        EditorMsgBox(GetResourceText(421), 0, "", "", 0);
        return;
    }
    dialog->Show(1, owner);
    if (dialog->Cancel) return;

    ADOAlarmDesigner& env = DialogDataEnv();
    // Nothing of the dialog stays when it fails: neither the pending edits nor what was stored before.
    const bool written = WriteInTransaction(env.Alarme(), {&classes, &env.rsTextRow(), &env.rsALAMsgTxtGrp()}, [&] {
        if (!WriteBackClassDialog(classes, *dialog, languageId)) return false;
        classes.Update();
        return true;
    });
    if (written) return;
    // The name set follows the database again.
    RenameName(dialog->txtName.Text(), dialog->oldClassName, kClassNames);
    EditorMsgBox(GetResourceText(422), 0, "", "", 0);
    classes.Resync(data::adAffectCurrent, data::adResyncAllValues);
}

}  // namespace pnalarm
