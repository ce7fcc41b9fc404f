/*
 * Builds and runs the modal editor for a message group. The constructor creates the controls,
 * fills two pages and then connects the events. Taking the starting name divides the dialog's life
 * in two: before it the caller may fill the fields in any order, after it a change of name can
 * carry the runtime name along. Variables and the runtime text are chosen through a shared
 * browser, whose answers reach the fields when something was chosen. OK and Cancel set the result
 * flag and hide the dialog, so its fields can still be read.
 */
#include "dialogs/FGroup.h"

#include "alarmdata/MDblName.h"
#include "core/Error.h"
#include "core/Text.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/SharedVariableBrowser.h"
#include "forms/Keys.h"
#include "forms/Runtime.h"
#include "foundation/MDialogs.h"
#include "foundation/CCheckField.h"
#include "foundation/EditorImages.h"
#include "foundation/MResources.h"
#include "foundation/MWindow.h"
#include "studio/services/VariableBrowser.h"

namespace pnalarm {

namespace {

constexpr long kHelpDialog = 20025;
constexpr const char* kGroupNames = "Grp";
constexpr std::int32_t kKeyNameChars = 6;  // letters, digits and underscore
constexpr std::int32_t kKeyDigits = 2;

void Place(forms::Control& c, float left, float top, float width, float height, long help) {
    c.Move(left, top, width, height);
    c.SetHelpContextID(help);
}

// The key code comes in by reference, so the answer of CheckKeyAscii replaces the typed key before
// the text box takes it.
void FilterKey(int& KeyAscii, std::int32_t kind) {
    KeyAscii = CheckKeyAscii(kind, static_cast<std::int16_t>(KeyAscii));
}

}  // namespace

// References are bound in the order of their declaration, so tabGroup must remain declared ahead
// of the controls that take it as parent. The help id, the enabled switch and the three buttons
// have the form as parent and therefore stay in view on both pages.
FGroup::FGroup()
    : Form("FGroup"),
      tabGroup(Add<forms::TabbedDialog>("tabGroup")),
      lblName(Add<forms::Label>("lblName", &tabGroup)),
      txtName(Add<forms::TextBox>("txtName", &tabGroup)),
      lblRuntimeName(Add<forms::Label>("lblRuntimeName", &tabGroup)),
      txtRuntimeName(Add<forms::TextBox>("txtRuntimeName", &tabGroup)),
      cmdEditText(Add<forms::CommandButton>("cmdEditText", &tabGroup)),
      lblComment(Add<forms::Label>("lblComment", &tabGroup)),
      txtComment(Add<forms::TextBox>("txtComment", &tabGroup)),
      lblIcon(Add<forms::Label>("lblIcon", &tabGroup)),
      imgIcon(Add<forms::Image>("imgIcon", &tabGroup)),
      cmdBrowseIcon(Add<forms::CommandButton>("cmdBrowseIcon", &tabGroup)),
      cmdDeleteIcon(Add<forms::CommandButton>("cmdDeleteIcon", &tabGroup)),
      lblVarDisabled(Add<forms::Label>("lblVarDisabled", &tabGroup)),
      txtVarEnabled(Add<forms::TextBox>("txtVarEnabled", &tabGroup)),
      lblVarEnabledBitNo(Add<forms::Label>("lblVarEnabledBitNo", &tabGroup)),
      txtVarEnabledBitNo(Add<forms::TextBox>("txtVarEnabledBitNo", &tabGroup)),
      txtVarStatusBitNo(Add<forms::TextBox>("txtVarStatusBitNo", &tabGroup)),
      txtVarAckBitNo(Add<forms::TextBox>("txtVarAckBitNo", &tabGroup)),
      lblVarState(Add<forms::Label>("lblVarState", &tabGroup)),
      txtVarStatus(Add<forms::TextBox>("txtVarStatus", &tabGroup)),
      lblVarAck(Add<forms::Label>("lblVarAck", &tabGroup)),
      txtVarAck(Add<forms::TextBox>("txtVarAck", &tabGroup)),
      lblVarPriority(Add<forms::Label>("lblVarPriority", &tabGroup)),
      txtVarPriority(Add<forms::TextBox>("txtVarPriority", &tabGroup)),
      cmdBrowsePrio(Add<forms::CommandButton>("cmdBrowsePrio", &tabGroup)),
      lblHelpID(Add<forms::Label>("lblHelpID")),
      txtHelpID(Add<forms::TextBox>("txtHelpID")),
      chkEnabled(Add<forms::CheckBox>("chkEnabled")),
      cmdOk(Add<forms::CommandButton>("cmdOk")),
      cmdCancel(Add<forms::CommandButton>("cmdCancel")),
      cmdHelp(Add<forms::CommandButton>("cmdHelp")) {
    InstallFaultReport(*this);
    Build();
    BuildExtendedPage();
    // Comes after BuildExtendedPage, which makes the cmdBrowseVar buttons that are connected here.
    Wire();
}

// Placed where CCheckField is a complete type, as the unique_ptr member needs for deleting it.
FGroup::~FGroup() = default;

void FGroup::Build() {
    SetTag("C701");
    SetHelpContextID(kHelpDialog);
    // Without key preview Form_KeyDown would not see Ctrl+Tab while a field has the focus.
    SetKeyPreview(true);
    Move(0, 0, 7080, 4980);

    tabGroup.SetTabs(2);
    tabGroup.Move(120, 120, 6735, 3375);
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &lblName, &txtName, &lblRuntimeName, &txtRuntimeName, &cmdEditText, &lblComment, &txtComment, &lblIcon,
             &imgIcon, &cmdBrowseIcon, &cmdDeleteIcon})
        c->SetContainerPage(0);
    lblName.SetTag("C702");
    Place(lblName, 240, 540, 1680, 255, 20048);
    Place(txtName, 2040, 480, 4335, 315, 20048);
    txtName.SetMaxLength(255);
    lblRuntimeName.SetTag("C704");
    Place(lblRuntimeName, 240, 1020, 1680, 255, 20045);
    Place(txtRuntimeName, 2040, 960, 3855, 315, 20045);
    txtRuntimeName.SetMaxLength(255);
    // The runtime name box ends at 5895 and the button at 6375, which is also the right edge of
    // the name box above (2040 + 4335).
    Place(cmdEditText, 5955, 960, 420, 315, 20045);
    cmdEditText.SetPicture(EditorPicture("PicChoose"));
    lblComment.SetTag("C706");
    Place(lblComment, 240, 1500, 1680, 255, 20044);
    Place(txtComment, 2040, 1440, 4335, 315, 20044);
    txtComment.SetMaxLength(255);
    lblIcon.SetTag("C703");
    Place(lblIcon, 240, 2100, 1680, 255, 20055);
    Place(imgIcon, 2040, 2040, 480, 480, 20055);
    Place(cmdBrowseIcon, 2700, 2040, 420, 375, 20055);
    cmdBrowseIcon.SetPicture(EditorPicture("PicChoose"));
    Place(cmdDeleteIcon, 3180, 2040, 420, 375, 20055);
    cmdDeleteIcon.SetCaption("X");

    lblHelpID.SetTag("C707");
    // The tab control ends at 120 + 3375 = 3495, so this row at 3600 lies just below it.
    Place(lblHelpID, 120, 3660, 1200, 255, 20041);
    Place(txtHelpID, 1380, 3600, 1500, 315, 20041);
    chkEnabled.SetTag("C720");
    Place(chkEnabled, 3240, 3600, 3000, 315, 20031);

    cmdOk.SetTag("C10");
    cmdOk.SetDefault(true);
    cmdCancel.SetTag("C11");
    cmdCancel.SetCancel(true);
    cmdHelp.SetTag("C12");
    Place(cmdOk, 3000, 4080, 1215, 375, kHelpDialog);
    Place(cmdCancel, 4320, 4080, 1215, 375, kHelpDialog);
    Place(cmdHelp, 5640, 4080, 1215, 375, kHelpDialog);
}

