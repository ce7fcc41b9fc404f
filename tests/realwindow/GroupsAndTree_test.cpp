// The group dialog and the tree's commands, from the keys, the tree's popup menu and the menu bar.
#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

#include "RealStudio.h"

namespace {

// Starts each test with the editor open on the default project and compares the database with what
// the dialogs, keys and menus should have done to it.
class GroupsAndTree : public RealStudio {
protected:
    void SetUp() override {
        RealStudio::SetUp();
        Start();
        OpenEditor();
    }
    // Answers an open message box with its button of that role.
    static void Answer(QWidget* w, QMessageBox::ButtonRole role) {
        // The button is found by role, not by caption, so the language of the box does not matter.
        // The ASSERT leaves only this function, not the test that called it.
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == role) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button of role " << role << " in \"" << box->text().toStdString() << "\"";
        // Closes the box even without a matching button; otherwise it would stay open and hold up
        // the rest of the test.
        box->reject();
    }
};

}  // namespace

TEST_F(GroupsAndTree, TheGroupDialogOpensFromTheKeysThePopupAndTheMenuBarAndClosesEveryWay) {
    const std::string plant = GroupKey("Plant");
    // IFNULL turns a missing comment into an empty string, to which the loop can append.
    std::string expected = Query("SELECT IFNULL(Comment, '') FROM TalaGroups WHERE Name = 'Plant'");
    enum Way { F9, Popup, MenuBar };
    for (Way way : {F9, Popup, MenuBar}) {
        // Twelve rounds, three ways in times four ways out. Exit 0 is the one expected to save, so
        // the comment grows by one "!" per way and ends with three more than at the start.
        for (int exit = 0; exit < 4; ++exit) {
            SCOPED_TRACE("way " + std::to_string(way) + ", exit " + std::to_string(exit));
            bool shown = false;
            When("FGroup", [&](QWidget* dialog) {
                shown = true;
                ClickTab("FGroup", "tabGroup", 1);
                ClickTab("FGroup", "tabGroup", 0);
                QWidget* comment = Widget("FGroup", "txtComment");
                Click(comment);
                // End puts the cursor behind the existing text, so the typed "!" lands where
                // expected has it.
                Key(comment, Qt::Key_End);
                Type(comment, "!");
                LeaveDialog("FGroup", dialog, static_cast<DialogExit>(exit));
            });
            ClickNode(plant);
            if (way == F9) {
                TreeKey(Qt::Key_F9);
            } else if (way == Popup) {
                // This handler is set before the right click that opens the popup, in addition to
                // the one waiting for FGroup. It picks item 1 of mnuAlarmgruppe, the same command
                // the menu bar branch uses.
                When("QMenu", [this](QWidget* m) { ChooseInPopup(static_cast<QMenu*>(m), MenuCaption("mnuAlarmgruppe", 1)); });
                RightClickNode(plant);
            } else {
                ChooseMenu("mnuAlarmgruppen", "mnuAlarmgruppe", 1);
            }
            WaitSteps();
            Settle();
            EXPECT_TRUE(shown);
            if (exit == 0) expected += "!";
            EXPECT_EQ(Query("SELECT IFNULL(Comment, '') FROM TalaGroups WHERE Name = 'Plant'"), expected);
            // Looked at in each round, so that the trace above names the way and the exit that
            // caused a report.
            const auto reports = TakeReports();
            EXPECT_TRUE(reports.empty()) << reports.front();
        }
    }
}

TEST_F(GroupsAndTree, NewCopyPasteAndDeleteRunFromTheTreeKeysAndItsPopup) {
    const long groups = Count("TalaGroups"), messages = Count("TalaMessages");
    const std::string plant = GroupKey("Plant");
    // F8: a new group below the selected one, then its dialog.
    When("FGroup", [this](QWidget*) { Click(Widget("FGroup", "cmdOk")); });
    ClickNode(plant);
    TreeKey(Qt::Key_F8);
    WaitSteps();
    EXPECT_EQ(Count("TalaGroups"), groups + 1);
    // Plant's one child from the start plus the new group.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM TalaGroups WHERE ParentID = " + plant.substr(4)), "2");

    // Ctrl+C on Valves, Ctrl+V on the group root: a copy with its two messages.
    const std::string valves = GroupKey("Valves");
    ClickNode(valves);
    TreeKey(Qt::Key_C, Qt::ControlModifier);
    ClickNode("ALAM0");
    TreeKey(Qt::Key_V, Qt::ControlModifier);
    WaitSteps();
    // The group made with F8 and the copy of Valves, both counted from the start of the test.
    EXPECT_EQ(Count("TalaGroups"), groups + 2);
    EXPECT_EQ(Count("TalaMessages"), messages + 2);
    const std::string copy = Query("SELECT MAX(ID) FROM TalaGroups WHERE ParentID = 0");
    // Stops the test if the newest top-level group is Valves itself, because the next steps delete
    // the group with this ID.
    ASSERT_NE(copy, Query("SELECT ID FROM TalaGroups WHERE Name = 'Valves'"));

    // The popup's delete on the copy; the question is answered with OK.
    When("QMenu", [this](QWidget* m) { ChooseInPopup(static_cast<QMenu*>(m), MenuCaption("mnuAlarmgruppe", 4)); });
    When("QMessageBox", [](QWidget* box) { Answer(box, QMessageBox::AcceptRole); });
    ClickNode("ALAM" + copy);
    RightClickNode("ALAM" + copy);
    WaitSteps();
    // The copy is gone along with its two messages, while the group made with F8 stays.
    EXPECT_EQ(Count("TalaGroups"), groups + 1);
    EXPECT_EQ(Count("TalaMessages"), messages);

    // Ctrl+Del on the new group, answered with Cancel: nothing goes.
    const std::string fresh = Query("SELECT MAX(ID) FROM TalaGroups");
    When("QMessageBox", [](QWidget* box) { Answer(box, QMessageBox::RejectRole); });
    ClickNode("ALAM" + fresh);
    TreeKey(Qt::Key_Delete, Qt::ControlModifier);
    WaitSteps();
    EXPECT_EQ(Count("TalaGroups"), groups + 1);
    CloseStudio();
    // Counted again after the studio has closed, so a deletion carried out on closing would show
    // too.
    EXPECT_EQ(Count("TalaGroups"), groups + 1);
}
