// The menu bar's items that the other tests reach by keys, and the root node's popup and help.
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include "RealStudio.h"
#include "qt/QtConvert.h"

namespace {

// Picks menu items by the name of their menu and their index, and reads the effect from the
// database, the message boxes or the status bar.
class MenuBar : public RealStudio {
protected:
    void SetUp() override {
        RealStudio::SetUp();
        Start();
        OpenEditor();
    }
    // Joins the texts of all labels below the status bar, so a search finds a text whichever label
    // holds it.
    std::string StudioStatus() {
        std::string out;
        for (QLabel* l : window->statusBar()->findChildren<QLabel*>()) out += qtpeer::U(l->text());
        return out;
    }
};

}  // namespace

TEST_F(MenuBar, GroupAndMessageItemsRunFromTheMenuBar) {
    const long groups = Count("TalaGroups"), messages = Count("TalaMessages");
    ClickNode(GroupKey("Valves"));
    When("FGroup", [this](QWidget*) { Click(Widget("FGroup", "cmdOk")); });
    ChooseMenu("mnuAlarmgruppen", "mnuAlarmgruppe", 0);
    WaitSteps();
    EXPECT_EQ(Count("TalaGroups"), groups + 1);
    // Valves is selected again so that the copy takes it together with the group just made in it.
    ClickNode(GroupKey("Valves"));
    ChooseMenu("mnuAlarmgruppen", "mnuAlarmgruppe", 2);
    ClickNode("ALAM0");
    ChooseMenu("mnuAlarmgruppen", "mnuAlarmgruppe", 3);
    // One new group, the copy of Valves and the copy of the group inside it: 1 + 2 = 3.
    EXPECT_EQ(Count("TalaGroups"), groups + 3) << "Valves with the group made in it";
    EXPECT_EQ(Count("TalaMessages"), messages + 2);
    ClickNode(GroupKey("Plant"));
    Click(Widget("frmtabGrid", "tdbM"), CellPoint("frmtabGrid", "tdbM", -1, 0, 0));
    ChooseMenu("mnuMeldungen", "mnuMeldung", 0);
    // Two messages came with the copy of Valves, the third is the new one in Plant.
    EXPECT_EQ(Count("TalaMessages"), messages + 3);
    // The free parameters' new item says it is not there yet.
    When("QMessageBox", [](QWidget* box) { static_cast<QMessageBox*>(box)->defaultButton()->click(); });
    ChooseMenuPath("mnuMeldungen", {{"mnuMeldung", 5}, {"mnuChannel", 0}});
    WaitSteps();
    // An ASSERT, because back() on an empty list is undefined.
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "Diese Funktion ist zur Zeit nicht implementiert");
    EXPECT_TRUE(TakeReports().empty());
}

TEST_F(MenuBar, TheRootNodesPopupShowsTheEditorAndADialogsHelpButtonNamesItsTopic) {
    When("QMenu", [](QWidget* m) { ChooseInPopup(static_cast<QMenu*>(m), "Editor anzeigen"); });
    RightClickNode("ALA0");
    WaitSteps();
    EXPECT_TRUE(EditorBody()->isVisible());
    OpenClassDialog([this](QWidget* dialog) {
        // Puts the focus on a field of the dialog before its help button is clicked.
        Click(Widget("FClass", "txtName"));
        Click(Widget("FClass", "cmdHelp"));
        Settle();
        Key(dialog, Qt::Key_Escape);
    });
    // Read after the dialog has closed, so the help text has to outlast it in the status bar.
    EXPECT_NE(StudioStatus().find("Help:"), std::string::npos) << StudioStatus();
    EXPECT_TRUE(TakeReports().empty());
}
