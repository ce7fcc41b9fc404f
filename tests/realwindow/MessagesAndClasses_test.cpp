// The message dialog every way in and out, the message commands from the grid's keys, the toolbar
// and the menu bar, and the class commands.
#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>

#include "RealStudio.h"
#include "grid/DataGrid.h"
#include "qt/QtConvert.h"

namespace {

// Drives the message and class grids as a person would, by cells, record selectors, keys, toolbar
// and menus, and checks each command by counting rows or comparing comments in the database.
class MessagesAndClasses : public RealStudio {
protected:
    void SetUp() override {
        RealStudio::SetUp();
        Start();
        OpenEditor();
    }
    // Asks the grid for the record selector of a row in its last split and converts the point to
    // pixels. The row counts from the first one on screen, not from the start of the data; callers
    // with a scrolled grid subtract FirstRow().
    QPoint Selector(const std::string& gridName, long row) {
        auto& g = static_cast<grid::DataGrid&>(Editor().GetControl(gridName));
        float x = 0, y = 0;
        EXPECT_TRUE(g.RecordSelectorPoint(g.SplitCount() - 1, row, x, y));
        return QPoint(qtpeer::Px(x), qtpeer::Px(y));
    }
    // Selects a row by its record selector, as a person selects a row to copy or delete.
    void SelectRow(const std::string& gridName, long row) {
        QWidget* g = Widget("frmtabGrid", gridName);
        MoveTo(g, Selector(gridName, row));
        Click(g, Selector(gridName, row));
        Settle();
    }
    void Toolbar(const char* key) {
        // The button is looked up by its object name, which is the key, such as "Copy", and not by
        // its caption.
        auto* b = Widget("frmtabGrid", "tbrfunc")->findChild<QToolButton*>(key);
        ASSERT_NE(b, nullptr) << key;
        Click(b);
        Settle();
    }
    static void Answer(QWidget* w, QMessageBox::ButtonRole role) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == role || (role == QMessageBox::AcceptRole && box->buttonRole(b) == QMessageBox::YesRole)) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button of role " << role << " in \"" << qtpeer::U(box->text()) << "\"";
        // Without a matching button the box is still closed, so the test fails rather than waits.
        box->reject();
    }
    // Puts the comments of all messages into one string, so a change to a message other than the
    // edited one shows up as well.
    std::string Comments() { return Query("SELECT GROUP_CONCAT(IFNULL(Comment, ''), '') FROM TalaMessages"); }
};

}  // namespace

TEST_F(MessagesAndClasses, TheMessageDialogOpensEveryWayAndClosesEveryWay) {
    ClickNode(GroupKey("Plant"));
    std::string expected = Comments();
    // Query gives a null result as the text "NULL"; it counts as empty here, so that the "!" below
    // can be appended.
    if (expected == "NULL") expected.clear();
    enum Way { F9, MenuBar, Selector2x, Popup };
    for (Way way : {F9, MenuBar, Selector2x, Popup}) {
        // Sixteen rounds, four ways in times four ways out. Only exit 0 adds to expected, so after
        // the last way it is four "!" longer than at the start.
        for (int exit = 0; exit < 4; ++exit) {
            SCOPED_TRACE("way " + std::to_string(way) + ", exit " + std::to_string(exit));
            bool shown = false;
            When("FMessage", [&](QWidget* dialog) {
                shown = true;
                // Visits each page and ends on page 0, so that it is in front when txtComment is
                // clicked.
                for (int page : {1, 2, 0}) ClickTab("FMessage", "tabMessage", page);
                QWidget* comment = Widget("FMessage", "txtComment");
                Click(comment);
                // Ctrl+End goes to the end of the whole text, where End alone would stop at the
                // end of the line in a box with several lines.
                Key(comment, Qt::Key_End, Qt::ControlModifier);
                Type(comment, "!");
                LeaveDialog("FMessage", dialog, static_cast<DialogExit>(exit));
            });
            QWidget* g = Widget("frmtabGrid", "tdbM");
            const QPoint cell = CellPoint("frmtabGrid", "tdbM", -1, 0, 0);
            switch (way) {
                case F9:
                    Click(g, cell);
                    Key(g, Qt::Key_F9);
                    break;
                case MenuBar:
                    Click(g, cell);
                    ChooseMenu("mnuMeldungen", "mnuMeldung", 1);
                    break;
                case Selector2x:
                    // The pointer is moved onto the selector before the double click, as a real
                    // mouse would arrive there first.
                    MoveTo(g, Selector("tdbM", 0));
                    DoubleClick(g, Selector("tdbM", 0));
                    break;
                case Popup:
                    // A second handler beside the one for FMessage: the right click opens the
                    // popup, and its item 1 then opens the dialog.
                    When("QMenu", [this](QWidget* m) { ChooseInPopup(static_cast<QMenu*>(m), MenuCaption("mnuMeldung", 1)); });
                    MoveTo(g, cell);
                    QTest::mouseClick(g, Qt::RightButton, {}, cell);
                    break;
            }
            WaitSteps();
            Settle();
            EXPECT_TRUE(shown);
            if (exit == 0) expected += "!";
            EXPECT_EQ(Comments(), expected);
            const auto reports = TakeReports();
            EXPECT_TRUE(reports.empty()) << reports.front();
        }
    }
}

