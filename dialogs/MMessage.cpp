/*
 * Takes one message through the message dialog: fill, show, write in a transaction, and clean up
 * when the write fails. Fields are matched to controls by name, and dialog.FilledFields records
 * which ones the fill reached, so that the write-back leaves the others alone. The free-parameter
 * values travel beside the row as two copies, the edited one and the one as read, which go back
 * together. The driver notes the ID of the message before the dialog opens and finds the row again
 * by it, because rs can move in the meantime.
 */
#include "dialogs/MMessage.h"

#include <algorithm>
#include <memory>
#include <string>

#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/MDblName.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "data/Types.h"
#include "dialogs/FMessage.h"
#include "dialogs/IndexTextRows.h"
#include "alarmdata/CMessageChannels.h"
#include "foundation/MResources.h"
#include "foundation/MWindow.h"
#include "shell/WriteFailureText.h"

namespace pnalarm {

namespace {

constexpr const char* kMessageNames = "Msg";

// Null and empty are ruled out before the conversion; after it only -1, the number of a true
// Boolean, counts as true.
bool IsTrue(const core::Variant& v) { return !v.IsNull() && !v.IsEmpty() && core::CLng(v) == -1; }

std::string TextOf(const core::Variant& v) { return v.IsNull() || v.IsEmpty() ? std::string() : core::CStr(v); }

// Each name here must also have a box in TextBoxOf: the fill and the write-back use that box
// without testing it for nullptr. Both ask this function first, since TextBoxOf knows the number
// fields too and they would otherwise be handled as plain text.
bool IsNumberField(const std::string& name) {
    return name == "VarEventBitNo" || name == "VarStateBitNo" || name == "VarAckBitNo" || name == "Priority" ||
           name == "Parameter2";
}

// The text boxes of the fields that are written as they stand.
forms::TextBox* TextBoxOf(FMessage& d, const std::string& name) {
    if (name == "Name") return &d.txtName;
    if (name == "VarEvent") return &d.txtVarEvent;
    if (name == "VarState") return &d.txtVarState;
    if (name == "VarAck") return &d.txtVarAck;
    if (name == "Parameter1") return &d.txtParameter1;
    if (name == "Comment") return &d.txtComment;
    if (name == "VarEventBitNo") return &d.txtVarEventBitNo;
    if (name == "VarStateBitNo") return &d.txtVarStateBitNo;
    if (name == "VarAckBitNo") return &d.txtVarAckBitNo;
    if (name == "Priority") return &d.txtPriority;
    if (name == "Parameter2") return &d.txtParameter2;
    return nullptr;
}

forms::CheckBox* CheckBoxOf(FMessage& d, const std::string& name) {
    if (name == "LowActive") return &d.chkLowActive;
    if (name == "Enabled") return &d.chkEnabled;
    return nullptr;
}

// All classes in the order of the class recordset, the message's class selected.
void FillClasses(FMessage& d, const core::Variant& classId) {
    d.cmbClassID.Clear();
    const std::shared_ptr<ADOAlarmDesigner>& env = AlarmDataEnv();
    // The error stops the fill at the ClassID field, so the class list and the controls of the
    // fields after it end up disabled.
    if (!env) throw core::Error(core::err::ObjectRequired, "The editor has no project database open.", "FillMessageDialog");
    data::Recordset& classes = env->rsALAMsgCls();
    if (classes.State() == data::adStateClosed) classes.Open();
    // The clone has a cursor of its own, so walking it leaves the current row of the class
    // recordset where it is.
    std::shared_ptr<data::Recordset> clone = classes.Clone();
    int selected = -1;
    if (clone->RecordCount() != 0) {
        // Runs from last to first and inserts each class at position 0, which gives the list the
        // recordset's order. The selected index therefore grows by one with each later insert: for
        // A, B, C with B selected, C goes in, B goes in and selected becomes 0, A goes in and
        // selected becomes 1, the final place of B.
        for (clone->MoveLast(); !clone->BOF(); clone->MovePrevious()) {
            const core::Variant id = clone->Fields("ID").Value();
            d.cmbClassID.AddItem(TextOf(clone->Fields("Name").Value()), 0);
            d.cmbClassID.SetItemData(0, core::CLng(id));
            if (selected >= 0) ++selected;
            if (!classId.IsNull() && !classId.IsEmpty() && core::CLng(id) == core::CLng(classId)) selected = 0;
        }
    }
    clone->Close();
    // Stays -1, no selection, when the message has no class or its class is not among the rows.
    d.cmbClassID.SetListIndex(selected);
}

// textColumn is the name of the one language column the dialog shows, such as L1033 for the LCID
// 1033; the columns of other languages match no branch and are skipped.
void FillField(data::Recordset& rs, const data::Field& field, FMessage& d, const std::string& textColumn) {
    const std::string& name = field.Name();
    const core::Variant value = field.Value();
    if (IsNumberField(name)) {
        TextBoxOf(d, name)->SetText(value.IsNull() || value.IsEmpty() ? std::string() : core::CStr(core::CDbl(value)));
    } else if (forms::TextBox* box = TextBoxOf(d, name)) {
        box->SetText(TextOf(value));
    } else if (forms::CheckBox* check = CheckBoxOf(d, name)) {
        check->SetValue(IsTrue(value) ? 1 : 0);
    } else if (name == "ClassID") {
        FillClasses(d, value);
    } else if (name == textColumn) {
        d.txtTextID.SetText(ShownIndexText(value));  // the stored empty text shows empty, as in every dialog
        // The parameter names belong to the text, so they are read together with it and written
        // together with it.
        d.TextParamNames = rs.Fields("ParamNames").Value();
    }
}

// The controls through which a field is edited, disabled when the fill did not reach the field, so
// that nothing is typed there in vain.
void DisableControlsOf(FMessage& d, const std::string& name, const std::string& textColumn) {
    std::vector<forms::Control*> controls;
    if (forms::TextBox* box = TextBoxOf(d, name)) controls.push_back(box);
    if (forms::CheckBox* check = CheckBoxOf(d, name)) controls.push_back(check);
    if (name == "ClassID") controls.push_back(&d.cmbClassID);
    if (name == textColumn) controls.insert(controls.end(), {&d.txtTextID, &d.cmdBrowseText});
    // The order matches the indexes of cmdBrowse: VarState, for example, stands at 1 and belongs
    // to cmdBrowse(1).
    const char* browsed[] = {"VarEvent", "VarState", "VarAck"};
    for (int i = 0; i < 3; ++i)
        if (name == browsed[i]) controls.push_back(&d.cmdBrowse(i));
    for (forms::Control* c : controls) c->SetEnabled(false);
}

// The reverse of FillField. Number boxes go through Val, so "7x" stores 7 and an emptied box
// stores 0.
void WriteField(data::Recordset& rs, data::Field field, FMessage& d, const std::string& textColumn) {
    const std::string& name = field.Name();
    if (IsNumberField(name)) {
        field.SetValue(core::Variant(core::Val(TextBoxOf(d, name)->Text())));
    } else if (forms::TextBox* box = TextBoxOf(d, name)) {
        field.SetValue(core::Variant(box->Text()));
    } else if (forms::CheckBox* check = CheckBoxOf(d, name)) {
        field.SetValue(core::Variant(check->Value() != 0));
    } else if (name == "ClassID") {
        field.SetValue(core::Variant(static_cast<long>(d.cmbClassID.ItemData(d.cmbClassID.ListIndex()))));
    } else if (name == textColumn) {
        // A stored empty text that stayed empty is left as it is stored.
        const core::Variant stored = field.Value();
        // An empty text can be stored as a non-empty value that ShownIndexText turns into "".
        // Writing the box back as it stands would replace that value with "" although the user
        // changed nothing.
        const std::string text = d.txtTextID.Text();
        if (!(text.empty() && ShownIndexText(stored).empty() && !TextOf(stored).empty()))
            field.SetValue(core::Variant(text));
        rs.Fields("ParamNames").SetValue(d.TextParamNames);
    }
}

// Puts rs back on the message of that ID when something moved it while the dialog was open.
void LocateMessage(data::Recordset& rs, long id) {
    // The common case: rs has not moved, and no search is needed.
    if (!rs.EOF() && !rs.BOF() && core::CLng(rs.Fields("ID").Value()) == id) return;
    if (rs.RecordCount() != 0) {
        // Find starts at the current row, so the search has to begin at the first one to cover the
        // whole view. MoveFirst would fail on an empty recordset, hence the count before it.
        rs.MoveFirst();
        rs.Find("ID = " + std::to_string(id));
    }
    // A search without a match leaves rs at EOF. The error keeps the dialog's values from landing
    // in some other message.
    if (rs.EOF() || rs.BOF())
        throw core::Error(core::err::InvalidProcedureCall,
                          "The message " + std::to_string(id) + " is no longer in the message view.", "EditMessage");
}

// Unloads the dialog however the driver is left.
struct UnloadOnExit {
    forms::Form& form;
    ~UnloadOnExit() { core::Try([&] { form.Unload(); }); }
};

}  // namespace

// A field enters FilledFields only after its copy succeeded, so the field that failed is not in
// the list.
bool FillMessageDialog(data::Recordset& rs, FMessage& dialog, long LCID, CMessageChannels* channels) {
    dialog.FilledFields.clear();
    const std::string textColumn = "L" + std::to_string(LCID);
    // Declared outside the try so that the handler knows where the loop stopped. With ten fields
    // and an error at i = 4, fields 0 to 3 stay editable and the controls of 4 to 9 are disabled.
    // An error after the loop finds i equal to the count and disables nothing.
    long i = 0;
    try {
        dialog.LCID = LCID;
        const long count = rs.FieldCount();
        for (; i < count; ++i) {
            const data::Field field = rs.Fields(i);
            FillField(rs, field, dialog, textColumn);
            dialog.FilledFields.push_back(field.Name());
        }
        dialog.CChannel = channels;
        dialog.ChannelValues =
            channels ? channels->GetMsgDialogData(core::CLng(rs.Fields("ID").Value()), static_cast<std::int32_t>(LCID)) : core::Variant();
        // The untouched copy lets the write-back tell which values the user changed.
        dialog.ChannelValuesAsRead = dialog.ChannelValues;
        dialog.InitForm();
        return true;
    } catch (const core::Error&) {
        core::Try([&] {
            for (const long count = rs.FieldCount(); i < count; ++i)
                DisableControlsOf(dialog, rs.Fields(i).Name(), textColumn);
        });
        return false;
    }
}

bool WriteBackMessageDialog(data::Recordset& rs, FMessage& dialog, long LCID, CMessageChannels* channels,
                            std::string* conflict) {
    try {
        const std::string textColumn = "L" + std::to_string(LCID);
        // Only what the fill copied goes back: a field it never reached keeps its stored value.
        const long count = rs.FieldCount();
        for (long i = 0; i < count; ++i) {
            data::Field field = rs.Fields(i);
            const auto& filled = dialog.FilledFields;
            if (std::find(filled.begin(), filled.end(), field.Name()) != filled.end())
                WriteField(rs, field, dialog, textColumn);
        }
        // Comes after the row's fields, but unlike them it is not a pending edit that CancelUpdate
        // could drop; the caller's transaction has to undo it.
        if (channels) channels->SetMsgDialogData(dialog.ChannelValues, dialog.ChannelValuesAsRead,
                                                 core::CLng(rs.Fields("ID").Value()),
                                                 static_cast<std::int32_t>(LCID));
        return true;
    } catch (const core::Error& e) {
        // Other errors leave conflict as it was, so the caller then shows its message without a
        // reason.
        if (conflict && e.Number == CMessageChannels::kConflict)
            *conflict = WriteFailureText(FreeParameterValueSubject(channels->ConflictName()), e);
        return false;
    }
}

void EditMessage(data::Recordset& rs, long LCID, forms::Form* frm, CMessageChannels* channels) {
    // Locals are destroyed in reverse order: the dialog is unloaded, then released, and only then
    // does the pause end.
    ActivationPause pause;
    auto dialog = forms::New<FMessage>();
    UnloadOnExit unload{*dialog};
    // The message the dialog is for: the write-back goes to it and to no other row.
    long id = 0;
    // Without a readable ID the dialog still opens, but OK writes nothing and ends in the failure
    // message below.
    bool known = core::Try([&] { id = core::CLng(rs.Fields("ID").Value()); });
    if (!FillMessageDialog(rs, *dialog, LCID, channels)) {
        EditorMsgBox(GetResourceText(1017), 0, "", "", 0);
        // The dialog still knows the name it opened with, so that OK does not take it for another message's.
        core::Try([&] { dialog->InitForm(); });
    }
    dialog->Show(1, frm);
    if (dialog->Cancel) return;

    const std::shared_ptr<ADOAlarmDesigner>& env = AlarmDataEnv();
    bool written = false;
    std::string conflict;  // why the free parameters could not be written, when another editor came first
    if (env && known) {
        data::Connection& cnn = env->Alarme();
        // Stands outside the try: when no transaction can be started, the error goes to the
        // caller, and the dialog is still unloaded on the way out.
        const long level = cnn.BeginTrans();
        try {
            LocateMessage(rs, id);
            // The write-back only prepares the row and UpdateRecord stores it. When either gives
            // false, the commit is skipped and the cleanup below runs.
            if (WriteBackMessageDialog(rs, *dialog, LCID, channels, &conflict) && UpdateRecord(rs)) {
                cnn.CommitTrans();
                // Set only after the commit returned, so a failing commit counts as not written.
                written = true;
            }
        } catch (const core::Error&) {
            written = false;
        }
        if (!written) {
            // Nothing of the dialog stays: neither the pending edit nor the values stored before the failure.
            if (rs.EditMode() != data::adEditNone) core::Try([&] { rs.CancelUpdate(); });
            // The level tells whether the transaction begun here is still open. If it has already
            // ended, a rollback could hit an outer transaction or fail.
            if (cnn.TransactionLevel() >= level) core::Try([&] { cnn.RollbackTrans(); });
        }
    }
    if (written) return;
    // The name set follows the database again.
    RenameName(dialog->txtName.Text(), dialog->orgMessageName(), kMessageNames);
    EditorMsgBox(GetResourceText(1018) + (conflict.empty() ? "" : "\r\n" + conflict), 0, "", "", 0);
    // An error while re-reading is dropped: the user has already been told of the failure, and the
    // row may no longer exist.
    core::Try([&] {
        if (known) LocateMessage(rs, id);
        rs.Resync(data::adAffectCurrent, data::adResyncAllValues);
    });
}

}  // namespace pnalarm
