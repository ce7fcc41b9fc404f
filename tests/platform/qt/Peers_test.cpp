/*
 * Checks both directions between the runtime's controls and their Qt widgets: input to a widget
 * must raise the control's events, and values set in code must show in the widget. The input tests
 * perform the same actions through QTest and through UserInput, compare the two logs and then hold
 * one against a literal string, which catches a mistake common to both ways. The remaining tests
 * use a single form and look at refused input, queued calls, release inside a handler, multi-line
 * text, list changes and elements loaded at run time.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "QtDemoForm.h"
#include "QtFixture.h"
#include "forms/Keys.h"
#include "forms/Runtime.h"
#include "forms/UserInput.h"
#include "qt/QtConvert.h"

using forms::UserInput;

namespace {

// Two copies of the demo dialog, both shown: one driven through its widgets, one through
// UserInput as the headless tests drive it. Their logs must match.
class QtPeersTest : public QtTest {
protected:
    void SetUp() override {
        QtTest::SetUp();
        viaQt = forms::New<FQtDemo>();
        viaQt->Show();
        headless = forms::New<FQtDemo>();
        headless->Show();
        // Showing a form can log events of its own, such as txtName.GotFocus, so the logs are
        // emptied to start at the first action. The focus is in txtName by then, which is why
        // several expected logs begin with txtName.LostFocus.
        viaQt->log.clear();
        headless->log.clear();
    }
    // Both forms are released before the base fixture is torn down.
    void TearDown() override {
        viaQt.reset();
        headless.reset();
        QtTest::TearDown();
    }
    std::shared_ptr<FQtDemo> viaQt, headless;
};

}  // namespace

TEST_F(QtPeersTest, TypingIntoTheTextBoxRaisesTheEventsOfUserInput) {
    QWidget* edit = WidgetOf(viaQt->txtName);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClicks(edit, "Ab");
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_Backspace);
    // A letter without a key of its own (another layout's key): only its text arrives.
    QKeyEvent umlaut(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("ä"));
    QApplication::sendEvent(edit, &umlaut);

    UserInput::Focus(headless->txtName);
    UserInput::Type(headless->txtName, "Ab");
    UserInput::PressKey(*headless, forms::vbKeyLeft);
    UserInput::PressKey(*headless, forms::vbKeyBack);
    UserInput::Type(headless->txtName, "ä");

    EXPECT_EQ(viaQt->log, headless->log);
    // KeyDown carries the key and the shift state, KeyPress the character: "A" gives 65,1 and 65,
    // "b" gives 66,0 and 98. Left has no character and so no KeyPress. It puts the caret between
    // the letters, Backspace then removes the "A", and the umlaut goes in before the "b", leaving
    // the caret at 1.
    EXPECT_EQ(viaQt->log,
              "KeyDown(65,1),KeyPress(65),Change(A),KeyUp(65),KeyDown(66,0),KeyPress(98),Change(Ab),KeyUp(66),"
              "KeyDown(37,0),KeyUp(37),KeyDown(8,0),KeyPress(8),Change(b),KeyUp(8),KeyPress(228),Change(äb),");
    // The widget shows the runtime's text and caret.
    auto* line = static_cast<QLineEdit*>(edit);
    EXPECT_EQ(qtpeer::U(line->text()), "äb");
    EXPECT_EQ(line->cursorPosition(), 1);
}

TEST_F(QtPeersTest, ClicksOnButtonsBoxesAndListsRaiseTheEventsOfUserInput) {
    QTest::mouseClick(WidgetOf(viaQt->chkFlag), Qt::LeftButton);
    QTest::mouseClick(WidgetOf(viaQt->chkFlag), Qt::LeftButton);
    QTest::mouseClick(WidgetOf(viaQt->optB), Qt::LeftButton);
    QTest::mouseClick(WidgetOf(viaQt->optA), Qt::LeftButton);
    auto* list = static_cast<QListWidget*>(WidgetOf(viaQt->lstItems));
    // The click goes to the viewport because visualItemRect gives viewport coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    auto* combo = static_cast<QComboBox*>(WidgetOf(viaQt->cmbKind));
    // Emitting the signal by hand doesn't change the combo box itself, so the "Message" it shows
    // at the end must have come back from the runtime.
    Q_EMIT combo->activated(1);
    QTest::mouseClick(WidgetOf(viaQt->cmdCancel), Qt::LeftButton);

    UserInput::Click(headless->chkFlag);
    UserInput::Click(headless->chkFlag);
    UserInput::Click(headless->optB);
    UserInput::Click(headless->optA);
    UserInput::Choose(headless->lstItems, 2);
    UserInput::DoubleClick(headless->lstItems);
    UserInput::Choose(headless->cmbKind, 1);
    UserInput::Click(headless->cmdCancel);

    EXPECT_EQ(viaQt->log, headless->log);
    EXPECT_EQ(viaQt->log,
              "txtName.LostFocus,chkFlag.GotFocus,chkFlag(1),chkFlag(0),optB,optA,lstItems(2),lstItems.DblClick,"
              "cmbKind(Message),cmdCancel,");
    // Qt toggled nothing on its own: the widgets show the runtime's values.
    EXPECT_EQ(static_cast<QCheckBox*>(WidgetOf(viaQt->chkFlag))->checkState(), Qt::Unchecked);
    EXPECT_TRUE(static_cast<QRadioButton*>(WidgetOf(viaQt->optA))->isChecked());
    EXPECT_FALSE(static_cast<QRadioButton*>(WidgetOf(viaQt->optB))->isChecked());
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(combo->currentText(), "Message");
}

TEST_F(QtPeersTest, KeysOnTheWindowReachTheFocusedControlAndTheFormsButtons) {
    QWidget* window = WindowOf(*viaQt);
    QTest::keyClick(window, Qt::Key_Tab);
    QTest::keyClick(window, Qt::Key_Space);
    // Qt reports Shift+Tab as a key of its own, while UserInput takes Tab with the shift mask.
    QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(window, Qt::Key_Return);
    QTest::keyClick(window, Qt::Key_Escape);
    QTest::keyClick(window, Qt::Key_F5);

    UserInput::PressKey(*headless, forms::vbKeyTab);
    UserInput::PressKey(*headless, forms::vbKeySpace);
    UserInput::PressKey(*headless, forms::vbKeyTab, forms::vbShiftMask);
    UserInput::PressKey(*headless, forms::vbKeyReturn);
    UserInput::PressKey(*headless, forms::vbKeyEscape);
    UserInput::PressKey(*headless, forms::vbKeyF5);

    EXPECT_EQ(viaQt->log, headless->log);
    // A release goes to the control that has the focus by then. The first Tab's KeyUp lands on
    // chkFlag, which logs no keys; the second one's lands on txtName and shows up without a
    // KeyDown. Return then clicks cmdOk, Escape clicks cmdCancel and F5 runs the menu item with
    // that shortcut.
    EXPECT_EQ(viaQt->log,
              "KeyDown(9,0),txtName.LostFocus,chkFlag.GotFocus,chkFlag(1),txtName.GotFocus,KeyUp(9),KeyDown(13,0),"
              "txtName.LostFocus,cmdOk,cmdCancel,mnuFileItem(1),");
}

TEST_F(QtPeersTest, MenusRaiseClickWhenOpenedAndTheItemsClickWhenChosen) {
    auto* bar = WindowOf(*viaQt)->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 1);
    QMenu* file = bar->actions().at(0)->menu();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(qtpeer::U(file->title()), "&File");
    // Unlike exec, popup returns at once, so the test can go on to trigger an entry while the menu
    // is open.
    file->popup(QPoint(0, 0));
    QAction* refresh = file->actions().at(1);
    EXPECT_EQ(qtpeer::U(refresh->text()), "&Refresh\tF5");
    refresh->trigger();
    // Triggering the action directly doesn't close the menu.
    file->hide();

    UserInput::ChooseMenu(headless->mnuFileItem1);
    EXPECT_EQ(viaQt->log, headless->log);
    EXPECT_EQ(viaQt->log, "mnuFile,mnuFileItem(1),");

    viaQt->mnuFileItem0.SetEnabled(false);
    viaQt->mnuFileItem1.SetChecked(true);
    EXPECT_FALSE(file->actions().at(0)->isEnabled());
    // The pointer was taken before the change, so this also requires the entry to be updated in
    // place and not replaced.
    EXPECT_TRUE(refresh->isChecked());
}

TEST_F(QtPeersTest, ThePictureBoxGetsTheMouseInTwipsWithTheCapture) {
    QWidget* pic = WidgetOf(viaQt->picDraw);
    QTest::mousePress(pic, Qt::LeftButton, {}, QPoint(10, 20));
    QTest::mouseMove(pic, QPoint(30, 40));
    QTest::mouseRelease(pic, Qt::LeftButton, {}, QPoint(200, 40));  // outside: the capture keeps it

    // The same points in twips, 15 to a pixel: (10, 20) becomes (150, 300) and (200, 40) becomes
    // (3000, 600).
    UserInput::MouseDown(headless->picDraw, forms::vbLeftButton, 0, 150, 300);
    UserInput::MouseMove(headless->picDraw, forms::vbLeftButton, 0, 450, 600);
    UserInput::MouseUp(headless->picDraw, forms::vbLeftButton, 0, 3000, 600);
    EXPECT_EQ(viaQt->log, headless->log);
    // Released outside the box: no Click.
    EXPECT_EQ(viaQt->log, "txtName.LostFocus,MouseDown(1,0,150,300),MouseMove(1,450,600),MouseUp(1,3000,600),");

    viaQt->log.clear();
    QTest::mouseClick(pic, Qt::LeftButton, {}, QPoint(4, 6));
    // Pressed and released inside the box, so Click follows MouseUp; (4, 6) in pixels is (60, 90)
    // in twips.
    EXPECT_EQ(viaQt->log, "MouseDown(1,0,60,90),MouseUp(1,60,90),picDraw.Click,");
}

TEST_F(QtPeersTest, TheCloseBoxIsCloseWindow) {
    WindowOf(*viaQt)->close();
    UserInput::CloseWindow(*headless);
    EXPECT_EQ(viaQt->log, headless->log);
    EXPECT_EQ(viaQt->log, "QueryUnload(0),Unload,");
    EXPECT_FALSE(WindowOf(*viaQt)->isVisible());
}

TEST_F(QtPeersTest, WidgetsMirrorWhatCodeSets) {
    auto& f = *viaQt;
    f.txtName.SetText("Pump 1");
    f.txtName.SetSelStart(2);
    f.txtName.SetSelLength(3);
    f.lstItems.AddItem("zero", 0);
    // With "zero" put in front, index 3 is the last of four entries; removing it leaves zero, one,
    // two, and index 1 selects "one".
    f.lstItems.RemoveItem(3);
    f.lstItems.SetListIndex(1);
    f.chkFlag.SetValue(forms::vbGrayed);
    f.cmdOk.SetCaption("&Apply");
    f.cmdCancel.SetEnabled(false);
    f.lblName.SetVisible(false);
    f.fraMain.Move(240, 240, 3000, 1200);
    f.SetCaption("Changed");

    auto* line = static_cast<QLineEdit*>(WidgetOf(f.txtName));
    auto* list = static_cast<QListWidget*>(WidgetOf(f.lstItems));
    std::string rows;
    // The asterisk marks the widget's current row.
    for (int i = 0; i < list->count(); ++i) rows += qtpeer::U(list->item(i)->text()) + (i == list->currentRow() ? "*" : "") + ",";
    // Two characters in, three long: "mp " with the blank.
    EXPECT_EQ(qtpeer::U(line->text()) + "|" + qtpeer::U(line->selectedText()), "Pump 1|mp ");
    EXPECT_EQ(rows, "zero,one*,two,");
    EXPECT_EQ(static_cast<QCheckBox*>(WidgetOf(f.chkFlag))->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(qtpeer::U(static_cast<QPushButton*>(WidgetOf(f.cmdOk))->text()), "&Apply");
    EXPECT_FALSE(WidgetOf(f.cmdCancel)->isEnabled());
    EXPECT_FALSE(WidgetOf(f.lblName)->isVisible());
    // Twips divided by 15: 240 gives 16, 3000 gives 200 and 1200 gives 80.
    EXPECT_EQ(WidgetOf(f.fraMain)->geometry(), QRect(16, 16, 200, 80));
    EXPECT_EQ(WidgetOf(f.txtName)->parentWidget(), WidgetOf(f.fraMain));  // inside its container
    EXPECT_EQ(qtpeer::U(WindowOf(f)->windowTitle()), "Changed");
}

TEST_F(QtPeersTest, ADisabledControlRefusesThePersonAndTheErrorGoesToTheHandler) {
    viaQt->chkFlag.SetEnabled(false);
    // The widget is disabled too, so Qt sends it nothing; a forced click still reaches the runtime,
    // which refuses it without touching the value.
    WidgetOf(viaQt->chkFlag)->setEnabled(true);
    QTest::mouseClick(WidgetOf(viaQt->chkFlag), Qt::LeftButton);
    // The error doesn't come out of the click; it is collected and fetched here.
    auto errs = TakeErrors();
    ASSERT_EQ(errs.size(), 1u);
    EXPECT_NE(errs[0].find("disabled"), std::string::npos) << errs[0];
    EXPECT_EQ(viaQt->chkFlag.Value(), 0);
    EXPECT_EQ(static_cast<QCheckBox*>(WidgetOf(viaQt->chkFlag))->checkState(), Qt::Unchecked);
    // The refusal comes before any focus change, so not even txtName.LostFocus is logged.
    EXPECT_EQ(viaQt->log, "");
}

TEST_F(QtPeersTest, QueuedCallsRunFromTheQtEventLoop) {
    std::string ran;
    forms::Post([&] { ran += "posted,"; });
    // Post only queues the call; it must not run before the event loop does.
    EXPECT_EQ(ran, "");
    QTest::qWait(100);
    EXPECT_EQ(ran, "posted,");
}

TEST_F(QtPeersTest, AFormReleasedByItsHandlerTakesItsWindowAlong) {
    QPointer<QWidget> window = WindowOf(*viaQt);
    // The handler drops the test's only reference while the click is still being processed, so the
    // form has to last until its own event is finished.
    viaQt->cmdOk.Click.Subscribe([this] { viaQt.reset(); });
    QTest::mouseClick(WidgetOf(viaQt->cmdOk), Qt::LeftButton);
    EXPECT_EQ(viaQt, nullptr);
    Settle();
    // The QPointer turns null once the widget is destroyed, which is only expected after Settle.
    EXPECT_TRUE(window.isNull());
}

namespace {
class FMemo : public forms::Form {
public:
    FMemo() : Form("FMemo"), txtMemo(Add<forms::TextBox>("txtMemo")) {
        Move(0, 0, 4000, 3000);
        txtMemo.Move(120, 120, 3000, 1500);
        // Set before the form is shown; the test relies on the widget being a QPlainTextEdit.
        txtMemo.SetMultiLine(true);
        txtMemo.Change.Subscribe([this] { log += "Change,"; });
    }
    forms::TextBox& txtMemo;
    std::string log;
};
}  // namespace

TEST_F(QtTest, AMultiLineTextBoxShowsItsLinesAndTheRuntimesCaret) {
    auto f = forms::New<FMemo>();
    f->Show();
    f->txtMemo.SetText("one\r\ntwo");
    f->txtMemo.SetSelStart(6);  // after "one\r\nt"
    auto* area = static_cast<QPlainTextEdit*>(WidgetOf(f->txtMemo));
    EXPECT_EQ(qtpeer::U(area->toPlainText()), "one\ntwo");
    // The runtime counts a line break as two characters and Qt as one, so 6 in the runtime's text
    // is 5 here.
    EXPECT_EQ(area->textCursor().position(), 5);
    f->log.clear();
    QTest::keyClicks(area->viewport(), "x");
    EXPECT_EQ(f->txtMemo.Text(), "one\r\ntxwo");
    EXPECT_EQ(qtpeer::U(area->toPlainText()), "one\ntxwo");
    EXPECT_EQ(area->textCursor().position(), 6);
    EXPECT_EQ(f->log, "Change,");
    // A click puts the runtime's caret where Qt put it: the start of the second line.
    const QRect line2 = area->cursorRect(QTextCursor(area->document()->findBlockByNumber(1)));
    QTest::mouseClick(area->viewport(), Qt::LeftButton, {}, QPoint(line2.left() + 1, line2.center().y()));
    // Past "one" and both characters of the line break, where Qt's own position would be 4.
    EXPECT_EQ(f->txtMemo.SelStart(), 5);
}

TEST_F(QtPeersTest, ListsFollowEveryChangeOfTheirEntries) {
    auto& l = viaQt->lstItems;
    auto& c = viaQt->cmbKind;
    auto* list = static_cast<QListWidget*>(WidgetOf(l));
    auto* combo = static_cast<QComboBox*>(WidgetOf(c));
    // Reads the entries from the widgets, list first and combo box after the bar; the next lambda
    // builds the same string from the controls, so the two can be compared directly.
    auto shown = [&] {
        std::string s;
        for (int i = 0; i < list->count(); ++i) s += qtpeer::U(list->item(i)->text()) + ",";
        s += "|";
        for (int i = 0; i < combo->count(); ++i) s += qtpeer::U(combo->itemText(i)) + ",";
        return s;
    };
    // Within this test the name hides the fixture's own runtime member.
    auto runtime = [&] {
        std::string s;
        for (int i = 0; i < l.ListCount(); ++i) s += l.List(i) + ",";
        s += "|";
        for (int i = 0; i < c.ListCount(); ++i) s += c.List(i) + ",";
        return s;
    };
    // The changes build on one another and must stay in this order: SetList, for instance, needs
    // the entries left by the steps before it. The last step removes the final row before the
    // first, leaving n1 to n198.
    const std::function<void()> changes[] = {
        [&] { l.AddItem("four"); c.AddItem("Info"); },
        [&] { l.AddItem("one", 1); c.AddItem("Alarm", 0); },  // a duplicate text in the middle
        [&] { l.RemoveItem(0); c.RemoveItem(2); },
        [&] { l.SetList(1, "zwei"); },
        [&] { l.Clear(); c.Clear(); },
        [&] { for (int i = 0; i < 200; ++i) l.AddItem("n" + std::to_string(i)); },
        [&] { l.RemoveItem(199); l.RemoveItem(0); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        // Compared after every change, so a slip can't be covered up by a later Clear.
        EXPECT_EQ(shown(), runtime()) << "after change " << i;
    }
}

TEST_F(QtPeersTest, ElementsLoadedAtRunTimeGetTheirWidgetsAndMenuEntries) {
    // Index 2 joins the existing elements 0 and 1 and so becomes the third entry of the menu.
    auto& item = viaQt->LoadElementAs<forms::Menu>("mnuFileItem", 2);
    item.SetCaption("&Close");
    item.SetVisible(true);
    QMenu* file = WindowOf(*viaQt)->findChild<QMenuBar*>()->actions().at(0)->menu();
    ASSERT_EQ(file->actions().size(), 3);
    EXPECT_EQ(qtpeer::U(file->actions().at(2)->text()), "&Close");
    EXPECT_TRUE(file->actions().at(2)->isVisible());
    file->actions().at(2)->trigger();
    // The entry was triggered without opening the menu, so there is no mnuFile before it.
    EXPECT_EQ(viaQt->log, "mnuFileItem(2),");

    viaQt->UnloadElement("mnuFileItem", 2);
    // The action is still found at index 2 after unloading; it is hidden, not taken out of the
    // menu.
    EXPECT_FALSE(file->actions().at(2)->isVisible());
}