void FGroup::BuildExtendedPage() {
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &lblVarDisabled, &txtVarEnabled, &lblVarEnabledBitNo, &txtVarEnabledBitNo, &txtVarStatusBitNo,
             &txtVarAckBitNo, &lblVarState, &txtVarStatus, &lblVarAck, &txtVarAck, &lblVarPriority, &txtVarPriority,
             &cmdBrowsePrio})
        c->SetContainerPage(1);
    lblVarEnabledBitNo.SetTag("C711");
    Place(lblVarEnabledBitNo, 5580, 420, 1080, 255, 20035);

    // One line of the variable page. A null bitNo means that the variable has no bit number, as
    // with the priority.
    struct Row {
        forms::Label* label;
        const char* tag;
        forms::TextBox* box;
        forms::TextBox* bitNo;
        long help;
    };
    const Row rows[] = {{&lblVarDisabled, "C705", &txtVarEnabled, &txtVarEnabledBitNo, 20032},
                        {&lblVarState, "C708", &txtVarStatus, &txtVarStatusBitNo, 20054},
                        {&lblVarAck, "C709", &txtVarAck, &txtVarAckBitNo, 20052},
                        {&lblVarPriority, "C710", &txtVarPriority, nullptr, 20050}};
    for (int i = 0; i < 4; ++i) {
        const Row& r = rows[i];
        // The rows start at 720, 1260, 1800 and 2340; labels sit 60 lower to line up with the text
        // in the boxes.
        const float top = 720 + static_cast<float>(i) * 540;
        r.label->SetTag(r.tag);
        Place(*r.label, 240, top + 60, 2280, 255, r.help);
        Place(*r.box, 2580, top, 2400, 315, r.help);
        r.box->SetMaxLength(255);
        // The first three rows add elements 0 to 2 of a control array, while the fourth uses the
        // priority button made in the constructor. The row order must match the array of boxes in
        // cmdBrowseVar_Click.
        forms::CommandButton& browse = i < 3 ? Add<forms::CommandButton>("cmdBrowseVar", &tabGroup, i) : cmdBrowsePrio;
        // The array buttons are created in this loop and so are missing from the page list above;
        // without this call they would not be assigned to the second page.
        browse.SetContainerPage(1);
        Place(browse, 5040, top, 420, 315, r.help);
        browse.SetPicture(EditorPicture("PicChoose"));
        if (r.bitNo) {
            Place(*r.bitNo, 5640, top, 600, 315, 20035);
            r.bitNo->SetMaxLength(2);
        }
    }
}

