// Keys and right clicks on the editor's nodes reach the main window's menu items and grids.
#include <gtest/gtest.h>

#include "EntryFixture.h"
#include "alarmdata/MPNAlarmHirarchFunc.h"
#include "forms/Menu.h"
#include "grid/DataGrid.h"
#include "shell/frmtabGrid.h"

namespace {

class TreeCommands : public EntryFixture {
protected:
    void SetUp() override {
        EntryFixture::SetUp();
        Connect(db);
        host->Click("ALA0");
        pnalarm::frmtabGrid& w = *connect->MainWindow();
        // The window's group menu items report what they were run for.
        for (int i = 0; i < 5; ++i)
            w.MenuItem("mnuAlarmgruppe", i).Click.Subscribe(
                [this, i] { ran += std::to_string(i) + "@" + pnalarm::CurrentNodeKey() + ","; });
        w.mnuEditoranzeige.Click.Subscribe([this] { ran += "show,"; });
    }
    std::string ran;
};

}  // namespace

TEST_F(TreeCommands, GroupKeysRunTheGroupMenusItems) {
    struct Case {
        const char* node;
        std::int16_t key, shift;
        std::int16_t left;  // KeyCode afterwards
        const char* ran;
    } cases[] = {
        {"ALAM1", 119, 0, 0, "0@ALAM5,"},  {"ALAM1", 120, 0, 0, "1@ALAM1,"}, {"ALAM1", 67, 2, 0, "2@ALAM1,"},
        {"ALAM0", 67, 2, 67, ""},          {"ALAM0", 86, 2, 0, "3@ALAM0,"},  {"ALAM0", 46, 2, 0, "4@ALAM0,"},
        {"ALAM1", 119, 1, 119, ""},        {"ALAM1", 120, 2, 120, ""},       {"ALAM1", 67, 3, 67, ""},
        {"ALAK", 119, 0, 119, ""},         {"ALA0", 86, 2, 86, ""},
    };
    for (const Case& c : cases) {
        host->Click(c.node);
        ran.clear();
        // New and edit open the group dialog (new makes its group current first).
        if (*c.ran == '0' || *c.ran == '1')
            modal.ExpectForm("FGroup", [](forms::Form& f) { f.Hide(); });
        EXPECT_EQ(host->PressKey(c.key, c.shift).KeyCode, c.left) << c.node << " " << c.key << " " << c.shift;
        EXPECT_EQ(ran, c.ran) << c.node << " " << c.key << " " << c.shift;
    }
}

TEST_F(TreeCommands, TheRightClickPopupActsOnTheClickedGroup) {
    host->Click("ALAM4");
    forms::Menu* chosen = nullptr;
    modal.ExpectPopup("mnuAlarmgruppen", [&](forms::Form&, forms::Menu& menu) {
        chosen = menu.Items()[4];
        return chosen;
    });
    // The studio may report the button without clicking the node first; the delete asks first.
    modal.ExpectBox(forms::vbCancel);
    connect->NodeMouseUp("Plant", "ALAM1", "", 2, 0, 5, 5);
    EXPECT_EQ(ran, "4@ALAM1,");

    modal.ExpectPopup("mnuEditoranzeigen", [](forms::Form&, forms::Menu& menu) { return menu.Items()[0]; });
    host->RightPress("ALAK");
    EXPECT_EQ(ran, "4@ALAM1,show,");
    // Value alarms pop up their (hidden) menu; the groups root's left button and foreign nodes none.
    modal.ExpectPopup("mnuWertAlarme", "");
    connect->NodeMouseUp("", "ALAW", "", 2, 0, 0, 0);
    connect->NodeMouseUp("", "ALAM0", "", 1, 0, 0, 0);
    connect->NodeMouseUp("", "VAR0", "", 2, 0, 0, 0);
    std::vector<std::string> popups;
    for (const std::string& shown : modal.Log())
        if (shown.rfind("popup:", 0) == 0) popups.push_back(shown);
    EXPECT_EQ(popups, (std::vector<std::string>{"popup:mnuAlarmgruppen", "popup:mnuEditoranzeigen",
                                                "popup:mnuWertAlarme"}));
    EXPECT_EQ(modal.Boxes().size(), 1u);
}

TEST_F(TreeCommands, F6GivesTheVisibleGridTheFocus) {
    pnalarm::frmtabGrid& w = *connect->MainWindow();
    auto& tdbK = w.tdbK;
    auto& tdbM = w.tdbM;
    tdbM.SetVisible(false);
    host->Click("ALAM1");
    EXPECT_EQ(host->PressKey(117).KeyCode, 0);
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(w.ActiveControl(), &tdbK);
    tdbM.SetVisible(true);
    host->PressKey(117);
    EXPECT_EQ(w.ActiveControl(), &tdbM);
}
