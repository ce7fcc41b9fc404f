// Controls that come and go while their form has a window: control-array elements loaded and
// unloaded at run time (also from their own handlers), forms unloaded while shown, menu elements.
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "QtFixture.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Menu.h"
#include "forms/TextBox.h"
#include "forms/Toolbar.h"
#include "forms/UserInput.h"
#include "qt/FormPeer.h"
#include "qt/QtConvert.h"

namespace {

// Preview cells and buttons made at run time from element 0, as the editor's dialogs do.
class FCells : public forms::Form {
public:
    // Element 0 of each array is created here with index 0 and stays as the template for the
    // elements loaded at run time. The reference members are bound in the order of their
    // declarations below.
    FCells()
        : Form("FCells"),
          txtCell(Add<forms::TextBox>("txtCell", nullptr, 0)),
          cmdItem(Add<forms::CommandButton>("cmdItem", nullptr, 0)),
          cmdClose(Add<forms::CommandButton>("cmdClose")),
          mnuList(Add<forms::Menu>("mnuList")),
          mnuItem0(Add<forms::Menu>("mnuItem", nullptr, 0)) {
        Move(0, 0, 6000, 4000);
        txtCell.Move(120, 120, 1200, 315);
        // The template cell stays hidden, so the tests can expect exactly four shown line edits,
        // the ones the load handler adds.
        txtCell.SetVisible(false);
        cmdItem.Move(120, 600, 1200, 375);
        cmdItem.SetCaption("Item 0");
        cmdClose.Move(3000, 3000, 1200, 375);
        cmdClose.SetCaption("Close");
        // As the Cancel button it is what Escape clicks, and its handler hides the form. That is
        // how the modal test ends the loop with a key press.
        cmdClose.SetCancel(true);
        mnuList.SetCaption("&List");
        mnuItem0.SetCaption("Item 0");
        mnuItem0.SetParentMenu(&mnuList);
        // Runs on each load, not once per object: a form shown again after Unload gets four new
        // cells. The counters for buttons and menus are not reset here.
        LoadEvent.Subscribe([this] {
            for (int i = 1; i <= 4; ++i) {
                auto& cell = LoadElementAs<forms::TextBox>("txtCell", i);
                // Cells are 1200 wide and 1300 apart: i = 1 starts at 120 and i = 4 at 4020,
                // ending at 5220, inside the form's 6000.
                cell.Move(120 + 1300.0f * static_cast<float>(i - 1), 120, 1200, 315);
                cell.SetText("cell " + std::to_string(i));
                cell.ZOrder(0);
                cell.SetVisible(true);
            }
        });
        // A run-time button unloads itself when clicked; element 0 loads the next one.
        WireArray<forms::CommandButton>("cmdItem", [this](forms::CommandButton& b) {
            b.Click.Subscribe([this, &b] {
                const int i = b.Index();
                if (i == 0) {
                    // The counter only goes up, so an index is not used again after its button is
                    // unloaded: with 1 to 3 gone, the next click makes element 4.
                    auto& n = LoadElementAs<forms::CommandButton>("cmdItem", ++loaded);
                    n.Move(120 + 1300.0f * static_cast<float>(loaded), 600, 1200, 375);
                    n.SetCaption("Item " + std::to_string(loaded));
                    n.SetVisible(true);
                } else {
                    // This takes away the button whose Click is running, so nothing after it may
                    // touch b.
                    UnloadElement("cmdItem", i);
                }
            });
        });
        WireArray<forms::Menu>("mnuItem", [this](forms::Menu& m) {
            m.Click.Subscribe([this, &m] {
                const int i = m.Index();
                if (i == 0) {
                    auto& n = LoadElementAs<forms::Menu>("mnuItem", ++menus);
                    n.SetCaption("Item " + std::to_string(menus));
                    n.SetVisible(true);
                } else {
                    UnloadElement("mnuItem", i);
                }
            });
        });
        // Hides without unloading, so the elements still exist when a modal Show returns and the
        // test has to call Unload itself.
        cmdClose.Click.Subscribe([this] { Hide(); });
    }
    forms::TextBox& txtCell;
    forms::CommandButton& cmdItem;
    forms::CommandButton& cmdClose;
    forms::Menu& mnuList;
    forms::Menu& mnuItem0;
    int loaded = 0;
    int menus = 0;
};

// isVisibleTo asks whether an edit would show if the window did, so the count also means something
// for a hidden window. The hidden template is found by findChildren but not counted.
int ShownLineEdits(QWidget* window) {
    int n = 0;
    for (auto* e : window->findChildren<QLineEdit*>())
        if (e->isVisibleTo(window)) ++n;
    return n;
}

}  // namespace

