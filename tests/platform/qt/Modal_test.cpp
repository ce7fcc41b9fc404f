/*
 * Runs modal forms, message boxes, popup menus and the colour dialog, and checks what they return
 * or leave behind. Each of these calls blocks in a nested event loop, so a test first hands
 * WhenModal a step that plays the person, and then makes the call. The step runs inside that loop
 * and has to close the window, or the call does not return. Results are compared after the call,
 * often through a log that shows the order of events.
 */
#include <QApplication>
#include <algorithm>
#include <QColorDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "QtDemoForm.h"
#include "QtFixture.h"
#include "forms/CommonDialog.h"
#include "forms/Runtime.h"
#include "forms/UserInput.h"
#include "qt/QtConvert.h"

namespace {

// Runs step once the modal window or box is up and Qt is waiting for the person.
void WhenModal(std::function<void()> step) {
    // The step is moved into the timer because WhenModal returns before it runs. Steps may capture
    // a test's locals by reference, since the blocking call that follows runs them while those
    // locals are still alive.
    QTimer::singleShot(0, [step = std::move(step)] {
        // Waits at most 100 times 5 ms. The step runs even if nothing came up, so steps that use
        // the window check it for null first.
        for (int i = 0; i < 100 && !QApplication::activeModalWidget() && !QApplication::activePopupWidget(); ++i)
            QTest::qWait(5);
        step();
    });
}

// Compares the whole caption, the mnemonic's ampersand included, so "&No" matches and "No" does
// not. Gives null when no button has that text.
QPushButton* ButtonOf(QMessageBox* box, const char* text) {
    for (QAbstractButton* b : box->buttons())
        if (b->text() == QString::fromUtf8(text)) return static_cast<QPushButton*>(b);
    return nullptr;
}

}  // namespace

TEST_F(QtTest, AModalFormRunsANestedLoopUntilItIsHidden) {
    auto owner = forms::New<FQtDemo>();
    owner->Show();
    auto dialog = forms::New<FQtDemo>();
    dialog->cmdOk.Click.Subscribe([&] { dialog->Hide(); });
    std::string log;
    owner->cmdOk.Click.Subscribe([&] {
        log += "before,";
        WhenModal([&] {
            log += std::string("modal=") + (QApplication::activeModalWidget() == WindowOf(*dialog) ? "dialog" : "?") + ",";
            QTest::mouseClick(WidgetOf(dialog->txtName), Qt::LeftButton);
            QTest::keyClicks(WidgetOf(dialog->txtName), "x");
            // Sent to the window, not the text box; the click handler then hides the dialog, which
            // ends the loop and lets Show return.
            QTest::keyClick(WindowOf(*dialog), Qt::Key_Return);  // the Default button hides it
        });
        dialog->Show(1, owner.get());
        // The dialog is hidden but not unloaded, so the text typed into it can still be read.
        log += "after(" + dialog->txtName.Text() + "),";
    });
    QTest::mouseClick(WidgetOf(owner->cmdOk), Qt::LeftButton);
    EXPECT_EQ(log, "before,modal=dialog,after(x),");
    EXPECT_FALSE(WindowOf(*dialog)->isVisible());
    // Typing "x" gives key code 88 for KeyDown and KeyUp but character 120 for KeyPress. Return
    // reaches the form as KeyDown(13,0), and the focus leaves the text box before the button's
    // click is logged.
    EXPECT_EQ(dialog->log, "txtName.GotFocus,KeyDown(88,0),KeyPress(120),Change(x),KeyUp(88),KeyDown(13,0),"
                           "txtName.LostFocus,cmdOk,");
}

TEST_F(QtTest, MessageBoxesAnswerWithTheButtonThePersonPressed) {
    struct Case {
        int buttons;
        const char* press;
        int answer;
    } cases[] = {
        {forms::vbYesNo, "&No", forms::vbNo},
        {forms::vbYesNoCancel, "Cancel", forms::vbCancel},
        {forms::vbOKCancel, "OK", forms::vbOK},
        {forms::vbOKOnly | forms::vbInformation, "OK", forms::vbOK},
    };
    for (const Case& c : cases) {
        std::string shown;
        WhenModal([&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // Read while the box is up and compared after MsgBox has returned.
            shown = qtpeer::U(box->windowTitle()) + "|" + qtpeer::U(box->text());
            QPushButton* b = ButtonOf(box, c.press);
            ASSERT_NE(b, nullptr) << c.press;
            b->click();
        });
        EXPECT_EQ(forms::MsgBox("Delete the group?", c.buttons, "Alarms"), c.answer) << c.press;
        EXPECT_EQ(shown, "Alarms|Delete the group?");
    }
}

