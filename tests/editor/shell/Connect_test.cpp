/*
 * Drives the editor through the calls a studio makes, with EntryFixture supplying the host, the
 * database and the scripted message boxes. Connecting adds the root node and sets the help file
 * but opens nothing; the first tree event opens the data environment, creates the window and fills
 * the nodes. Later clicks move the current node, which the message view and the name sets follow,
 * and shutdown takes all of this down again. The data environment, the current node and the help
 * file are reached through free or static functions, so the checks cover that shared state as well
 * as the connect object.
 */
#include <sqlite3.h>

#include <gtest/gtest.h>

#include "EntryFixture.h"
#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/MDblName.h"
#include "alarmdata/MPNAlarmHirarchFunc.h"
#include "core/Error.h"
#include "data/Types.h"
#include "forms/App.h"
#include "forms/Runtime.h"
#include "forms/Screen.h"
#include "help/Help.h"
#include "shell/frmtabGrid.h"
#include "studio/project/ProjectGenerator.h"
#include "win32/Window.h"

using pnalarm::AlarmDataEnv;
using pnalarm::Connect;
using studio::StudioTree;

TEST_F(EntryFixture, TheStartOpensTheDatabaseEmbedsTheWindowAndShutDownUndoesIt) {
    // A registered name rather than a path: it resolves to the database file, while the project
    // name stays as given.
    Connect("Plant");
    EXPECT_EQ(connect->ProjectFile(), db);
    EXPECT_EQ(connect->ProjectName(), "Plant");
    EXPECT_EQ(connect->MainWindow(), nullptr);
    EXPECT_EQ(AlarmDataEnv(), nullptr);

    host->Click("ALA0");
    ASSERT_EQ(Failures(*host), "");
    ASSERT_TRUE(connect->Started());
    pnalarm::frmtabGrid* window = connect->MainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Loaded());
    EXPECT_EQ(window->mConnect, connect.get());
    EXPECT_EQ(window->m_dbFullPath, db);
    EXPECT_EQ(window->m_ProjectName, "Plant");
    // The form is embedded: its parent is the window the studio lends it.
    EXPECT_EQ(win32::GetParent(window->hWnd()), host->GetEditorParentWindow());
    ASSERT_NE(AlarmDataEnv(), nullptr);
    EXPECT_EQ(AlarmDataEnv()->Alarme().State(), data::adStateOpen);
    EXPECT_EQ(AlarmDataEnv()->rstabAlaMsg().State(), data::adStateOpen);
    // The project languages read the index texts and let them go again.
    EXPECT_EQ(AlarmDataEnv()->rsALAMsgTxt().State(), data::adStateClosed);
    EXPECT_EQ(connect->Host().Object(), host);

    // The help log is static and may already hold entries, so it is cleared here; what it holds at
    // the end then comes from the shutdown alone.
    help::Help::Reset();
    Disconnect();
    EXPECT_EQ(host->Tree().Render(), "");
    EXPECT_EQ(AlarmDataEnv(), nullptr);
    EXPECT_EQ(connect->MainWindow(), nullptr);
    EXPECT_FALSE(connect->Host());
    EXPECT_EQ(help::Help::Log(), std::vector<std::string>{"close all"});
}

// The error reaches the caller only after the remaining steps have run: the data environment, the
// window and the host reference are gone although Disconnect threw.
TEST_F(EntryFixture, ShutDownRunsEveryStepWhenOneFails) {
    Connect(db);
    host->Click("ALA0");
    ASSERT_TRUE(connect->Started());
    host->RemoveNode("ALA0");  // the studio lost the node: removing it fails
    EXPECT_THROW(Disconnect(), core::Error);
    EXPECT_EQ(AlarmDataEnv(), nullptr);
    EXPECT_EQ(connect->MainWindow(), nullptr);
    EXPECT_FALSE(connect->Host());
}

TEST_F(EntryFixture, ReloadRunsAfterTheHandlerReturnedAndRebuildsTheNodesBelowTheRoot) {
    // A node of another editor beside the alarm nodes; it must still stand untouched in the
    // rendered tree after the reload.
    host->AddNode("", "Variables", "VAR0", "", "", 0, 0, 0, 0);
    Connect(db);
    host->Click("ALA0");
    host->Expand("ALAM0");
    auto firstEnv = AlarmDataEnv();
    // Written past the editor, so Tanks can enter the tree only when the nodes are read from the
    // database again.
    ExecSql(db, "INSERT INTO TalaGroups (ParentID, Name) VALUES (0, 'Tanks')");

    connect->ReloadEditor();
    connect->ReloadEditor();  // asked twice, runs once
    EXPECT_EQ(AlarmDataEnv(), firstEnv);  // nothing yet: the asking handler is still running
    // The reload was only queued; running the message loop executes it. Afterwards the data
    // environment is a new one and the selection is back on the editor's root.
    forms::DoEvents();
    ASSERT_EQ(Failures(*host), "");
    EXPECT_TRUE(connect->Started());
    EXPECT_NE(AlarmDataEnv(), firstEnv);
    EXPECT_EQ(host->Tree().Render(StudioTree::Label::Text), "Variables,Meldungen(Meldeklassen,Meldegruppen(Plant,Valves,Tanks))");
    EXPECT_EQ(host->SelectedKey(), "ALA0");
    EXPECT_TRUE(connect->Host());
}

