// The main window's menu states: per studio-tree node, in the tree's popups, and the items that
// are re-evaluated when their menu opens.
#include <gtest/gtest.h>

#include "EntryFixture.h"
#include "forms/Menu.h"
#include "forms/StatusBar.h"
#include "forms/UserInput.h"
#include "grid/DataGrid.h"
#include "grid/GridInput.h"
#include "shell/frmtabGrid.h"

using pnalarm::frmtabGrid;

namespace {

// "title:items" per menu, 1 enabled and 0 disabled; a hidden item shows as "-".
std::string Items(frmtabGrid& w, forms::Menu& title, const char* array, int count) {
    std::string out = std::string(title.Enabled() ? "1" : "0") + ":";
    for (int i = 0; i < count; ++i) {
        forms::Menu& m = w.MenuItem(array, i);
        out += !m.Visible() ? "-" : m.Enabled() ? "1" : "0";
    }
    return out;
}

// Group menu (new, edit, copy, paste, delete, separator, show), message menu items 0-4, class menu.
std::string States(frmtabGrid& w) {
    return Items(w, w.mnuAlarmgruppen, "mnuAlarmgruppe", 7) + " " + Items(w, w.mnuMeldungen, "mnuMeldung", 5) + " " +
           Items(w, w.mnuMeldeklassen, "mnuMeldeklasse", 3) + " " + (w.mnuWertAlarme.Enabled() ? "1" : "0");
}

std::string Channels(frmtabGrid& w) { return Items(w, w.MenuItem("mnuMeldung", 5), "mnuChannel", 3).substr(2); }

class MenuStates : public EntryFixture {
protected:
    frmtabGrid& Start() {
        Connect(db);
        host->Click("ALA0");
        host->Expand("ALAM0");
        EXPECT_TRUE(connect->Started());
        return *connect->MainWindow();
    }
};

}  // namespace

TEST_F(MenuStates, TheMenusFollowTheKindOfTheClickedNode) {
    frmtabGrid& w = Start();
    struct Case {
        const char* node;
        bool copied;
        const char* states;
    } cases[] = {
        {"ALA0", false, "0:00000-- 0:00000 0:000 0"},
        {"ALAM0", false, "1:10000-- 0:00000 0:000 0"},
        {"ALAM0", true, "1:10010-- 0:00000 0:000 0"},
        {"ALAM1", false, "1:11101-- 1:11111 0:000 0"},
        {"ALAM4", true, "1:11111-- 1:11111 0:000 0"},
        {"ALAK", false, "0:00000-- 0:00000 1:111 0"},
        {"ALAK", true, "0:00000-- 0:00000 1:111 0"},
        {"ALA0", true, "0:00000-- 0:00000 0:000 0"},
    };
    for (const Case& c : cases) {
        w.SetCopied(c.copied);
        host->Click(c.node);
        EXPECT_EQ(States(w), c.states) << c.node << " copied " << c.copied;
    }
    // Value alarms and nodes of other editors switch everything off; prefixes are case-sensitive.
    for (const char* node : {"ALAW", "VAR0", "alam1", "ALAk"}) {
        host->Click("ALAM1");
        connect->NodeClick("", node, "");
        EXPECT_EQ(States(w), "0:00000-- 0:00000 0:000 0") << node;
    }
    EXPECT_TRUE(host->TakeFailures().empty());
}

TEST_F(MenuStates, TheStartSwitchesTheMenusToTheEditorRoot) {
    Connect(db);
    // Expanding starts the editor without a click on a node.
    connect->NodeExpand("", "ALA0", "");
    ASSERT_TRUE(connect->Started());
    frmtabGrid& w = *connect->MainWindow();
    EXPECT_EQ(States(w), "0:00000-- 0:00000 0:000 0");
    // The Extras menu is never switched.
    EXPECT_EQ(Items(w, w.mnuExtras, "mnuExtra", 7), "1:1111111");
}

TEST_F(MenuStates, TheTreePopupShowsTheClickedNodesStatesAndItsOwnItems) {
    frmtabGrid& w = Start();
    host->Click("ALAK");
    std::string during;
    modal.ExpectPopup("mnuAlarmgruppen", [&](forms::Form&, forms::Menu&) {
        during = States(w);
        return nullptr;
    });
    host->RightPress("ALAM2");
    EXPECT_EQ(during, "1:1110111 1:11111 0:000 0");
    // Afterwards the menu bar has the states of the node that was right-clicked, without the popup items.
    EXPECT_EQ(States(w), "1:11101-- 1:11111 0:000 0");

    modal.ExpectPopup("mnuEditoranzeigen", [&](forms::Form&, forms::Menu&) {
        during = States(w);
        return nullptr;
    });
    host->RightPress("ALAK");
    EXPECT_EQ(during, "0:0000011 0:00000 1:111 0");
    EXPECT_EQ(States(w), "0:00000-- 0:00000 1:111 0");
    EXPECT_TRUE(host->TakeFailures().empty());
}

