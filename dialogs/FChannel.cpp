/*
 * Lets the user rename a free parameter and choose its data type. The constructor builds the
 * controls and wires the events, Form_Load sets the captions, and cmdOk_Click checks the name with
 * NameInUse before it accepts. Cancel carries the outcome: the caller reads the controls only when
 * it is false.
 */
#include "dialogs/FChannel.h"

#include "alarmdata/MDblName.h"
#include "core/Convert.h"
#include "core/Text.h"
#include "dialogs/DialogSupport.h"
#include "forms/Runtime.h"
#include "foundation/MDialogs.h"
#include "foundation/MResources.h"

namespace pnalarm {

namespace {

// Every text of a 1-D array (a single text counts as one; Empty as none).
std::vector<std::string> Texts(const core::Variant& v) {
    std::vector<std::string> out;
    if (v.IsArray()) {
        const core::Array& a = v.ArrayRef();
        for (std::size_t i = 0; i < a.Size(); ++i) {
            // Counting from LBound makes any lower bound work: with LBound 1 and three elements
            // the indexes are 1, 2 and 3.
            const core::Variant& e = a.At(a.LBound() + static_cast<long>(i));
            if (!e.IsNull() && !e.IsEmpty()) out.push_back(core::CStr(e));
        }
    } else if (!v.IsEmpty() && !v.IsNull()) {
        out.push_back(core::CStr(v));
    }
    return out;
}

}  // namespace

// tabGroup must stay declared before the labels and fields, because members are initialized in
// declaration order and those controls take it as their parent.
FChannel::FChannel()
    : Form("FChannel"),
      tabGroup(Add<forms::TabbedDialog>("tabGroup")),
      lblName(Add<forms::Label>("lblName", &tabGroup)),
      txtName(Add<forms::TextBox>("txtName", &tabGroup)),
      lblDatatype(Add<forms::Label>("lblDatatype", &tabGroup)),
      cmbDataType(Add<forms::ComboBox>("cmbDataType", &tabGroup)),
      cmdOk(Add<forms::CommandButton>("cmdOk")),
      cmdCancel(Add<forms::CommandButton>("cmdCancel")),
      cmdHelp(Add<forms::CommandButton>("cmdHelp")) {
    InstallFaultReport(*this);
    SetTag("C1500");
    Move(0, 0, 5400, 3000);
    tabGroup.SetTabs(1);
    tabGroup.SetTabCaption(0, "&Standard");
    tabGroup.Move(120, 120, 3855, 2175);
    for (forms::Control* c : {static_cast<forms::Control*>(&lblName), static_cast<forms::Control*>(&txtName),
                              static_cast<forms::Control*>(&lblDatatype), static_cast<forms::Control*>(&cmbDataType)})
        c->SetContainerPage(0);
    lblName.SetTag("C1501");
    lblName.Move(240, 510, 3375, 255);
    txtName.Move(240, 780, 3375, 315);
    txtName.SetMaxLength(255);
    txtName.SetHelpContextID(20048);
    lblDatatype.SetTag("C1502");
    lblDatatype.Move(240, 1230, 3375, 255);
    cmbDataType.Move(240, 1500, 3375, 315);
    cmbDataType.SetStyle(forms::vbComboDropdownList);
    cmbDataType.SetHelpContextID(20051);
    cmdOk.SetTag("C10");
    cmdOk.Move(4080, 120, 1095, 375);
    cmdOk.SetDefault(true);
    cmdCancel.SetTag("C11");
    cmdCancel.Move(4080, 600, 1095, 375);
    cmdCancel.SetCancel(true);
    cmdHelp.SetTag("C12");
    cmdHelp.Move(4080, 1080, 1095, 375);
    for (forms::CommandButton* b : {&cmdOk, &cmdCancel, &cmdHelp}) b->SetHelpContextID(20025);

    LoadEvent.Subscribe([this] { Form_Load(); });
    cmdOk.Click.Subscribe([this] { cmdOk_Click(); });
    cmdCancel.Click.Subscribe([this] { cmdCancel_Click(); });
    // cmdHelp has no action of its own: F1 opens the help of the focused control.
}

void FChannel::Form_Load() {
    // Reset on loading, so closing the dialog by any way other than an accepted OK counts as
    // cancelled.
    Cancel = true;
    LocalizeDialog(*this);
}

// An entry spelled exactly like orgName is the parameter's own and is skipped. With orgName
// "Pump", the new name "pump" passes against "Pump" but is refused if "PUMP" is also listed.
bool FChannel::NameInUse(const std::string& name) const {
    if (core::TextEqual(name, kPlaceholderName)) return true;
    for (const core::Variant* list : {&UsedNames, &ChannelNames})
        for (const std::string& used : Texts(*list))
            if (used != orgName && core::TextEqual(used, name)) return true;
    return false;
}

void FChannel::cmdOk_Click() {
    const std::string name = txtName.Text();
    // Trimming serves only this test; the caller gets the name as typed, with its outer spaces.
    // Each refusal returns without hiding, so the user can correct the entry.
    if (core::Trim(name).empty()) {
        forms::MsgBox(GetResourceText(283), forms::vbOKOnly);
        return;
    }
    // The name is part of the column's settings keys: the settings file must be able to hold it.
    if (name.find_first_of("=\r\n") != std::string::npos) {
        forms::MsgBox(GetResourceText(1560), forms::vbOKOnly);
        return;
    }
    // An unchanged name skips the comparison, so changing just the data type is not blocked by it.
    // The character check above applies to unchanged names too.
    if (name != orgName && NameInUse(name)) {
        forms::MsgBox(GetResourceText(284), forms::vbOKOnly);
        return;
    }
    // Set before Hide, so the result is in place when the modal call returns to the caller.
    Cancel = false;
    Hide();
}

void FChannel::cmdCancel_Click() {
    Cancel = true;
    Hide();
}

}  // namespace pnalarm