TEST_F(EntryFixture, ClickingNodesSetsTheCurrentNode) {
    Connect(db);
    host->Click("ALA0");
    host->Click("ALAK");
    EXPECT_EQ(pnalarm::CurrentNodeKey(), "ALAK");
    // Names are compared without regard to case: the class is stored as Warning.
    EXPECT_FALSE(pnalarm::IsNameFree("warning", "Cls"));
    EXPECT_TRUE(pnalarm::IsNameFree("Pumps", "Cls"));
    host->Click("ALAM4");
    EXPECT_EQ(pnalarm::CurrentNodeKey(), "ALAM4");
    // The message view and the name set "Msg" follow the group.
    EXPECT_EQ(AlarmDataEnv()->rstabAlaMsg().RecordCount(), 2);
    EXPECT_FALSE(pnalarm::IsNameFree("valve1open", "Msg"));
    // The top group node has no messages of its own, so the view empties. Valve1Open, taken a
    // moment ago inside ALAM4, is free again because the set covers one group at a time.
    host->Click("ALAM0");
    EXPECT_EQ(AlarmDataEnv()->rstabAlaMsg().RecordCount(), 0);
    EXPECT_TRUE(pnalarm::IsNameFree("Valve1Open", "Msg"));
    host->Click("ALAM4");
    host->Click("ALA0");  // the editor's root leaves the current node as it is
    EXPECT_EQ(pnalarm::CurrentNodeKey(), "ALAM4");
    EXPECT_EQ(Failures(*host), "");
}

TEST_F(EntryFixture, ARightClickMakesTheClickedGroupCurrent) {
    Connect(db);
    host->Click("ALA0");
    host->Click("ALAM4");
    // The popup of a group acts on the group that was clicked, even when the studio did not click it.
    modal.ExpectPopup("mnuAlarmgruppen", "");
    // The fourth argument is the mouse button, 2 for right and 1 for left. The studio still has
    // ALAM4 selected, so the current node can only have changed through this call.
    connect->NodeMouseUp("Plant", "ALAM1", "", 2, 0, 10, 10);
    EXPECT_EQ(pnalarm::CurrentNodeKey(), "ALAM1");
    EXPECT_FALSE(pnalarm::IsNameFree("PlantStop", "Msg"));
    connect->NodeMouseUp("Valves", "ALAM4", "", 1, 0, 10, 10);  // left button: nothing
    EXPECT_EQ(pnalarm::CurrentNodeKey(), "ALAM1");
    // The classes node gets the editor's general menu and leaves ALAM1 as the current node.
    modal.ExpectPopup("mnuEditoranzeigen", "");
    connect->NodeMouseUp("Message Classes", "ALAK", "", 2, 0, 10, 10);
    EXPECT_EQ(pnalarm::CurrentNodeKey(), "ALAM1");
}

TEST_F(EntryFixture, ShowEditorWindowShowsTheWindowForTheSelectedNode) {
    Connect(db);
    host->Click("ALA0");
    host->Click("ALAM4");
    // State 1 is minimized; the double click has to bring the window back to normal, state 0.
    connect->MainWindow()->SetWindowState(1);
    host->DoubleClick("ALAM1");
    ASSERT_EQ(Failures(*host), "");
    EXPECT_TRUE(connect->MainWindow()->Visible());
    EXPECT_EQ(connect->MainWindow()->WindowState(), 0);
    EXPECT_EQ(pnalarm::CurrentNodeKey(), "ALAM1");
    connect->MainWindow()->SetWindowState(2);
    host->Click("ALAM4");
    // A key code of 0 coming back means the editor used the key up. The maximized window, state 2,
    // must not be reset to normal on the way.
    EXPECT_EQ(host->PressKey(117).KeyCode, 0);  // F6
    EXPECT_EQ(connect->MainWindow()->WindowState(), 2);
}

