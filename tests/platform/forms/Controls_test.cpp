/*
 * Exercises the basic controls and menus of the demo form, setting properties from code in some
 * places and simulating keyboard, mouse and menu use through UserInput in others. The form's own
 * handlers write to its log, and tests add further subscribers to see order, re-entrance and
 * changed arguments. Setting a value that is already there raises nothing, whereas a real change
 * raises the event whether code or a person caused it. Input to a hidden or disabled target raises
 * an error.
 */
#include "DemoForm.h"
#include "forms/Keys.h"
#include "forms/UserInput.h"

using forms::UserInput;

namespace {

class ControlsTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        f = forms::New<FDemo>();
        f->Show();
        // Showing the form may itself raise events. Clearing the log afterwards lets each expected
        // string begin with the test's first action.
        f->log.clear();
    }
    std::shared_ptr<FDemo> f;
};

TEST_F(ControlsTest, ChangeHasSeveralSubscribersAndIsReentrant) {
    std::string second;
    f->txtName.Change.Subscribe([&] {
        second += "[" + f->txtName.Text() + "]";
        // A filter that rewrites the text raises Change again, inside this one.
        if (f->txtName.Text() == "ab") f->txtName.SetText("AB");
    });
    // "ab" is logged by the form, then the second subscriber notes [ab] and sets "AB", which runs
    // both again inside the first call. The text is no longer "ab" by then, so the recursion ends
    // there.
    f->txtName.SetText("ab");
    EXPECT_EQ(f->log, "Change(ab),Change(AB),");
    EXPECT_EQ(second, "[ab][AB]");
    f->txtName.SetText("AB");  // unchanged: no event
    EXPECT_EQ(second, "[ab][AB]");
}

TEST_F(ControlsTest, KeyPressMayChangeOrSwallowTheCharacter) {
    f->txtName.KeyPress.Subscribe([](int& ascii) {
        // The code is passed by reference. 'x' becomes 0, which lies outside a to z and so stays 0
        // in the next line; 'a' goes from 97 to 65.
        if (ascii == 'x') ascii = 0;                       // swallowed
        if (ascii >= 'a' && ascii <= 'z') ascii -= 32;     // upper case
    });
    std::string keys;
    f->txtName.KeyDown.Subscribe([&](int& code, int& shift) { keys += std::to_string(code) + "/" + std::to_string(shift) + " "; });
    UserInput::Type(f->txtName, "axbC");
    EXPECT_EQ(f->txtName.Text(), "ABC");
    // KeyDown comes before KeyPress and carries key codes, so 'a' gives 65 and the swallowed x
    // still appears as 88. The capital C comes with shift 1.
    EXPECT_EQ(keys, "65/0 88/0 66/0 67/1 ");
}

TEST_F(ControlsTest, KeyDownZeroStopsTheKeyAndKeyPreviewSeesItFirst) {
    std::string order;
    f->SetKeyPreview(true);
    f->KeyDown.Subscribe([&](int& code, int&) {
        order += "form,";
        if (code == forms::vbKeyDelete) code = 0;
    });
    f->txtName.KeyDown.Subscribe([&](int&, int&) { order += "txt,"; });
    f->txtName.SetText("abc");
    // With the caret at the start, Delete would remove the "a" if the form had not stopped it.
    f->txtName.SetSelStart(0);
    UserInput::PressKey(f->txtName, forms::vbKeyDelete);
    EXPECT_EQ(f->txtName.Text(), "abc");
    UserInput::PressKey(f->txtName, forms::vbKeyEnd);
    // Delete was set to 0 by the form and never reached the box. End passed through both handlers
    // and then moved the caret to 3.
    EXPECT_EQ(order, "form,form,txt,");
    EXPECT_EQ(f->txtName.SelStart(), 3);
}

TEST_F(ControlsTest, TypingKeepsMaxLengthButCodeDoesNot) {
    f->txtName.SetMaxLength(3);
    UserInput::Type(f->txtName, "abcdef");
    EXPECT_EQ(f->txtName.Text(), "abc");
    f->txtName.SetText("abcdef");
    EXPECT_EQ(f->txtName.Text(), "abcdef");
}

TEST_F(ControlsTest, SelectionIsClampedAndCountsCharacters) {
    f->txtName.SetText("Größe");
    f->txtName.SetSelStart(99);
    // "Größe" has 5 characters but 7 bytes in UTF-8, so a count in bytes would clamp to 7.
    EXPECT_EQ(f->txtName.SelStart(), 5);
    f->txtName.SetSelStart(2);
    f->txtName.SetSelLength(99);
    // From position 2 only 3 characters are left, so 99 becomes 3. Backspace then removes the
    // whole selection and not just one character.
    EXPECT_EQ(f->txtName.SelLength(), 3);
    EXPECT_EQ(f->txtName.SelText(), "öße");
    UserInput::Type(f->txtName, "\b");
    EXPECT_EQ(f->txtName.Text(), "Gr");
}

