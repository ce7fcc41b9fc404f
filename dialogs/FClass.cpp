/*
 * Builds and runs the modal editor for a message class. The constructor creates the controls, lays
 * out both pages and connects the events last; loading then adds the texts and the preview cells
 * that the refresh code relies on. Controls belonging to a state are found by a name made from its
 * number, 1 to 4. A change of colour, sign or icon rebuilds the whole preview from what the
 * controls hold at that moment, so no second copy of the settings has to be kept in step. OK and
 * Cancel record the outcome in one flag and hide the dialog, leaving the controls readable for the
 * caller.
 */
#include "dialogs/FClass.h"

#include <ctime>

#include "alarmdata/MDblName.h"
#include "core/Error.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/StateIcons.h"
#include "forms/Keys.h"
#include "forms/Runtime.h"
#include "foundation/MDialogs.h"
#include "foundation/CCheckField.h"
#include "foundation/MResources.h"
#include "foundation/MWindow.h"

namespace pnalarm {

namespace {

constexpr long kHelpDialog = 20029;
// Names the set in which cmdOk_Click both checks and renames; the two calls have to use the same
// one.
constexpr const char* kClassNames = "Cls";

// The current date and time as the system writes them by default.
std::string NowText() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r writes into the caller's own struct, not into a buffer shared with other
    // callers.
    localtime_r(&now, &local);
    char text[64];
    // strftime returns 0 when the result does not fit, and the length taken from it then gives an
    // empty string instead of undefined characters.
    std::size_t n = std::strftime(text, sizeof text, "%x %X", &local);
    return std::string(text, n);
}

// Keys into imlIcon. For state 2, "state2" is the icon now shown and "Defaultstate2" the standard
// one to fall back on.
std::string StateKey(int N) { return "state" + std::to_string(N); }
std::string DefaultStateKey(int N) { return "Defaultstate" + std::to_string(N); }

// Guards the accessors that build a control name from a state number: 0 or 5 fails here with a
// clear text, before a name such as "txtSign5" is looked up.
void CheckState(int state) {
    if (state < 1 || state > 4)
        throw core::Error(core::err::SubscriptOutOfRange, "A message class has the states 1 to 4, not " +
                                                              std::to_string(state));
}

}  // namespace

// The members are references bound to what Add returns. C++ initialises them in the order the
// class declares them, so the tab control must stay declared before its children, and the frames
// before the colour, sign and icon controls inside them.
FClass::FClass()
    : Form("FClass"),
      tabClass(Add<forms::TabbedDialog>("tabClass")),
      lblName(Add<forms::Label>("lblName", &tabClass)),
      txtName(Add<forms::TextBox>("txtName", &tabClass)),
      lblAcknowledge(Add<forms::Label>("lblAcknowledge", &tabClass)),
      cmbAcknowledge(Add<forms::ComboBox>("cmbAcknowledge", &tabClass)),
      chkSingleQuitt(Add<forms::CheckBox>("chkSingleQuitt", &tabClass)),
      chkPrint(Add<forms::CheckBox>("chkPrint", &tabClass)),
      chkSave(Add<forms::CheckBox>("chkSave", &tabClass)),
      lblComment(Add<forms::Label>("lblComment", &tabClass)),
      txtComment(Add<forms::TextBox>("txtComment", &tabClass)),
      Label1(Add<forms::Label>("Label1", &tabClass)),
      lblForecolor(Add<forms::Label>("lblForecolor", &tabClass)),
      lblBackcolor(Add<forms::Label>("lblBackcolor", &tabClass)),
      lblSign(Add<forms::Label>("lblSign", &tabClass)),
      lblIcon(Add<forms::Label>("lblIcon", &tabClass)),
      fraState1(Add<forms::Frame>("fraState1", &tabClass)),
      fraState2(Add<forms::Frame>("fraState2", &tabClass)),
      fraState3(Add<forms::Frame>("fraState3", &tabClass)),
      fraState4(Add<forms::Frame>("fraState4", &tabClass)),
      clrForeColor1(Add<studio::PNColorSelect>("clrForeColor1", &fraState1)),
      clrForeColor2(Add<studio::PNColorSelect>("clrForeColor2", &fraState2)),
      clrForeColor3(Add<studio::PNColorSelect>("clrForeColor3", &fraState3)),
      clrForeColor4(Add<studio::PNColorSelect>("clrForeColor4", &fraState4)),
      clrBackColor1(Add<studio::PNColorSelect>("clrBackColor1", &fraState1)),
      clrBackColor2(Add<studio::PNColorSelect>("clrBackColor2", &fraState2)),
      clrBackColor3(Add<studio::PNColorSelect>("clrBackColor3", &fraState3)),
      clrBackColor4(Add<studio::PNColorSelect>("clrBackColor4", &fraState4)),
      txtSign1(Add<forms::TextBox>("txtSign1", &fraState1)),
      txtSign2(Add<forms::TextBox>("txtSign2", &fraState2)),
      txtSign3(Add<forms::TextBox>("txtSign3", &fraState3)),
      txtSign4(Add<forms::TextBox>("txtSign4", &fraState4)),
      imgIcon1(Add<forms::Image>("imgIcon1", &fraState1)),
      imgIcon2(Add<forms::Image>("imgIcon2", &fraState2)),
      imgIcon3(Add<forms::Image>("imgIcon3", &fraState3)),
      imgIcon4(Add<forms::Image>("imgIcon4", &fraState4)),
      lblPreview(Add<forms::Label>("lblPreview", &tabClass)),
      lvw(Add<forms::ListView>("lvw", &tabClass)),
      imlIcon(Add<forms::ImageList>("imlIcon", &tabClass)),
      cmdOk(Add<forms::CommandButton>("cmdOk")),
      cmdCancel(Add<forms::CommandButton>("cmdCancel")),
      cmdHelp(Add<forms::CommandButton>("cmdHelp")) {
    InstallFaultReport(*this);
    Build();
    BuildStatePage();
    // Has to come last: the cmdBrowseIcon buttons it connects are made in BuildStatePage, and the
    // colours set there must not start a preview while the page is half built.
    Wire();
}

