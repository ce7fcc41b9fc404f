/*
 * Builds a dialog of basic controls and turns what a person does to it into one string, so that a
 * test can compare the events and their order in a single check. The constructor creates the
 * controls, then places and fills them, and only then subscribes the handlers, so the setup runs
 * before anything listens. The handlers append a short name, with arguments where they matter, and
 * a closing comma to the shared log.
 */
#include "QtDemoForm.h"

namespace {
std::string N(int v) { return std::to_string(v); }
// Cuts the fraction off instead of rounding, so a mouse position of 12.9 is logged as "12" and the
// entries stay free of decimals.
std::string N(float v) { return std::to_string(static_cast<int>(v)); }
}  // namespace

// The references are bound in the order the header declares them, not the order written here;
// fraMain must stay declared before lblName and txtName, which take its address as their
// container.
FQtDemo::FQtDemo()
    : Form("FQtDemo"),
      fraMain(Add<forms::Frame>("fraMain")),
      lblName(Add<forms::Label>("lblName", &fraMain)),
      txtName(Add<forms::TextBox>("txtName", &fraMain)),
      chkFlag(Add<forms::CheckBox>("chkFlag")),
      optA(Add<forms::OptionButton>("optA")),
      optB(Add<forms::OptionButton>("optB")),
      cmbKind(Add<forms::ComboBox>("cmbKind")),
      lstItems(Add<forms::ListBox>("lstItems")),
      picDraw(Add<forms::PictureBox>("picDraw")),
      cmdOk(Add<forms::CommandButton>("cmdOk")),
      cmdCancel(Add<forms::CommandButton>("cmdCancel")),
      mnuFile(Add<forms::Menu>("mnuFile")),
      mnuFileItem0(Add<forms::Menu>("mnuFileItem", nullptr, 0)),
      mnuFileItem1(Add<forms::Menu>("mnuFileItem", nullptr, 1)) {
    Move(0, 0, 6000, 5400);
    SetCaption("Demo");
    fraMain.Move(120, 120, 3000, 1200);
    fraMain.SetCaption("&Name");
    lblName.Move(120, 300, 900, 255);
    lblName.SetCaption("Name:");
    txtName.Move(1080, 300, 1800, 315);
    chkFlag.Move(120, 1440, 1800, 255);
    chkFlag.SetCaption("Flag");
    optA.Move(120, 1800, 1200, 255);
    optA.SetCaption("A");
    optB.Move(1440, 1800, 1200, 255);
    optB.SetCaption("B");
    cmbKind.Move(120, 2160, 2400, 315);
    cmbKind.SetStyle(forms::vbComboDropdownList);
    cmbKind.AddItem("Alarm");
    cmbKind.AddItem("Message");
    lstItems.Move(3240, 120, 2400, 1500);
    lstItems.AddItem("one");
    lstItems.AddItem("two");
    lstItems.AddItem("three");
    picDraw.Move(3240, 1800, 2400, 1200);
    cmdOk.Move(3240, 3240, 1100, 375);
    cmdOk.SetCaption("OK");
    cmdOk.SetDefault(true);
    cmdCancel.Move(4500, 3240, 1100, 375);
    cmdCancel.SetCaption("Cancel");
    cmdCancel.SetCancel(true);
    mnuFile.SetCaption("&File");
    mnuFileItem0.SetCaption("&Open");
    mnuFileItem0.SetParentMenu(&mnuFile);
    mnuFileItem1.SetCaption("&Refresh");
    mnuFileItem1.SetParentMenu(&mnuFile);
    mnuFileItem1.SetShortcut(116);
    txtName.SetTabIndex(0);
    chkFlag.SetTabIndex(1);

    QueryUnload.Subscribe([this](int&, int mode) { log += "QueryUnload(" + N(mode) + "),"; });
    UnloadEvent.Subscribe([this](int&) { log += "Unload,"; });
    txtName.GotFocus.Subscribe([this] { log += "txtName.GotFocus,"; });
    txtName.LostFocus.Subscribe([this] { log += "txtName.LostFocus,"; });
    // The key handlers get the codes by reference but only read them, so the key goes on
    // unchanged.
    txtName.KeyDown.Subscribe([this](int& k, int& s) { log += "KeyDown(" + N(k) + "," + N(s) + "),"; });
    txtName.KeyPress.Subscribe([this](int& a) { log += "KeyPress(" + N(a) + "),"; });
    txtName.KeyUp.Subscribe([this](int& k, int&) { log += "KeyUp(" + N(k) + "),"; });
    txtName.Change.Subscribe([this] { log += "Change(" + txtName.Text() + "),"; });
    chkFlag.GotFocus.Subscribe([this] { log += "chkFlag.GotFocus,"; });
    chkFlag.Click.Subscribe([this] { log += "chkFlag(" + N(chkFlag.Value()) + "),"; });
    optA.Click.Subscribe([this] { log += "optA,"; });
    optB.Click.Subscribe([this] { log += "optB,"; });
    cmbKind.Click.Subscribe([this] { log += "cmbKind(" + cmbKind.Text() + "),"; });
    lstItems.Click.Subscribe([this] { log += "lstItems(" + N(lstItems.ListIndex()) + "),"; });
    lstItems.DblClick.Subscribe([this] { log += "lstItems.DblClick,"; });
    picDraw.MouseDown.Subscribe([this](int b, int s, float x, float y) {
        log += "MouseDown(" + N(b) + "," + N(s) + "," + N(x) + "," + N(y) + "),";
    });
    // Moves without a button held are dropped, as they would fill the log with entries that depend
    // on the pointer's path.
    picDraw.MouseMove.Subscribe([this](int b, int, float x, float y) {
        if (b) log += "MouseMove(" + N(b) + "," + N(x) + "," + N(y) + "),";
    });
    picDraw.MouseUp.Subscribe([this](int b, int, float x, float y) {
        log += "MouseUp(" + N(b) + "," + N(x) + "," + N(y) + "),";
    });
    picDraw.Click.Subscribe([this] { log += "picDraw.Click,"; });
    cmdOk.Click.Subscribe([this] { log += "cmdOk,"; });
    cmdCancel.Click.Subscribe([this] { log += "cmdCancel,"; });
    mnuFile.Click.Subscribe([this] { log += "mnuFile,"; });
    // The two items share one name and differ by index, so one piece of code wires both. Capturing
    // &m refers to the menu itself, not to the lambda's parameter, so it still holds after the
    // wiring ends; choosing Refresh appends "mnuFileItem(1),".
    WireArray<forms::Menu>("mnuFileItem", [this](forms::Menu& m) {
        m.Click.Subscribe([this, &m] { log += "mnuFileItem(" + N(m.Index()) + "),"; });
    });
}
