#include <sqlite3.h>

#include <gtest/gtest.h>

#include "EntryFixture.h"
#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/MDblName.h"
#include "alarmdata/MPNAlarmHirarchFunc.h"
#include "core/Error.h"
#include "data/Types.h"
#include "forms/Runtime.h"
#include "help/Help.h"
#include "shell/frmtabGrid.h"
#include "studio/project/ProjectGenerator.h"
#include "win32/Window.h"

using pnalarm::AlarmDataEnv;
using pnalarm::Connect;
using studio::StudioTree;

namespace {

std::string Failures(studio::StudioHost& host) {
    std::string out;
    for (const auto& f : host.TakeFailures()) out += f.Event + ": " + f.Error.Description + "\n";
    return out;
}

}  // namespace

TEST_F(EntryFixture, TheStartOpensTheDatabaseEmbedsTheWindowAndShutDownUndoesIt) {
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
    EXPECT_EQ(win32::GetParent(window->hWnd()), host->GetEditorParentWindow());
    ASSERT_NE(AlarmDataEnv(), nullptr);
    EXPECT_EQ(AlarmDataEnv()->Alarme().State(), data::adStateOpen);
    EXPECT_EQ(AlarmDataEnv()->rstabAlaMsg().State(), data::adStateOpen);
    EXPECT_EQ(AlarmDataEnv()->rsALAMsgTxt().State(), data::adStateOpen);
    EXPECT_EQ(connect->Host().Object(), host);

    help::Help::Reset();
    Disconnect();
    EXPECT_EQ(host->Tree().Render(), "");
    EXPECT_EQ(AlarmDataEnv(), nullptr);
    EXPECT_EQ(connect->MainWindow(), nullptr);
    EXPECT_FALSE(connect->Host());
    EXPECT_EQ(help::Help::Log(), std::vector<std::string>{"close all"});
}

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
    host->AddNode("", "Variables", "VAR0", "", "", 0, 0, 0, 0);
    Connect(db);
    host->Click("ALA0");
    host->Expand("ALAM0");
    auto firstEnv = AlarmDataEnv();
    ExecSql(db, "INSERT INTO TalaGroups (ParentID, Name) VALUES (0, 'Tanks')");

    connect->ReloadEditor();
    connect->ReloadEditor();  // asked twice, runs once
    EXPECT_EQ(AlarmDataEnv(), firstEnv);  // nothing yet: the asking handler is still running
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
    EXPECT_FALSE(pnalarm::IsNameFree("warning", "Cls"));
    EXPECT_TRUE(pnalarm::IsNameFree("Pumps", "Cls"));
    host->Click("ALAM4");
    EXPECT_EQ(pnalarm::CurrentNodeKey(), "ALAM4");
    host->Click("ALA0");  // the editor's root leaves the current node as it is
    EXPECT_EQ(pnalarm::CurrentNodeKey(), "ALAM4");
    EXPECT_EQ(Failures(*host), "");
}

TEST_F(EntryFixture, ARightClickMakesTheClickedGroupCurrent) {
    Connect(db);
    host->Click("ALA0");
    host->Click("ALAM4");
    // The popup of a group acts on the group that was clicked, even when the studio did not click it.
    connect->NodeMouseUp("Plant", "ALAM1", "", 2, 0, 10, 10);
    EXPECT_EQ(pnalarm::CurrentNodeKey(), "ALAM1");
    connect->NodeMouseUp("Valves", "ALAM4", "", 1, 0, 10, 10);  // left button: nothing
    EXPECT_EQ(pnalarm::CurrentNodeKey(), "ALAM1");
    connect->NodeMouseUp("Message Classes", "ALAK", "", 2, 0, 10, 10);
    EXPECT_EQ(pnalarm::CurrentNodeKey(), "ALAM1");
}

TEST_F(EntryFixture, ShowEditorWindowShowsTheWindowForTheSelectedNode) {
    Connect(db);
    host->Click("ALA0");
    host->Click("ALAM4");
    connect->MainWindow()->SetWindowState(1);
    host->DoubleClick("ALAM1");
    ASSERT_EQ(Failures(*host), "");
    EXPECT_TRUE(connect->MainWindow()->Visible());
    EXPECT_EQ(connect->MainWindow()->WindowState(), 0);
    EXPECT_EQ(pnalarm::CurrentNodeKey(), "ALAM1");
    connect->MainWindow()->SetWindowState(2);
    host->Click("ALAM4");
    EXPECT_EQ(host->PressKey(117).KeyCode, 0);  // F6
    EXPECT_EQ(connect->MainWindow()->WindowState(), 2);
}

TEST(ConnectTables, StepTextsPopupsAndGroupKeys) {
    EXPECT_EQ(Connect::StepText(0), 1201);
    EXPECT_EQ(Connect::StepText(1), 1202);
    EXPECT_EQ(Connect::StepText(4), 1205);
    EXPECT_EQ(Connect::StepText(5), 1206);
    EXPECT_EQ(Connect::StepText(6), 1204);

    struct Popup {
        const char* key;
        const char* menu;
    } popups[] = {{"ALA0", "mnuEditoranzeigen"}, {"ALAK", "mnuEditoranzeigen"}, {"ALAW", "mnuWertAlarme"},
                  {"ALAM0", "mnuAlarmgruppen"},  {"ALAM12", "mnuAlarmgruppen"}, {"VAR0", ""}, {"", ""}};
    for (const Popup& p : popups) EXPECT_EQ(Connect::PopupMenuForKey(p.key), p.menu) << p.key;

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
    ASSERT_EQ(host->Tree().Node("ALAM0").Children.size(), 10u);

    int selects = 0;
    sqlite3_trace_v2(AlarmDataEnv()->Alarme().Handle(), SQLITE_TRACE_STMT, CountSelects, &selects);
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
    sqlite3_trace_v2(AlarmDataEnv()->Alarme().Handle(), 0, nullptr, nullptr);
    EXPECT_EQ(Failures(*host), "");
}

TEST_F(EntryFixture, CyclicGroupsNeverHangTheTree) {
    // Written by another program: a group claiming the root's ID, one that is its own parent, and a
    // pair that are each other's parent, hung below a real group.
    ExecSql(db, "INSERT INTO TalaGroups (ID, ParentID, Name) VALUES (0, 0, 'Root'), (50, 50, 'Self'),"
                " (60, 61, 'A'), (61, 60, 'B'), (70, 4, 'C'), (71, 70, 'D'), (72, 72, 'E')");
    ExecSql(db, "UPDATE TalaGroups SET ParentID = 71 WHERE ID = 60");
    Connect(db);
    host->Click("ALA0");
    host->Expand("ALAM0");
    host->Expand("ALAM4");
    host->Expand("ALAM70");
    host->Expand("ALAM71");
    host->Expand("ALAM60");
    EXPECT_EQ(Failures(*host), "");
    EXPECT_EQ(host->Tree().Render(StudioTree::Label::Key, "ALAM4"), "ALAM70(ALAM71(ALAM60(ALAM61)))");
}