// Defined here because the header only forward-declares CCheckField, and unique_ptr needs the
// complete type to delete it.
FClass::~FClass() = default;

void FClass::Build() {
    SetTag("C401");
    SetHelpContextID(kHelpDialog);
    // Lets the form see keys before the focused control does; Form_KeyDown depends on it.
    SetKeyPreview(true);
    Move(0, 0, 11400, 7440);

    tabClass.SetTabs(2);
    tabClass.Move(120, 120, 11040, 6135);
    // All of these have the tab control as parent, so the page number alone decides when they
    // show.
    for (forms::Control* c : std::initializer_list<forms::Control*>{&lblName, &txtName, &lblAcknowledge, &cmbAcknowledge,
                                                                     &chkSingleQuitt, &chkPrint, &chkSave, &lblComment,
                                                                     &txtComment})
        c->SetContainerPage(0);
    lblName.SetTag("C402");
    lblName.Move(240, 540, 2000, 255);
    txtName.Move(2400, 480, 4000, 315);
    txtName.SetMaxLength(255);
    txtName.SetHelpContextID(20048);
    lblAcknowledge.SetTag("C403");
    lblAcknowledge.Move(240, 1020, 2000, 255);
    cmbAcknowledge.Move(2400, 960, 4000, 315);
    cmbAcknowledge.SetStyle(forms::vbComboDropdownList);
    cmbAcknowledge.SetHelpContextID(20051);
    chkSingleQuitt.SetTag("C406");
    chkSingleQuitt.Move(2400, 1440, 4000, 315);
    chkSingleQuitt.SetHelpContextID(20037);
    chkPrint.SetTag("C407");
    chkPrint.Move(2400, 1800, 4000, 315);
    chkPrint.SetHelpContextID(20036);
    chkSave.SetTag("C408");
    chkSave.Move(2400, 2160, 4000, 315);
    chkSave.SetHelpContextID(20053);
    lblComment.SetTag("C417");
    lblComment.Move(240, 2640, 2000, 255);
    txtComment.Move(2400, 2580, 6000, 1215);
    txtComment.SetMaxLength(255);
    txtComment.SetMultiLine(true);
    txtComment.SetHelpContextID(20044);

    cmdOk.SetTag("C10");
    cmdOk.SetDefault(true);
    cmdOk.Move(7320, 6420, 1215, 375);
    cmdCancel.SetTag("C11");
    cmdCancel.SetCancel(true);
    cmdCancel.Move(8640, 6420, 1215, 375);
    cmdHelp.SetTag("C12");
    cmdHelp.Move(9960, 6420, 1215, 375);
    for (forms::CommandButton* b : {&cmdOk, &cmdCancel, &cmdHelp}) b->SetHelpContextID(kHelpDialog);
}