TEST_F(MessagesAndClasses, MessageCommandsRunFromTheGridKeysTheToolbarAndTheMenuBar) {
    const std::string plant = GroupKey("Plant"), valves = GroupKey("Valves");
    // Conditions for Count, built from the IDs in the node keys. Counting per group shows that a
    // message arrived in the right one, which a total would not.
    const std::string inPlant = "ParentID = " + plant.substr(4), inValves = "ParentID = " + valves.substr(4);
    const long plantMessages = Count("TalaMessages", inPlant), valveMessages = Count("TalaMessages", inValves);
    ClickNode(plant);
    QWidget* g = Widget("frmtabGrid", "tdbM");
    // F8: a new message in the group.
    Click(g, CellPoint("frmtabGrid", "tdbM", -1, 0, 0));
    Key(g, Qt::Key_F8);
    Settle();
    EXPECT_EQ(Count("TalaMessages", inPlant), plantMessages + 1);
    // Ctrl+C on the first row, Ctrl+V in Valves: a copy there.
    SelectRow("tdbM", 0);
    Key(g, Qt::Key_C, Qt::ControlModifier);
    ClickNode(valves);
    // The click on the tree node took the focus away; this one brings it back to the grid before
    // Ctrl+V.
    Click(g, CellPoint("frmtabGrid", "tdbM", -1, 0, 0));
    Key(g, Qt::Key_V, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(Count("TalaMessages", inValves), valveMessages + 1);
    // The toolbar: copy and paste once more, then delete the selected row with the question answered.
    SelectRow("tdbM", 0);
    Toolbar("Copy");
    Toolbar("Paste");
    // One copy pasted with the keys and one from the toolbar. The deletion below takes one away
    // again, which leaves valveMessages + 1.
    EXPECT_EQ(Count("TalaMessages", inValves), valveMessages + 2);
    SelectRow("tdbM", 0);
    // Set before the toolbar click, because the question opens during the command.
    When("QMessageBox", [](QWidget* box) { Answer(box, QMessageBox::AcceptRole); });
    Toolbar("Delete");
    WaitSteps();
    EXPECT_EQ(Count("TalaMessages", inValves), valveMessages + 1);
    // The menu bar's delete, cancelled: nothing goes.
    SelectRow("tdbM", 0);
    When("QMessageBox", [](QWidget* box) { Answer(box, QMessageBox::RejectRole); });
    ChooseMenu("mnuMeldungen", "mnuMeldung", 4);
    WaitSteps();
    // The same count as before the command, so the cancelled question left the messages alone.
    EXPECT_EQ(Count("TalaMessages", inValves), valveMessages + 1);
    EXPECT_TRUE(TakeReports().empty());
}

TEST_F(MessagesAndClasses, ClassCommandsRunFromTheClassGridsKeysAndTheMenuBar) {
    const long classes = Count("TalaMessageClasses");
    // The node of the message classes; its grid is tdbK, not tdbM.
    ClickNode("ALAK");
    QWidget* g = Widget("frmtabGrid", "tdbK");
    Click(g, CellPoint("frmtabGrid", "tdbK", -1, 0, 0));
    Key(g, Qt::Key_F8);
    Settle();
    EXPECT_EQ(Count("TalaMessageClasses"), classes + 1);
    ChooseMenu("mnuMeldeklassen", "mnuMeldeklasse", 0);
    EXPECT_EQ(Count("TalaMessageClasses"), classes + 2);
    // The newest class (no message uses it) deleted with Ctrl+Del, the question answered Yes.
    auto& k = static_cast<grid::DataGrid&>(Editor().GetControl("tdbK"));
    // Rows count from 0, so the last of 12 is row 11. The newest class is expected there.
    const long last = k.RowCount() - 1;
    // The selector of a row can be clicked only while the row is on screen, so the grid is
    // scrolled first.
    k.ScrollIntoView(k.SplitCount() - 1, last, 0);
    Settle();
    // Turns the row of the data into a row on screen: with last = 11 and FirstRow() = 4, the
    // selector clicked is number 7. FirstRow() has to be read after the scrolling.
    SelectRow("tdbK", last - k.FirstRow());
    When("QMessageBox", [](QWidget* box) { Answer(box, QMessageBox::AcceptRole); });
    Key(g, Qt::Key_Delete, Qt::ControlModifier);
    WaitSteps();
    // Two classes were added, by F8 and by the menu bar, and one was deleted.
    EXPECT_EQ(Count("TalaMessageClasses"), classes + 1);
    EXPECT_TRUE(TakeReports().empty());
}