TEST_F(QtTest, TheButtonsOfMessageBoxesAndDialogsSpeakTheStudioLanguage) {
    struct Case {
        long lcid;
        bool translated;
        int buttons;
        const char* texts;  // sorted
    } cases[] = {
        {1031, true, forms::vbOKCancel, "Abbrechen|OK|"},
        {1031, true, forms::vbYesNoCancel, "&Ja|&Nein|Abbrechen|"},
        {1033, false, forms::vbOKCancel, "Cancel|OK|"},
        {1033, false, forms::vbYesNo, "&No|&Yes|"},
        {1036, true, forms::vbYesNo, "&Non|&Oui|"},
        // A language Qt has no translation for keeps Qt's English.
        {0x0436, false, forms::vbOKCancel, "Cancel|OK|"},
    };
    for (const Case& c : cases) {
        // The result tells whether a translation was found, so it is false both for English and
        // for a language without one.
        EXPECT_EQ(runtime->SetLanguage(c.lcid), c.translated) << c.lcid;
        std::string texts;
        WhenModal([&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            std::vector<std::string> shown;
            for (QAbstractButton* b : box->buttons()) shown.push_back(qtpeer::U(b->text()));
            // Sorted so that the platform's button order does not matter. The ampersand sorts
            // before letters, hence "&Ja|&Nein|Abbrechen|".
            std::sort(shown.begin(), shown.end());
            for (const std::string& t : shown) texts += t + "|";
            QTest::keyClick(box, Qt::Key_Escape);
        });
        forms::MsgBox("Delete the group?", c.buttons, "Alarms");
        EXPECT_EQ(texts, c.texts) << c.lcid;
    }
    // The colour dialog's buttons too.
    runtime->SetLanguage(1031);
    std::string cancel;
    WhenModal([&] {
        auto* d = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        for (QPushButton* b : d->findChildren<QPushButton*>()) cancel += qtpeer::U(b->text()) + "|";
        d->reject();
    });
    auto f = forms::New<FQtDemo>();
    f->Add<forms::CommonDialog>("dlgColor").ShowColor();
    // Only searched for, as the dialog may contain other push buttons whose texts are collected
    // too.
    EXPECT_NE(cancel.find("Abbrechen|"), std::string::npos) << cancel;
    // Other tests find buttons by their English captions, so the language set for the dialog is
    // not left in place.
    runtime->SetLanguage(1033);
}

TEST_F(QtTest, EscapeOnAMessageBoxIsCancel) {
    WhenModal([] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
    EXPECT_EQ(forms::MsgBox("Save?", forms::vbYesNoCancel, "Alarms"), forms::vbCancel);
}

TEST_F(QtTest, APopupMenuRunsTheChosenItemBeforeItReturns) {
    auto f = forms::New<FQtDemo>();
    f->Show();
    // Drops what showing the form logged, so the log holds only the popup's events.
    f->log.clear();
    WhenModal([] {
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        // The first Down highlights the first item and the second Down the next one, which logs as
        // mnuFileItem(1).
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
    });
    f->PopupMenu(f->mnuFile);
    f->log += "returned,";
    EXPECT_EQ(f->log, "mnuFile,mnuFileItem(1),returned,");
}

TEST_F(QtTest, TheColourDialogTakesThePersonsColourAndCancelKeepsThePreset) {
    auto f = forms::New<FQtDemo>();
    auto& dlg = f->Add<forms::CommonDialog>("dlgColor");
    f->Show();
    dlg.SetColor(0x0000FF);
    WhenModal([] {
        auto* d = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->currentColor(), QColor(255, 0, 0));  // the preset, from 0x00BBGGRR
        d->setCurrentColor(QColor(1, 2, 3));
        d->accept();
    });
    dlg.ShowColor();
    // Red is the lowest byte: QColor(1, 2, 3) becomes 0x030201.
    EXPECT_EQ(dlg.Color(), 0x030201);
    WhenModal([] {
        auto* d = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->setCurrentColor(QColor(9, 9, 9));
        d->reject();
    });
    dlg.ShowColor();
    // Had the rejected colour been taken, this would be 0x090909.
    EXPECT_EQ(dlg.Color(), 0x030201);
}