void FClass::BuildStatePage() {
    // The controls inside the four frames are not listed, because they have a frame as parent and
    // go with its page.
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Label1, &lblForecolor, &lblBackcolor, &lblSign,
                                                                     &lblIcon, &fraState1, &fraState2, &fraState3,
                                                                     &fraState4, &lblPreview, &lvw, &imlIcon})
        c->SetContainerPage(1);
    Label1.SetTag("C437");
    Label1.Move(240, 480, 1560, 255);
    lblForecolor.SetTag("C413");
    lblForecolor.Move(240, 1080, 1560, 255);
    lblBackcolor.SetTag("C414");
    lblBackcolor.Move(240, 1500, 1560, 255);
    lblSign.SetTag("C415");
    lblSign.Move(240, 1920, 1560, 255);
    lblIcon.SetTag("C416");
    lblIcon.Move(240, 2400, 1560, 255);

    forms::Frame* frames[] = {&fraState1, &fraState2, &fraState3, &fraState4};
    for (int N = 1; N <= 4; ++N) {
        forms::Frame& fra = *frames[N - 1];
        // States 1 to 4 get the tags C409 to C412. The frames start at 1860, 4140, 6420 and 8700,
        // which leaves 60 between them, and the last ends at 10920, inside the tab control's width
        // of 11040.
        fra.SetTag("C" + std::to_string(408 + N));
        fra.SetHelpContextID(kHelpDialog);
        // Wide enough for the longest state name as the frame's title.
        fra.Move(1860 + static_cast<float>(N - 1) * 2280, 480, 2220, 2400);
        ForeColorOf(N).Move(120, 540, 1980, 315);
        ForeColorOf(N).SetHelpContextID(20056);
        ForeColorOf(N).SetColor(0x000000);
        BackColorOf(N).Move(120, 960, 1980, 315);
        BackColorOf(N).SetHelpContextID(20043);
        BackColorOf(N).SetColor(0xFFFFFF);
        SignOf(N).Move(120, 1380, 1980, 315);
        SignOf(N).SetMaxLength(255);
        SignOf(N).SetHelpContextID(20034);
        IconOf(N).Move(120, 1860, 240, 240);
        // The state number counts from 1 but the control array from 0, so state 1 gets button 0
        // and state 4 button 3.
        auto& browse = Add<forms::CommandButton>("cmdBrowseIcon", &fra, N - 1);
        browse.SetCaption("...");
        browse.Move(600, 1800, 420, 375);
        browse.SetHelpContextID(20055);
    }
    // Continues the same control array with elements 4 to 7: state 1 gets 4, state 4 gets 7.
    // cmdBrowseIcon_Click relies on this split at 4.
    for (int N = 1; N <= 4; ++N) {
        auto& standard = Add<forms::CommandButton>("cmdBrowseIcon", frames[N - 1], N + 3);
        standard.SetPicture(StandardIconButtonPicture());
        standard.Move(1080, 1800, 420, 375);
        standard.SetHelpContextID(20055);
    }

    lblPreview.SetTag("C430");
    lblPreview.Move(240, 3000, 1400, 255);
    lvw.Move(240, 3300, 10560, 1320);
    lvw.SetView(forms::lvwReport);
    // The order of the columns matters: RefreshPreview addresses them as 1 for the time, 2 for the
    // text and 3 for the state. Their widths add up to 10300, within the list's 10560.
    lvw.AddColumn("", "Zeit", 2000);
    lvw.AddColumn("", "Text", 6800);
    lvw.AddColumn("", "Status", 1500);
    lvw.SetTabStop(false);
    for (const char* name : {"txtTime", "txtText", "txtState"}) {
        auto& cell = Add<forms::TextBox>(name, &tabClass, 0);
        cell.SetContainerPage(1);
        cell.SetVisible(false);
        cell.SetLocked(true);
        cell.SetTabStop(false);
    }
    // The standard icons, and the current icons until the first preview.
    for (int N = 1; N <= 4; ++N) imlIcon.Add(DefaultStateKey(N), StandardStateIcon(N));
    // UpdateStateImage removes a state's key before it adds the new picture, so the four keys are
    // entered here for the first refresh to find.
    for (int N = 1; N <= 4; ++N) imlIcon.Add(StateKey(N), StandardStateIcon(N));
}