void FGroup::Wire() {
    LoadEvent.Subscribe([this] { Form_Load(); });
    Activate.Subscribe([this] { Form_Activate(); });
    KeyDown.Subscribe([this](int& KeyCode, int& Shift) { Form_KeyDown(KeyCode, Shift); });
    cmdOk.Click.Subscribe([this] { cmdOk_Click(); });
    cmdCancel.Click.Subscribe([this] { cmdCancel_Click(); });
    cmdHelp.Click.Subscribe([this] { cmdHelp_Click(); });
    cmdBrowseIcon.Click.Subscribe([this] { cmdBrowseIcon_Click(); });
    cmdDeleteIcon.Click.Subscribe([this] { cmdDeleteIcon_Click(); });
    cmdEditText.Click.Subscribe([this] { cmdEditText_Click(); });
    // The three buttons share a handler that receives the index. The captured reference requires
    // each button to outlive its subscription.
    WireArray<forms::CommandButton>("cmdBrowseVar", [this](forms::CommandButton& b) {
        b.Click.Subscribe([this, &b] { cmdBrowseVar_Click(b.Index()); });
    });
    cmdBrowsePrio.Click.Subscribe([this] { cmdBrowsePrio_Click(); });
    // Also hears the caller filling the name; txtName_Change leaves the runtime name alone until
    // NamesFilled has run.
    txtName.Change.Subscribe([this] { txtName_Change(); });
    txtName.KeyPress.Subscribe([](int& KeyAscii) { FilterKey(KeyAscii, kKeyNameChars); });
    for (forms::TextBox* bitNo : {&txtVarEnabledBitNo, &txtVarStatusBitNo, &txtVarAckBitNo})
        bitNo->KeyPress.Subscribe([](int& KeyAscii) { FilterKey(KeyAscii, kKeyDigits); });
}

forms::CommandButton& FGroup::cmdBrowseVar(int index) const {
    return ControlAs<forms::CommandButton>("cmdBrowseVar", index);
}

void FGroup::NamesFilled() {
    // Nothing sets this flag back, so later calls keep the first name. The caller must have filled
    // txtName before the first call.
    if (m_namesTaken) return;
    m_namesTaken = true;
    m_oldName = txtName.Text();
    // Starting from the same name lets the first edit find out whether the runtime name still
    // equals it.
    m_prevName = m_oldName;
    cmdOk.SetEnabled(!core::Trim(txtName.Text()).empty());
}

void FGroup::Form_Load() {
    // Tab captions count from 0, so index 0 is what the class declaration calls page 1.
    tabGroup.SetTabCaption(0, GetResourceText(721));
    tabGroup.SetTabCaption(1, GetResourceText(722));
    cmdDeleteIcon.SetToolTipText(GetResourceText(725));
    cmdBrowseIcon.SetToolTipText(GetResourceText(726));
    LocalizeDialog(*this);
}

void FGroup::Form_Activate() {
    // Makes cancelled the result until OK says otherwise, including after a message box has
    // activated the dialog again.
    Cancel = true;
    cmdOk.SetDefault(true);
    // Taken once: a box over the dialog activates it again, and must not make a refused name the old one.
    NamesFilled();
    if (!m_checkField) m_checkField = std::make_unique<CCheckField>();
    m_checkField->InitializeTextBox(txtName, 2, 3);
    // Selects the whole name so that typing replaces it, also when the dialog returns from
    // refusing one.
    txtName.SetSelStart(0);
    txtName.SetSelLength(static_cast<long>(txtName.Text().size()));
}