TEST_F(QtTest, AFormUnloadedWhileShownTakesTheWidgetsOfItsRunTimeElementsWithIt) {
    auto f = forms::New<FCells>();
    for (int round = 0; round < 2; ++round) {
        f->Show();
        QWidget* window = WindowOf(*f);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(ShownLineEdits(window), 4) << round;
        ASSERT_TRUE(f->Unload());
        Settle();
        EXPECT_EQ(ShownLineEdits(window), 0) << round;
        EXPECT_EQ(window->findChildren<QLineEdit*>().size(), 1) << "only the template's widget stays, round " << round;
    }
}

TEST_F(QtTest, AModalDialogUnloadedAfterItsLoopEndedLeavesNoPeerOfAGoneControl) {
    auto f = forms::New<FCells>();
    // Armed before Show(1), which does not return until the form is hidden; the timer fires inside
    // that nested loop. It polls for the modal window, at most 100 waits of 5 ms, and then sends
    // Escape.
    QTimer::singleShot(0, [&] {
        for (int i = 0; i < 100 && !QApplication::activeModalWidget(); ++i) QTest::qWait(5);
        QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
    });
    f->Show(1);
    ASSERT_TRUE(f->Unload());
    Settle();
    f->Show();  // the form loads again: new elements, new widgets
    QWidget* window = WindowOf(*f);
    EXPECT_EQ(ShownLineEdits(window), 4);
    // Each control must lead to its own widget, for example element 3 to an edit reading "cell 3".
    // An entry left over from an unloaded control could show up here as a missing widget or a
    // wrong text.
    for (forms::Control* c : f->ArrayElements("txtCell")) {
        auto* edit = qobject_cast<QLineEdit*>(runtime->PeerOf(*f)->WidgetOf(*c));
        ASSERT_NE(edit, nullptr) << c->QualifiedName();
        EXPECT_EQ(qtpeer::U(edit->text()), static_cast<forms::TextBox*>(c)->Text());
    }
}

TEST_F(QtTest, AButtonThatUnloadsItselfInItsClickIsGoneFromTheWindow) {
    auto f = forms::New<FCells>();
    f->Show();
    QWidget* window = WindowOf(*f);
    // Three clicks load elements 1 to 3; element 0 stays, as its handler never unloads it.
    for (int i = 0; i < 3; ++i) QTest::mouseClick(ShownButton(window, "Item 0"), Qt::LeftButton);
    Settle();
    // Element 2 goes first, so the removals do not follow the order of loading.
    for (const char* text : {"Item 2", "Item 1", "Item 3"}) {
        // QPointer turns null when Qt deletes the widget, which is what EXPECT_FALSE(b) looks at
        // after the click.
        QPointer<QPushButton> b = ShownButton(window, text);
        ASSERT_TRUE(b) << text;
        QTest::mouseClick(b, Qt::LeftButton);
        Settle();
        EXPECT_FALSE(b) << text << " still has a widget";
    }
    EXPECT_EQ(f->ArrayElements("cmdItem").size(), 1u);
    QTest::mouseClick(ShownButton(window, "Item 0"), Qt::LeftButton);  // the address of a gone one may come back
    Settle();
    ASSERT_NE(ShownButton(window, "Item 4"), nullptr);
    QTest::mouseClick(ShownButton(window, "Item 4"), Qt::LeftButton);
    Settle();
    EXPECT_EQ(ShownButton(window, "Item 4"), nullptr);
}