void FClass::Wire() {
    LoadEvent.Subscribe([this] { Form_Load(); });
    Activate.Subscribe([this] { Form_Activate(); });
    KeyDown.Subscribe([this](int& KeyCode, int& Shift) { Form_KeyDown(KeyCode, Shift); });
    cmdOk.Click.Subscribe([this] { cmdOk_Click(); });
    cmdCancel.Click.Subscribe([this] { cmdCancel_Click(); });
    cmdHelp.Click.Subscribe([this] { cmdHelp_Click(); });
    // One handler serves all eight buttons and tells them apart by index. It keeps a reference to
    // the button, which therefore has to live as long as its handler.
    WireArray<forms::CommandButton>("cmdBrowseIcon", [this](forms::CommandButton& b) {
        b.Click.Subscribe([this, &b] { cmdBrowseIcon_Click(b.Index()); });
    });
    tabClass.TabClick.Subscribe([this](int PreviousTab) { tabClass_Click(PreviousTab); });
    for (int N = 1; N <= 4; ++N) {
        SignOf(N).Change.Subscribe([this] { RefreshPreview(); });
        ForeColorOf(N).Change.Subscribe([this] { RefreshPreview(); });
        BackColorOf(N).Change.Subscribe([this] { RefreshPreview(); });
    }
}

forms::CommandButton& FClass::cmdBrowseIcon(int index) const {
    return ControlAs<forms::CommandButton>("cmdBrowseIcon", index);
}
forms::TextBox& FClass::txtTime(int index) const { return ControlAs<forms::TextBox>("txtTime", index); }
forms::TextBox& FClass::txtText(int index) const { return ControlAs<forms::TextBox>("txtText", index); }
forms::TextBox& FClass::txtState(int index) const { return ControlAs<forms::TextBox>("txtState", index); }

// Looks the control up by name on each call, so state 3 gives "clrForeColor3". The names given in
// the constructor are part of this scheme: a renamed control still compiles but is no longer
// found.
studio::PNColorSelect& FClass::ForeColorOf(int state) const {
    CheckState(state);
    return ControlAs<studio::PNColorSelect>("clrForeColor" + std::to_string(state));
}
studio::PNColorSelect& FClass::BackColorOf(int state) const {
    CheckState(state);
    return ControlAs<studio::PNColorSelect>("clrBackColor" + std::to_string(state));
}
forms::TextBox& FClass::SignOf(int state) const {
    CheckState(state);
    return ControlAs<forms::TextBox>("txtSign" + std::to_string(state));
}
forms::Image& FClass::IconOf(int state) const {
    CheckState(state);
    return ControlAs<forms::Image>("imgIcon" + std::to_string(state));
}

forms::Frame& FClass::StateFrame(int state) const {
    CheckState(state);
    return ControlAs<forms::Frame>("fraState" + std::to_string(state));
}

void FClass::Form_Load() {
    LocalizeDialog(*this);
    tabClass.SetTabCaption(0, GetResourceText(435));
    tabClass.SetTabCaption(1, GetResourceText(436));
    for (int N = 1; N <= 4; ++N) {
        // Elements 4 to 7, the buttons that go back to the standard icon.
        cmdBrowseIcon(N + 3).SetToolTipText(GetResourceText(727));
        // RefreshPreview reaches the cells 1 to 4 by index, so they must be made before the first
        // refresh.
        LoadElement("txtTime", N);
        LoadElement("txtText", N);
        LoadElement("txtState", N);
    }
    tabClass.SetTab(0);
}

void FClass::Form_Activate() {
    // Set again on each activation, so that a False left by an earlier OK is gone and leaving the
    // dialog in any way but OK counts as cancelled.
    Cancel = true;
    if (!m_checkField) m_checkField = std::make_unique<CCheckField>();
    m_checkField->InitializeTextBox(txtName, 2, 3);
}

void FClass::Form_KeyDown(int& KeyCode, int& Shift) {
    // Ctrl+Tab pressed in a field moves the focus to the tab control and sends the keys anew:
    // Ctrl+Tab for the page, then Tab to go on from there. The test on the active control stops
    // the sent keys from being handled here a second time.
    if (KeyCode == forms::vbKeyTab && (Shift & forms::vbCtrlMask) && ActiveControl() != &tabClass) {
        tabClass.SetFocus();
        forms::SendKeys("^{TAB}{TAB}");
    }
}

void FClass::cmdOk_Click() {
    const std::string name = txtName.Text();
    if (name.empty()) {
        EditorMsgBox(GetResourceText(283), 0, "", "", 0);
        txtName.SetFocus();
        return;
    }
    // An unchanged name is accepted without asking, since the class itself may already hold it in
    // the set. The rename comes before Cancel turns False, so an exception from it leaves the
    // dialog marked as cancelled.
    if (name == oldClassName || IsNameFree(name, kClassNames)) {
        RenameName(oldClassName, name, kClassNames);
        Cancel = false;
        Hide();
        return;
    }
    EditorMsgBox(GetResourceText(424), 0, "", "", 0);
    txtName.SetFocus();
}

