// The message class dialog opened every way a person opens it and left every way a person leaves it.
#include <QTest>

#include "RealStudio.h"
#include "grid/DataGrid.h"
#include "qt/QtConvert.h"

namespace {

// A new value needs its own case in Name and in Open, and a place in the test's list of ways.
enum class Way { Menu, F9, DoubleClick, Popup };
using Exit = DialogExit;

const char* Name(Way w) {
    switch (w) {
        case Way::Menu: return "menu";
        case Way::F9: return "F9";
        case Way::DoubleClick: return "double click";
        case Way::Popup: return "grid popup";
    }
    // Reached only by a value outside the enum; with no default case, a compiler can warn when an
    // enumerator is left out.
    return "?";
}

const char* Name(Exit e) {
    switch (e) {
        case Exit::Ok: return "OK";
        case Exit::Cancel: return "Cancel";
        case Exit::Esc: return "Esc";
        case Exit::CloseBox: return "close box";
    }
    return "?";
}

class ClassDialog : public RealStudio {
protected:
    void ShowClasses() {
        Start();
        OpenEditor();
        ClickNode("ALAK");
        ASSERT_TRUE(Widget("frmtabGrid", "tdbK")->isVisible());
    }
    QWidget* Grid() { return Widget("frmtabGrid", "tdbK"); }
    // Opens the dialog on the first class; leave runs while it is up.
    void Open(Way way, std::function<void(QWidget*)> leave) {
        // Registered before the action that opens the dialog, so that the step is already waiting
        // when the dialog appears.
        When("FClass", std::move(leave));
        QWidget* g = Grid();
        const QPoint cell = CellPoint("frmtabGrid", "tdbK", -1, 0, 0);
        switch (way) {
            case Way::Menu:
                Click(g, cell);
                ChooseMenu("mnuMeldeklassen", "mnuMeldeklasse", 1);
                break;
            case Way::F9:
                Click(g, cell);
                Key(g, Qt::Key_F9);
                break;
            // The double click goes to the record selector of row 0 in the last split, not to a
            // cell. The braces are needed because later case labels may not jump past initialised
            // variables.
            case Way::DoubleClick: {
                auto& k = static_cast<grid::DataGrid&>(Editor().GetControl("tdbK"));
                float x = 0, y = 0;
                ASSERT_TRUE(k.RecordSelectorPoint(k.SplitCount() - 1, 0, x, y));
                const QPoint at(qtpeer::Px(x), qtpeer::Px(y));
                MoveTo(g, at);
                DoubleClick(g, at);
                break;
            }
            case Way::Popup:
                // The menu appears before the dialog although its step is registered second, so
                // both steps are pending when the right button is clicked.
                When("QMenu", [this](QWidget* m) {
                    ChooseInPopup(static_cast<QMenu*>(m), MenuCaption("mnuMeldeklasse", 1));
                });
                MoveTo(g, cell);
                QTest::mouseClick(g, Qt::RightButton, {}, cell);
                break;
        }
        // The callers' closures capture locals by reference, so the steps have to finish before
        // Open returns.
        WaitSteps();
        Settle();
    }
    void Leave(QWidget* dialog, Exit exit) { LeaveDialog("FClass", dialog, exit); }
};

}  // namespace

TEST_F(ClassDialog, OpensEveryWayAndClosesEveryWayWithoutTakingTheStudioDown) {
    ShowClasses();
    const std::string before = Query("SELECT Comment FROM TalaMessageClasses ORDER BY ID LIMIT 1");
    // Query gives the text NULL for an empty column, while typing into the empty comment box
    // starts from nothing.
    std::string expected = before == "NULL" ? "" : before;
    for (Way way : {Way::Menu, Way::F9, Way::DoubleClick, Way::Popup}) {
        for (Exit exit : {Exit::Ok, Exit::Cancel, Exit::Esc, Exit::CloseBox}) {
            SCOPED_TRACE(std::string(Name(way)) + ", " + Name(exit));
            // Proves that the closure ran; without it, a dialog that never opened would pass for
            // every exit but OK.
            bool shown = false;
            Open(way, [&](QWidget* dialog) {
                shown = true;
                // Both pages, then back to the first; a change that only OK keeps.
                ClickTab("FClass", "tabClass", 1);
                ClickTab("FClass", "tabClass", 0);
                Click(Widget("FClass", "txtComment"));
                // Moves the cursor to the end, so that the typed character is appended and the
                // stored text matches expected.
                QTest::keyClick(Widget("FClass", "txtComment"), Qt::Key_End, Qt::ControlModifier);
                Type(Widget("FClass", "txtComment"), "!");
                Leave(dialog, exit);
            });
            EXPECT_TRUE(shown);
            QWidget* w = WindowOf("FClass");
            EXPECT_TRUE(!w || !w->isVisible()) << "the dialog is still shown";
            const auto reports = TakeReports();
            // The streamed part is evaluated only when the check fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(reports.empty()) << reports.front();
            // Grows across the whole loop: from an empty comment, the menu's OK gives one mark,
            // its other three exits keep it at one, and the OK after F9 makes two.
            if (exit == Exit::Ok) expected += "!";
            EXPECT_EQ(Query("SELECT Comment FROM TalaMessageClasses ORDER BY ID LIMIT 1"), expected);
        }
    }
    const std::string after = Query("SELECT Comment FROM TalaMessageClasses ORDER BY ID LIMIT 1");
    EXPECT_EQ(after, (before == "NULL" ? "" : before) + "!!!!") << "one ! for each OK, none for the other ways out";
}