TEST_F(EntryFixture, AFailedStartLeavesNothingBehind) {
    // The project itself is still accepted; it is the start, at the first click, that needs this
    // table and fails.
    ExecSql(db, "DROP TABLE TidxTexts");
    Connect(db);
    // Boxes are scripted before the call that shows them, because the click returns only once they
    // are answered.
    modal.ExpectBox(forms::vbOK);
    modal.ExpectBox(forms::vbOK);
    host->Click("ALA0");
    ASSERT_EQ(modal.Boxes().size(), 2u);
    EXPECT_NE(modal.Boxes()[0].prompt.find("TidxTexts"), std::string::npos) << modal.Boxes()[0].prompt;
    EXPECT_FALSE(connect->Started());
    EXPECT_EQ(connect->MainWindow(), nullptr);
    EXPECT_EQ(AlarmDataEnv(), nullptr);
    EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault);
    // Each event tries the whole start again; its further steps then fail without a database and
    // reach the studio as an error.
    modal.ExpectBox(forms::vbOK);
    modal.ExpectBox(forms::vbOK);
    EXPECT_THROW(connect->NodeClick("", "ALAK", ""), core::Error);
    // Boxes() counts over the whole test: two from the click and two from this second try.
    EXPECT_EQ(modal.Boxes().size(), 4u);
    EXPECT_EQ(host->Tree().Render(), "ALA0");
}

TEST_F(EntryFixture, TreeEventsWithoutAStudioConnectionFailCleanly) {
    Connect(db);
    // The connect object outlives the shutdown but no longer refers to a host; a late event must
    // throw instead of starting the editor again.
    Disconnect();
    EXPECT_THROW(connect->NodeClick("", "ALA0", "0"), core::Error);
    EXPECT_THROW(connect->ShowEditorWindow(), core::Error);
    EXPECT_EQ(connect->MainWindow(), nullptr);
}

TEST_F(EntryFixture, ARejectedProjectAddsNoNodeAndSetsNoHelpFile) {
    // The help file is static state that outlives a test, so it is put to a known value before
    // checking that the refused project left it alone.
    forms::App::SetHelpFile("");
    modal.ExpectBox(forms::vbOK);
    Connect("Unknown");
    ASSERT_EQ(modal.Boxes().size(), 1u);
    EXPECT_EQ(modal.Boxes()[0].prompt, "Pelnova Datenbank oder Schnittstelle wurde nicht gefunden: \"Unknown\"");
    EXPECT_EQ(host->Tree().Render(), "");
    EXPECT_EQ(forms::App::HelpFile(), "");
    EXPECT_TRUE(connect->Host());
}

TEST_F(EntryFixture, AFailingTreeViewIsShownAndSetsNoHelpFile) {
    forms::App::SetHelpFile("");
    host->AddNode("", "Another editor", "ALA0", "", "", 0, 0, 0, 0);  // the key is taken
    modal.ExpectBox(forms::vbOK);
    Connect(db);
    ASSERT_EQ(modal.Boxes().size(), 1u);
    EXPECT_EQ(modal.Boxes()[0].title, "Connect: InitTreeView");
    EXPECT_NE(modal.Boxes()[0].prompt.find("ALA0"), std::string::npos) << modal.Boxes()[0].prompt;
    EXPECT_EQ(forms::App::HelpFile(), "");
    // The node that already owned the key keeps its text; the failed insertion neither replaced
    // nor removed it.
    EXPECT_EQ(host->Tree().Render(StudioTree::Label::Text), "Another editor");
}

TEST_F(EntryFixture, InitializeSetsTheHelpFile) {
    forms::App::SetHelpFile("");
    Connect(db);
    EXPECT_EQ(forms::App::HelpFile(), env.Dir() + "/common/helpfiles/Alarmsystem.chm");
}

TEST(ConnectTables, StepTextsPopupsAndGroupKeys) {
    EXPECT_EQ(Connect::StepText(0), 1201);
    EXPECT_EQ(Connect::StepText(1), 1202);
    EXPECT_EQ(Connect::StepText(4), 1205);
    EXPECT_EQ(Connect::StepText(5), 1206);
    // The steps up to here follow 1201 + step, but step 6 leaves the series: the sum would be
    // 1207, the text is 1204. The number cannot be computed from the step alone.
    EXPECT_EQ(Connect::StepText(6), 1204);

    // ALAM0 and ALAM12 get the same menu, so the number behind ALAM plays no part. A foreign key
    // such as VAR0 yields no menu name.
    struct Popup {
        const char* key;
        const char* menu;
    } popups[] = {{"ALA0", "mnuEditoranzeigen"}, {"ALAK", "mnuEditoranzeigen"}, {"ALAW", "mnuWertAlarme"},
                  {"ALAM0", "mnuAlarmgruppen"},  {"ALAM12", "mnuAlarmgruppen"}, {"VAR0", ""}, {"", ""}};
    for (const Popup& p : popups) EXPECT_EQ(Connect::PopupMenuForKey(p.key), p.menu) << p.key;

    // The code is a virtual key (119 F8, 120 F9, 67 C, 86 V, 46 Delete), shift a mask with 1 for
    // Shift and 2 for Ctrl, and command -1 means no group command. The mask must match exactly:
    // Ctrl+C on ALAM3 gives 2, but with Shift added the mask is 3 and the result -1. The top node
    // ALAM0 takes F8, Ctrl+V and Ctrl+Delete but not Ctrl+C.
    struct Key {
        const char* key;
        std::int16_t code, shift;
        int command;
    } keys[] = {{"ALAM3", 119, 0, 0},  {"ALAM0", 119, 0, 0},  {"ALAM3", 119, 1, -1}, {"ALAM3", 120, 0, 1},
                {"ALAM3", 120, 2, -1}, {"ALAM3", 67, 2, 2},   {"ALAM0", 67, 2, -1},  {"ALAM3", 67, 3, -1},
                {"ALAM0", 86, 2, 3},   {"ALAM0", 46, 2, 4},   {"ALAM3", 46, 0, -1},  {"ALAK", 119, 0, -1},
                {"ALA0", 86, 2, -1},   {"ALAM3", 65, 0, -1}};
    for (const Key& k : keys)
        EXPECT_EQ(Connect::GroupCommandForKey(k.key, k.code, k.shift), k.command) << k.key << " " << k.code << " " << k.shift;
}