void FClass::cmdCancel_Click() {
    // The controls keep what was typed, so the caller has to test Cancel before reading them. The
    // name set needs no undoing, as OK alone changes it.
    Cancel = true;
    Hide();
}

void FClass::cmdHelp_Click() { forms::SendKeys("{F1}"); }

void FClass::cmdBrowseIcon_Click(int Index) {
    try {
        // Both halves of the array map to the same states: index 2 and index 6 each give state 3.
        forms::Image& image = IconOf(Index % 4 + 1);
        if (Index < 4) {
            std::string path = ShowStudioOpenDialog(GetResourceText(723), "", GetResourceText(724), kIconFileFlags, 0);
            if (!path.empty()) {
                // An empty path leaves the present icon alone. The file is loaded before the image
                // is touched, so a failed load also keeps the old picture.
                image.SetPicture(forms::LoadPicture(path));
                image.Refresh();
            }
        } else {
            // An empty picture, not a null pointer, marks the standard icon; UpdateStateImage
            // reads through the pointer to recognise it.
            image.SetPicture(std::make_shared<forms::Picture>());
        }
        RefreshPreview();
    } catch (const core::Error&) {
        forms::MsgBox(GetResourceText(425), forms::vbOKOnly);
    }
}

void FClass::tabClass_Click(int /*PreviousTab*/) {
    // Pages count from 0, so this is the state page. By now Tab gives the new page, not the one
    // being left.
    if (tabClass.Tab() == 1) RefreshPreview();
}

void FClass::RefreshPreview() {
    // Display only: the preview never takes the person's input.
    lvw.SetEnabled(false);
    lvw.ClearItems();
    // The list lets go of the image list while its entries are exchanged and takes it back before
    // the new rows ask for their keys.
    lvw.SetSmallIcons(nullptr);
    UpdateStateImage(imgIcon1, 1);
    UpdateStateImage(imgIcon2, 2);
    UpdateStateImage(imgIcon3, 3);
    UpdateStateImage(imgIcon4, 4);
    lvw.SetSmallIcons(&imlIcon);
    for (int N = 1; N <= 4; ++N) {
        // The row carries just the icon. Its texts come from text boxes laid over the list, which
        // can have a colour per row. The row must exist first, because PlacePreviewCell reads its
        // position.
        lvw.AddItem("", "", StateKey(N));
        PlacePreviewCell(txtTime(N), N, 1);
        txtTime(N).SetText(NowText());
        PlacePreviewCell(txtText(N), N, 2);
        // States 1 to 4 use the resource texts 431 to 434.
        txtText(N).SetText(GetResourceText(431 + N - 1));
        PlacePreviewCell(txtState(N), N, 3);
    }
}

void FClass::UpdateStateImage(forms::Image& image, int N) {
    // An image counts as empty when its handle equals that of a newly made Picture.
    const bool empty = image.Picture()->Handle() == forms::Picture().Handle();
    forms::PicturePtr show = empty ? imlIcon.Item(core::Variant(DefaultStateKey(N))).Picture() : image.Picture();
    // The key is still in use and has to go before it can be added again. The picture is already
    // held in show, and the "Defaultstate" entry stays for later refreshes.
    imlIcon.Remove(core::Variant(StateKey(N)));
    imlIcon.Add(StateKey(N), show);
}

// Lays a text box over one list cell; row and column count from 1. List and box share the tab
// control as parent, so the list's own position is added to that of header and row. With headers
// at 0, 2000 and 8800, the cells start at 540, 2300 and 9100.
void FClass::PlacePreviewCell(forms::TextBox& cell, int row, int column) {
    const float offset = column == 1 ? 300 : 60;  // column 1 leaves room for the row's icon
    const forms::ColumnHeader& header = lvw.ColumnHeaders(column);
    const forms::ListItem& item = lvw.ListItems(row);
    cell.SetLeft(lvw.Left() + offset + header.Left());
    cell.SetTop(lvw.Top() + item.Top() + 30);
    cell.SetHeight(item.Height());
    cell.SetWidth(header.Width() + 15);
    // Brings the box to the front, as the list would otherwise cover it.
    cell.ZOrder(0);
    cell.SetVisible(true);
    const std::string n = std::to_string(row);
    cell.SetBackColor(ControlAs<studio::PNColorSelect>("clrBackColor" + n).Color());
    cell.SetForeColor(ControlAs<studio::PNColorSelect>("clrForeColor" + n).Color());
    // The state column shows the sign just as typed, which is why RefreshPreview sets no text for
    // it.
    if (column == 3) cell.SetText(ControlAs<forms::TextBox>("txtSign" + n).Text());
}

}  // namespace pnalarm