TEST_F(ControlsTest, CheckBoxValueChangesRaiseClick) {
    f->chkFlag.SetValue(forms::vbGrayed);
    UserInput::Click(f->chkFlag);  // grayed becomes checked
    UserInput::Click(f->chkFlag);
    // The first entry comes from code: setting the value raises Click just as a person's click
    // does. The two clicks then lead from 2 to 1 and from 1 to 0.
    EXPECT_EQ(f->log, "chkFlag(2),chkFlag(1),chkFlag(0),");
    EXPECT_THROW(f->chkFlag.SetValue(3), core::Error);
}

TEST_F(ControlsTest, ListIndexFromCodeRaisesClickAndFollowsItsEntry) {
    auto& l = f->lstItems;
    l.AddItem("b");
    l.AddItem("d");
    l.SetListIndex(1);
    l.AddItem("a", 0);
    EXPECT_EQ(l.NewIndex(), 0);
    // Inserting "a" at 0 pushes the selected "d" from index 1 to 2, and removing it brings "d"
    // back to 1. The selection stays with its entry, and neither shift raises Click.
    EXPECT_EQ(l.Describe(), "a|b|[d]");
    l.RemoveItem(0);
    EXPECT_EQ(l.Describe(), "b|[d]");
    l.SetListIndex(1);  // unchanged: no Click
    l.SetListIndex(-1);
    EXPECT_EQ(f->log, "lstItems(1),lstItems(-1),");
    l.SetItemData(1, 1033);
    EXPECT_EQ(l.ItemData(1), 1033);
    // Reading the text at an index out of range gives an empty string, whereas item data,
    // selection and insertion out of range raise.
    EXPECT_EQ(l.List(7), "");
    EXPECT_THROW(l.AddItem("x", 5), core::Error);
    EXPECT_THROW(l.SetListIndex(2), core::Error);
    EXPECT_THROW(l.ItemData(2), core::Error);
    l.RemoveItem(1);
    EXPECT_EQ(l.ListIndex(), -1);
}

TEST_F(ControlsTest, PersonChoosesInListsAndCombos) {
    f->cmbKind.AddItem("Alarm");
    f->cmbKind.AddItem("Warning");
    UserInput::Choose(f->cmbKind, "Warning");
    EXPECT_EQ(f->cmbKind.Text(), "Warning");
    // The match ignores case and raises Click like any other selection. Text that is not in the
    // list is refused.
    f->cmbKind.SetText("alarm");  // a drop-down list selects the entry of that text
    EXPECT_EQ(f->cmbKind.ListIndex(), 0);
    EXPECT_THROW(f->cmbKind.SetText("Other"), core::Error);
    UserInput::PressKey(f->cmbKind, forms::vbKeyDown);
    EXPECT_EQ(f->log, "cmbKind(Warning),cmbKind(Alarm),cmbKind(Warning),");
    EXPECT_THROW(UserInput::Choose(f->cmbKind, 5), core::Error);
}

TEST_F(ControlsTest, ControlsInAHiddenContainerCannotBeUsed) {
    // The text box itself is not changed. It counts as hidden because its frame is, for typing and
    // for focus alike.
    f->fraMain.SetVisible(false);
    EXPECT_FALSE(f->txtName.Shown());
    EXPECT_THROW(UserInput::Type(f->txtName, "a"), core::Error);
    EXPECT_THROW(f->txtName.SetFocus(), core::Error);
}

TEST_F(ControlsTest, MenusRaiseClickOnOpeningAndShortcutsChooseItems) {
    UserInput::ChooseMenu(f->mnuFileItem0);
    UserInput::PressKey(*f, forms::vbKeyF5);
    // Choosing an item first opens its menu, which logs "mnuFile,". F5 runs the second item
    // directly, so no second opening is logged.
    EXPECT_EQ(f->log, "mnuFile,mnuFileItem(0),mnuFileItem(1),");
    f->mnuFileItem0.SetEnabled(false);
    EXPECT_THROW(UserInput::ChooseMenu(f->mnuFileItem0), core::Error);
    EXPECT_THROW(UserInput::ChooseMenu(f->mnuFile), core::Error);  // a title opens, it is not chosen
}

TEST_F(ControlsTest, AMenuThatEnablesItsItemsWhenItOpensLetsThemBeChosen) {
    f->mnuFileItem0.SetEnabled(false);
    // The menu's Click runs before the item is checked, so a handler has this last chance to
    // enable it.
    f->mnuFile.Click.Subscribe([this] { f->mnuFileItem0.SetEnabled(true); });
    UserInput::ChooseMenu(f->mnuFileItem0);
    EXPECT_EQ(f->log, "mnuFile,mnuFileItem(0),");
    // And the other way round: an item its menu disables on opening is refused.
    f->log.clear();
    // The handler added earlier still runs and enables the item, then this one disables it. The
    // check comes after both, so only the opening is logged.
    f->mnuFile.Click.Subscribe([this] { f->mnuFileItem0.SetEnabled(false); });
    EXPECT_THROW(UserInput::ChooseMenu(f->mnuFileItem0), core::Error);
    EXPECT_EQ(f->log, "mnuFile,");
}