namespace {

// Callback for sqlite3_trace_v2 with SQLITE_TRACE_STMT, where x is the SQL text and ctx the
// pointer given at registration, here an int. The match is on upper-case SELECT at the very start,
// so a statement opening with WITH is not counted.
int CountSelects(unsigned, void* ctx, void*, void* x) {
    const char* sql = static_cast<const char*>(x);
    if (std::string_view(sql).substr(0, 6) == "SELECT") ++*static_cast<int*>(ctx);
    return 0;
}

}  // namespace

TEST_F(EntryFixture, ExpandingANodeOfALargeProjectCostsOneQuery) {
    const std::string big = env.File("Big.pns");
    studio::ProjectSize size;
    size.Groups = 10000;
    size.Messages = 100;
    size.FreeParameters = 0;
    studio::GenerateProject(big, size);
    Connect(big);
    host->Click("ALA0");
    ASSERT_EQ(Failures(*host), "");
    // The ten top groups are present before any expansion: children are loaded one level ahead.
    ASSERT_EQ(host->Tree().Node("ALAM0").Children.size(), 10u);

    int selects = 0;
    sqlite3_trace_v2(AlarmDataEnv()->Alarme().Handle(), SQLITE_TRACE_STMT, CountSelects, &selects);
    // Expanding loads the level below the children. One query has to fetch it for all ten of them;
    // a query per child would make the count 10.
    host->Expand("ALAM0");
    EXPECT_EQ(selects, 1);
    const auto& top = host->Tree().Node("ALAM0").Children;
    for (const auto& key : top) EXPECT_EQ(host->Tree().Node(key).Children.size(), 10u) << key;

    selects = 0;
    host->Expand(top.front());
    EXPECT_EQ(selects, 1);
    for (const auto& key : host->Tree().Node(top.front()).Children)
        EXPECT_EQ(host->Tree().Node(key).Children.size(), 10u) << key;
    selects = 0;
    host->Collapse(top.front());
    host->Expand(top.front());  // tagged "exp": nothing is asked
    EXPECT_EQ(selects, 0);
    // Tracing is switched off because the callback writes to selects, a local that is gone by the
    // time the fixture is torn down.
    sqlite3_trace_v2(AlarmDataEnv()->Alarme().Handle(), 0, nullptr, nullptr);
    EXPECT_EQ(Failures(*host), "");
}

TEST_F(EntryFixture, CyclicGroupsNeverHangTheTree) {
    // Written by another program: a group claiming the root's ID, one that is its own parent, and a
    // pair that are each other's parent, hung below a real group.
    ExecSql(db, "INSERT INTO TalaGroups (ID, ParentID, Name) VALUES (0, 0, 'Root'), (50, 50, 'Self'),"
                " (60, 61, 'A'), (61, 60, 'B'), (70, 4, 'C'), (71, 70, 'D'), (72, 72, 'E')");
    // This moves 60 from 61 to 71, so the groups below ALAM4 form the chain 70, 71, 60, 61.
    ExecSql(db, "UPDATE TalaGroups SET ParentID = 71 WHERE ID = 60");
    Connect(db);
    host->Click("ALA0");
    // Row 0 is listed among the children of 0, so this expansion meets a group whose key the top
    // node already has. The expansions after it walk the chain one node at a time.
    host->Expand("ALAM0");
    host->Expand("ALAM4");
    host->Expand("ALAM70");
    host->Expand("ALAM71");
    host->Expand("ALAM60");
    EXPECT_EQ(Failures(*host), "");
    EXPECT_EQ(host->Tree().Render(StudioTree::Label::Key, "ALAM4"), "ALAM70(ALAM71(ALAM60(ALAM61)))");
}