TEST_F(QtTest, MenuElementsLoadedAndUnloadedFromTheirOwnClickFollowInTheMenuBar) {
    auto f = forms::New<FCells>();
    f->Show();
    QWidget* window = WindowOf(*f);
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(MenuAction(window, "Item 0"), nullptr);
        MenuAction(window, "Item 0")->trigger();
        Settle();
    }
    ASSERT_NE(MenuAction(window, "Item 2"), nullptr);
    MenuAction(window, "Item 1")->trigger();
    Settle();
    EXPECT_EQ(MenuAction(window, "Item 1"), nullptr);
    ASSERT_NE(MenuAction(window, "Item 2"), nullptr);
    MenuAction(window, "Item 2")->trigger();
    Settle();
    EXPECT_EQ(MenuAction(window, "Item 2"), nullptr);
    EXPECT_EQ(f->ArrayElements("mnuItem").size(), 1u);
    ASSERT_TRUE(f->Unload());
    Settle();
    f->Show();
    EXPECT_NE(MenuAction(WindowOf(*f), "Item 0"), nullptr);
}

TEST_F(QtTest, APopupWhoseItemGoesWhileItIsOpenChoosesNothing) {
    auto f = forms::New<FCells>();
    f->Show();
    // Raises the click on the control itself, which loads elements 1 and 2 before any menu is
    // open.
    for (int i = 0; i < 2; ++i) f->mnuItem0.RaiseClick();
    std::string clicked;
    f->mnuList.Click.Subscribe([] {});
    f->ArrayElements("mnuItem").back()->Click.Subscribe([&] { clicked += "x"; });
    QTimer::singleShot(0, [&] {
        for (int i = 0; i < 100 && !QApplication::activePopupWidget(); ++i) QTest::qWait(5);
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        // Taken while element 2 still exists but used after its unload, so the action has to last
        // as long as the popup is open.
        QAction* last = popup->actions().back();
        f->UnloadElement("mnuItem", 2);  // the item goes while the popup is open
        popup->setActiveAction(last);
        QTest::keyClick(popup, Qt::Key_Return);
    });
    f->PopupMenu(f->mnuList);
    // The handler on element 2 would have added "x" had Return reached it. The two elements left
    // are 0 and 1.
    EXPECT_EQ(clicked, "");
    EXPECT_EQ(f->ArrayElements("mnuItem").size(), 2u);
}

TEST_F(QtTest, AToolbarButtonWhoseClickChangesTheButtonsIsReplacedAfterItsEvent) {
    class FBar : public forms::Form {
    public:
        FBar() : Form("FBar"), tbr(Add<forms::Toolbar>("tbr")) {
            Move(0, 0, 6000, 3000);
            tbr.Move(0, 0, 6000, 390);
            tbr.AddButton("add");
            tbr.ButtonClick.Subscribe([this](forms::ToolbarButton&) { tbr.AddButton("more" + std::to_string(++added)); });
        }
        forms::Toolbar& tbr;
        int added = 0;
    };
    auto f = forms::New<FBar>();
    f->Show();
    for (int i = 0; i < 3; ++i) {
        // Fetched anew on each pass, because the click before it replaced the row and an earlier
        // pointer could be stale.
        auto* add = WidgetOf(f->tbr)->findChild<QToolButton*>("add");
        ASSERT_NE(add, nullptr);
        QTest::mouseClick(add, Qt::LeftButton);  // the click rebuilds the row of buttons under it
        Settle();
    }
    EXPECT_EQ(f->added, 3);
    int shown = 0;
    for (auto* b : WidgetOf(f->tbr)->findChildren<QToolButton*>())
        if (b->isVisibleTo(WindowOf(*f))) ++shown;
    // The button "add" plus "more1" to "more3"; buttons hidden in the window are not counted.
    EXPECT_EQ(shown, 4);
}