TEST_F(MenuStates, ACommandThatFailsInThePopupLeavesNoPopupItemsInTheMenuBar) {
    frmtabGrid& w = Start();
    w.MenuItem("mnuAlarmgruppe", 1).Click.Subscribe([] { throw core::Error(5, "edit failed"); });
    modal.ExpectPopup("mnuAlarmgruppen", "mnuAlarmgruppe", 1);
    // The item's own command runs first and opens the group dialog.
    modal.ExpectForm("FGroup", [](forms::Form& f) { f.Hide(); });
    host->RightPress("ALAM1");
    auto failures = host->TakeFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].Error.Description, "edit failed");
    EXPECT_EQ(States(w), "1:11101-- 1:11111 0:000 0");
}

TEST_F(MenuStates, TheFreeParameterItemsNeedOneFreeParameterColumnSelected) {
    frmtabGrid& w = Start();
    host->Click("ALAM2");
    host->DoubleClick("ALAM2");
    grid::DataGrid& g = w.tdbM;
    const int pressure = g.Columns().IndexOf("Pressure");
    const int factor = g.Columns().IndexOf("Factor");
    const int comment = g.Columns().IndexOf("Comment");
    struct Case {
        const char* what;
        int first, second;  // header clicks in split 1, the second with Shift (-1: none)
        const char* channels;
    } cases[] = {
        {"no column", -1, -1, "100"},
        {"an ordinary column", comment, -1, "100"},
        {"a free parameter", pressure, -1, "111"},
        {"two free parameters", pressure, factor, "100"},
        {"another free parameter", factor, -1, "111"},
    };
    for (const Case& c : cases) {
        g.SetSelStartCol(-1);
        g.SetSelEndCol(-1);
        if (c.first >= 0) grid::GridInput::ClickHeader(g, c.first, 0, 1);
        if (c.second >= 0) grid::GridInput::ClickHeader(g, c.second, forms::vbShiftMask, 1);
        w.mnuMeldungen.RaiseClick();  // the person opens the message menu
        EXPECT_EQ(Channels(w), c.channels) << c.what;
    }
}

TEST_F(MenuStates, TheClassDeleteItemNeedsExactlyOneSelectedClass) {
    frmtabGrid& w = Start();
    host->Click("ALAK");
    host->DoubleClick("ALAK");
    grid::DataGrid& g = w.tdbK;
    struct Case {
        std::vector<long> rows;
        const char* items;
    } cases[] = {{{}, "1:110"}, {{0}, "1:111"}, {{0, 2}, "1:110"}, {{2}, "1:111"}};
    for (const Case& c : cases) {
        g.SelBookmarks().Clear();
        for (long r : c.rows) g.SelBookmarks().Add(g.RowBookmark(r));
        w.mnuMeldeklassen.RaiseClick();
        EXPECT_EQ(Items(w, w.mnuMeldeklassen, "mnuMeldeklasse", 3), c.items) << c.rows.size();
    }
    // Edit stays as the node left it; a disabled class menu is left alone.
    w.MenuItem("mnuMeldeklasse", 1).SetEnabled(false);
    w.mnuMeldeklassen.RaiseClick();
    EXPECT_EQ(Items(w, w.mnuMeldeklassen, "mnuMeldeklasse", 3), "1:101");
    host->Click("ALAM1");
    g.SelBookmarks().Add(g.RowBookmark(0));
    w.mnuMeldeklassen.RaiseClick();
    EXPECT_EQ(Items(w, w.mnuMeldeklassen, "mnuMeldeklasse", 3), "0:000");
}

TEST_F(MenuStates, TheStatisticsItemFollowsTheStatusBar) {
    frmtabGrid& w = Start();
    host->DoubleClick("ALAM1");
    w.sb.SetVisible(false);
    w.mnuExtras.RaiseClick();
    EXPECT_EQ(Items(w, w.mnuExtras, "mnuExtra", 7), "1:0111111");
    // A key path that runs the disabled item does nothing: nothing is counted.
    const std::string before = w.sb.Describe();
    w.MenuItem("mnuExtra", 0).RaiseClick();
    EXPECT_EQ(w.sb.Describe(), before);
    w.sb.SetVisible(true);
    w.mnuExtras.RaiseClick();
    EXPECT_EQ(Items(w, w.mnuExtras, "mnuExtra", 7), "1:1111111");
    forms::UserInput::ChooseMenu(w.MenuItem("mnuExtra", 0));
    EXPECT_EQ(w.sb.Panels(1).Text(), "Func: Statistik");
}