TEST_F(ControlsTest, SubmenusOpenOnTheWayToTheirItems) {
    auto& sub = f->Add<forms::Menu>("mnuSub");
    // Having a child turns mnuFileItem1 from an item that can be chosen into a title that opens,
    // with its own Click on the way.
    sub.SetParentMenu(&f->mnuFileItem1);
    sub.Click.Subscribe([this] { f->log += "mnuSub,"; });
    UserInput::ChooseMenu(sub);
    EXPECT_EQ(f->log, "mnuFile,mnuFileItem(1),mnuSub,");
    EXPECT_THROW(UserInput::ChooseMenu(f->mnuFileItem1), core::Error);  // it opens a submenu now
    // Hiding a menu on the path makes what lies below it unreachable, although the submenu itself
    // is still visible.
    f->mnuFileItem1.SetVisible(false);
    EXPECT_THROW(UserInput::ChooseMenu(sub), core::Error);
}

TEST_F(ControlsTest, PopupMenuRunsTheChosenItemBeforeItReturns) {
    TestModal modal;
    f->mnuFile.SetVisible(false);  // hidden menus serve as popups
    // Two popups are queued: in the first the item with index 1 is chosen, in the second an empty
    // name closes the menu without a choice. The menu's own Click comes both times.
    modal.ExpectPopup("mnuFile", "mnuFileItem", 1);
    modal.ExpectPopup("mnuFile", "");
    f->PopupMenu(f->mnuFile);
    f->log += "returned,";
    f->PopupMenu(f->mnuFile);
    // "returned," stands after the item's entry, so the chosen handler had finished before
    // PopupMenu came back.
    EXPECT_EQ(f->log, "mnuFile,mnuFileItem(1),returned,mnuFile,");
}

TEST_F(ControlsTest, F1ShowsTheFocusedControlsHelpElseTheForms) {
    // The help log is shared and not tied to a form, so it is emptied first.
    help::Help::Reset();
    forms::App::SetHelpFile("/opt/help/Alarmsystem.chm");
    f->SetHelpContextID(20029);
    f->txtName.SetHelpContextID(20048);
    UserInput::PressKey(f->txtName, forms::vbKeyF1);
    // The check box has no help number of its own, so the form's 20029 is used.
    UserInput::PressKey(f->chkFlag, forms::vbKeyF1);
    EXPECT_EQ(help::Help::Log(), (std::vector<std::string>{"show /opt/help/Alarmsystem.chm#20048",
                                                           "show /opt/help/Alarmsystem.chm#20029"}));
}

TEST_F(ControlsTest, SendKeysRunsAfterTheHandler) {
    std::string order;
    f->chkFlag.Click.Subscribe([&] {
        // The keys are only queued here. Had they been sent at once, the focus entry would come
        // before "handler,".
        forms::SendKeys("{TAB}");
        order += "handler,";
    });
    f->cmbKind.GotFocus.Subscribe([&] { order += "cmbKind focus,"; });
    UserInput::Click(f->chkFlag);
    EXPECT_EQ(order, "handler,cmbKind focus,");
    // A key name that is not known is reported by the call itself, not when the queue is run.
    EXPECT_THROW(forms::SendKeys("{NOPE}"), core::Error);
}

TEST_F(ControlsTest, MouseCaptureKeepsMovesOnThePressedControl) {
    auto& pic = f->Add<forms::PictureBox>("pctSplit");
    pic.Move(1000, 0, 45, 2000);
    f->lstItems.Move(0, 0, 900, 2000);
    std::string moves;
    pic.MouseMove.Subscribe([&](int b, int, float x, float) { moves += std::to_string(b) + ":" + std::to_string(int(x)) + " "; });
    pic.MouseUp.Subscribe([&](int, int, float x, float) { moves += "up:" + std::to_string(int(x)); });
    UserInput::MouseDown(pic, 1, 0, 10, 10);
    // Coordinates are turned into those of the pressed box: 500 in the list, whose left edge is 0,
    // is 500 - 1000 = -500 in the box at 1000. The release at 400 gives -600 in the same way.
    UserInput::MouseMove(f->lstItems, 1, 0, 500, 10);  // outside the box: still its move, its coordinates
    UserInput::MouseUp(f->lstItems, 1, 0, 400, 10);
    EXPECT_EQ(moves, "1:-500 up:-600");
}

}  // namespace