void FGroup::Form_KeyDown(int& KeyCode, int& Shift) {
    // Once the tab control has the focus this test fails, so the Ctrl+Tab sent below reaches it
    // instead of coming round here again.
    if (KeyCode == forms::vbKeyTab && (Shift & forms::vbCtrlMask) && ActiveControl() != &tabGroup) {
        tabGroup.SetFocus();
        forms::SendKeys("^{TAB}{TAB}");
    }
}

void FGroup::txtName_Change() {
    const std::string name = txtName.Text();
    if (m_namesTaken && name != m_prevName) {
        // Compares with the name before this change, so m_prevName may be updated only afterwards.
        // With both fields at "Pump", typing an "s" makes both "Pumps"; a runtime name of "Pump
        // hall" stays as it is. For a new group with both empty, the runtime name follows from the
        // first letter.
        if (txtRuntimeName.Text() == m_prevName) txtRuntimeName.SetText(name);
        // Updated even when the runtime name did not follow, so if the two become equal again
        // later, the next edit carries both.
        m_prevName = name;
    }
    // A name of nothing but spaces disables OK, which is why cmdOk_Click has no test for an empty
    // name.
    cmdOk.SetEnabled(!core::Trim(name).empty());
}

void FGroup::cmdOk_Click() {
    const std::string name = txtName.Text();
    // The group's own starting name passes without a check; any other must be free. On refusal the
    // dialog stays open with the typed name, and m_oldName is unchanged for the next try.
    if (name == m_oldName || IsNameFree(name, kGroupNames)) {
        RenameName(m_oldName, name, kGroupNames);
        // Set after the rename, so an exception from it does not leave the dialog reporting
        // success.
        Cancel = false;
        Hide();
        return;
    }
    EditorMsgBox(GetResourceText(718), 0, "", "", 0);
    txtName.SetFocus();
}

void FGroup::cmdCancel_Click() {
    Cancel = true;
    Hide();
}

void FGroup::cmdHelp_Click() { forms::SendKeys("{F1}"); }

void FGroup::cmdBrowseIcon_Click() {
    try {
        const std::string path =
            ShowStudioOpenDialog(GetResourceText(723), "", GetResourceText(724), kIconFileFlags, 0);
        // An empty path means that no file was chosen and the icon stays. A load that throws also
        // keeps it, because SetPicture has not been reached.
        if (!path.empty()) {
            imgIcon.SetPicture(forms::LoadPicture(path));
            imgIcon.Refresh();
        }
    } catch (const core::Error&) {
        forms::MsgBox(GetResourceText(719), forms::vbOKOnly);
    }
}

void FGroup::cmdDeleteIcon_Click() {
    // Puts in an empty Picture object, not a null pointer, so reading through the image's picture
    // still works.
    imgIcon.SetPicture(std::make_shared<forms::Picture>());
    imgIcon.Refresh();
}

void FGroup::cmdEditText_Click() {
    // The browser works on local copies. Text and parameter names are taken over together when it
    // reports success, so the two always belong to the same edit; otherwise both stay as they
    // were.
    std::string text = txtRuntimeName.Text();
    core::Variant names = RuntimeNameParamNames;
    if (SharedVariableBrowser().EditIndexText(text, names, LCID, Font(), 0)) {
        RuntimeNameParamNames = names;
        txtRuntimeName.SetText(text);
    }
    // Returns the focus to the field whether or not the edit was accepted.
    txtRuntimeName.SetFocus();
}

void FGroup::cmdBrowseVar_Click(int Index) {
    // Same order as the buttons made in BuildExtendedPage: index 1 fills the state variable. The
    // range test comes before the array is indexed.
    forms::TextBox* boxes[] = {&txtVarEnabled, &txtVarStatus, &txtVarAck};
    if (Index < 0 || Index > 2) return;
    ChooseVariable(*boxes[Index], studio::VariableBrowser::BitVariables);
}

void FGroup::cmdBrowsePrio_Click() { ChooseVariable(txtVarPriority, studio::VariableBrowser::PriorityVariable); }

// Shared by the four variable fields; flags tells the browser which kind of variable is wanted.
// The present name is passed along, and an empty answer leaves the field as it is, so giving up
// the choice does not clear a variable.
void FGroup::ChooseVariable(forms::TextBox& box, long flags) {
    std::string name = box.Text();
    const std::string chosen = SharedVariableBrowser().ChooseVariable(name, flags);
    if (!chosen.empty()) box.SetText(chosen);
    box.SetFocus();
}

}  // namespace pnalarm
