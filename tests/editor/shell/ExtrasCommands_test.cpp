// The Extras menu (statistics, refresh, configuration, report) and the toolbar of the main window.
#include <gtest/gtest.h>

#include "EntryFixture.h"
#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/MPNAlarmHirarchFunc.h"
#include "data/Recordset.h"
#include "data/Types.h"
#include "forms/App.h"
#include "forms/CheckBox.h"
#include "forms/CommandButton.h"
#include "forms/Keys.h"
#include "forms/Label.h"
#include "forms/Menu.h"
#include "forms/StatusBar.h"
#include "forms/TextBox.h"
#include "forms/Toolbar.h"
#include "forms/UserInput.h"
#include "grid/DataGrid.h"
#include "shell/frmtabGrid.h"
#include "win32/Registry.h"

using pnalarm::frmtabGrid;

namespace {

class ExtrasCommands : public EntryFixture {
protected:
    // Takes the way a person takes: connect with the database path as the project argument, select
    // ALA0, then the node, then double-click it. The reference is to the window the add-in has
    // now. After command 2 (refresh) another window has taken its place, so tests fetch it again
    // from connect->MainWindow().
    frmtabGrid& Start(const std::string& node = "ALAM1") {
        Connect(db);
        host->Click("ALA0");
        host->Click(node);
        host->DoubleClick(node);  // shows the window
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and do not
        // compile in a function that returns a reference.
        EXPECT_TRUE(connect->Started());
        return *connect->MainWindow();
    }
    // The item is the index within mnuExtra. The tests here use 0 for the statistics, 2 for the
    // refresh, 4 for the options, 5 for the configuration and 6 for the report.
    void Choose(frmtabGrid& w, int item) { forms::UserInput::ChooseMenu(w.MenuItem("mnuExtra", item)); }
};

}  // namespace

TEST_F(ExtrasCommands, StatisticsCountEveryGroupMessageAndClassWhateverTheFilters) {
    frmtabGrid& w = Start();
    data::Recordset& classes = pnalarm::AlarmDataEnv()->rsALAMsgCls();
    // Both recordsets get a filter that leaves fewer rows than their table holds. A count taken
    // through them as they stand would differ from the plain SQL counts expected below.
    classes.SetFilter(core::Variant(std::string("Name = 'Alarm'")));
    data::Recordset& groups = pnalarm::AlarmDataEnv()->rsALAGrp();
    // The test opens this recordset itself, so finding it closed afterwards shows that the command
    // closes it even when it was open before.
    pnalarm::OpenAndMoveFirst(groups);
    groups.SetFilter(core::Variant(std::string("ID = 4")));
    Choose(w, 0);
    const std::string expected = "Func: Statistik|Gruppen: " + QuerySql(db, "SELECT COUNT(*) FROM TalaGroups") +
                                 "|Meldungen: " + QuerySql(db, "SELECT COUNT(*) FROM TalaMessages") +
                                 "|WertAlarme: 0|Meldeklassen: " +
                                 QuerySql(db, "SELECT COUNT(*) FROM TalaMessageClasses");
    EXPECT_EQ(w.sb.Describe(), expected);
    // The filter ID = 4 leaves one group. If the table held just one as well, a filtered count
    // would pass unnoticed.
    EXPECT_NE(QuerySql(db, "SELECT COUNT(*) FROM TalaGroups"), "1");
    // The tables are closed again; the class grid keeps its open recordset.
    EXPECT_EQ(groups.State(), data::adStateClosed);
    EXPECT_EQ(pnalarm::AlarmDataEnv()->rsALAMsg().State(), data::adStateClosed);
    EXPECT_EQ(classes.State(), data::adStateOpen);
}

TEST_F(ExtrasCommands, StatisticsInAnEnglishStudioKeepTheGermanFunctionName) {
    env.SetStudioLanguage(1033);
    frmtabGrid& w = Start();
    // Written past the editor after it has started, so a number of groups remembered from the
    // start would be one too small.
    ExecSql(db, "INSERT INTO TalaGroups (ParentID, Name) VALUES (4, 'Spare')");
    Choose(w, 0);
    EXPECT_EQ(w.sb.Describe(), "Func: Statistik|Groups: " + QuerySql(db, "SELECT COUNT(*) FROM TalaGroups") +
                                   "|Messages: " + QuerySql(db, "SELECT COUNT(*) FROM TalaMessages") +
                                   "|Value Alarms: 0|Message Classes: 3");
}

TEST_F(ExtrasCommands, RefreshRestartsTheEditorAfterTheCommandAndF5RunsIt) {
    frmtabGrid& w = Start();
    // The tag marks this grid object. A grid of a newly made window has an empty tag, so the empty
    // tag below tells that the window was replaced and not merely filled again.
    w.tdbM.SetTag("before");
    Choose(w, 2);
    // ASSERT, because the next line dereferences the main window.
    ASSERT_TRUE(connect->Started());
    frmtabGrid& again = *connect->MainWindow();
    EXPECT_EQ(again.tdbM.Tag(), "");
    EXPECT_TRUE(host->Tree().Exists("ALAM1"));

    again.tdbM.SetTag("before");
    host->DoubleClick("ALA0");
    // F5 replaces the window once more, which is why the next line asks connect for it and no
    // longer uses the reference above.
    forms::UserInput::PressKey(again, forms::vbKeyF5);
    EXPECT_EQ(connect->MainWindow()->tdbM.Tag(), "");
    EXPECT_TRUE(host->TakeFailures().empty());
}

TEST_F(ExtrasCommands, RefreshShowsTheEditorAgainOnTheNodeThatWasCurrentWithFreshData) {
    frmtabGrid& w = Start();
    host->Expand("ALAM0");
    host->Expand("ALAM1");
    host->DoubleClick("ALAM2");  // Pumps, two levels down
    ASSERT_TRUE(w.Visible());
    // Changed directly in the database, so the new text can appear in the grid only if the refresh
    // reads the messages again.
    ExecSql(db, "UPDATE TalaMessages SET Comment = 'changed elsewhere' WHERE Name = 'Pump1Fault'");
    Choose(w, 2);
    EXPECT_TRUE(host->TakeFailures().empty());
    frmtabGrid& again = *connect->MainWindow();
    EXPECT_NE(&again, &w);
    EXPECT_TRUE(again.Visible());
    EXPECT_EQ(host->SelectedKey(), "ALAM2");
    EXPECT_EQ(pnalarm::CurrentNodeKey(), "ALAM2");
    EXPECT_EQ(&again.GridInFront(), &again.tdbM);
    ASSERT_EQ(again.tdbM.RowCount(), 3);
    const int comment = again.tdbM.Columns().IndexOf("Comment");
    const int name = again.tdbM.Columns().IndexOf("Name");
    // Makes sure that row 0 is Pump1Fault before its comment is compared; otherwise a changed row
    // order would look like stale data.
    EXPECT_EQ(again.tdbM.CellText(again.tdbM.RowBookmark(0), name), "Pump1Fault");
    EXPECT_EQ(again.tdbM.CellText(again.tdbM.RowBookmark(0), comment), "changed elsewhere");
    // The way down is loaded one level ahead, as the person's expansions had loaded it.
    EXPECT_EQ(host->Tree().Render(), "ALA0(ALAK,ALAM0(ALAM1(ALAM2(ALAM3)),ALAM4))");

    // The classes node shows the class grid again; F5 in the window runs the same.
    host->DoubleClick("ALAK");
    forms::UserInput::PressKey(*connect->MainWindow(), forms::vbKeyF5);
    EXPECT_TRUE(connect->MainWindow()->Visible());
    EXPECT_EQ(host->SelectedKey(), "ALAK");
    EXPECT_EQ(&connect->MainWindow()->GridInFront(), &connect->MainWindow()->tdbK);

    // A group another program deleted meanwhile: the nearest group still there is shown.
    host->Expand("ALAM0");
    host->Expand("ALAM1");
    host->Click("ALAM3");
    // ALAM3 is group 3, Motors, whose parent is group 2, Pumps. With 3 gone the refresh goes one
    // step up and selects ALAM2.
    ExecSql(db, "DELETE FROM TalaGroups WHERE ID = 3");
    Choose(*connect->MainWindow(), 2);
    EXPECT_TRUE(host->TakeFailures().empty());
    EXPECT_EQ(host->SelectedKey(), "ALAM2");
    EXPECT_EQ(pnalarm::CurrentNodeKey(), "ALAM2");
    EXPECT_TRUE(connect->MainWindow()->Visible());
}

TEST_F(ExtrasCommands, ConfigurationShowsTheStudiosDialogForTheProject) {
    frmtabGrid& w = Start();
    std::string project;
    // The form is expected before the command runs, because the dialog is modal: the lambda is
    // called while Choose is still waiting. Hide ends the dialog and lets Choose return.
    modal.ExpectForm("FStudioConfiguration", [&](forms::Form& f) {
        project = f.ControlAs<forms::Label>("lblProject").Caption();
        f.Hide();
    });
    Choose(w, 5);
    EXPECT_EQ(project, w.m_ProjectName);
    // The project name is the argument Start gave to Connect, here the full database path and not
    // the registered name Plant.
    EXPECT_EQ(project, db);
    // An expected form that never came would still be pending here.
    EXPECT_EQ(modal.Pending(), 0u);
}

TEST_F(ExtrasCommands, TheReportShowsTheStudiosReportOnTheProjectDatabase) {
    frmtabGrid& w = Start();
    std::string report;
    modal.ExpectForm("FStudioProjectReport", [&](forms::Form& f) {
        report = f.ControlAs<forms::TextBox>("txtReport").Text();
        f.Hide();
    });
    Choose(w, 6);
    // Both searched texts end in a line break, so the path must finish its line; a longer path
    // that merely begins with db would not match.
    EXPECT_NE(report.find("Requested by: PNAlarm\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Project database: " + db + "\n"), std::string::npos) << report;
    EXPECT_TRUE(modal.Boxes().empty());
}

TEST_F(ExtrasCommands, AMissingOrFailingReportIsTextTwoNinetyAndNothingElse) {
    frmtabGrid& w = Start();
    // The report add-in cannot read the project.
    w.m_dbFullPath = env.File("gone.pns");
    modal.ExpectBox(forms::vbOK);
    Choose(w, 6);
    // It is not installed.
    win32::Registry().DeleteKey("HKEY_CLASSES_ROOT\\PNProjectReport.Connect");
    // m_dbFullPath still names the missing file in this second round; what is new is that the
    // report add-in can no longer be found through its registry key.
    modal.ExpectBox(forms::vbOK);
    Choose(w, 6);
    ASSERT_EQ(modal.Boxes().size(), 2u);
    for (const auto& box : modal.Boxes()) {
        EXPECT_EQ(box.prompt, "Die Reportfunktion steht nicht zur Verfügung.");
        // The vbOK above is the answer the script gives, while this is the style the box was asked
        // for: the information icon with the default single OK button.
        EXPECT_EQ(box.buttons, forms::vbInformation);
        EXPECT_EQ(box.title, "PNAlarmEditor");
    }
    EXPECT_TRUE(host->TakeFailures().empty());
}

TEST_F(ExtrasCommands, TheToolbarHandsCopyDeleteAndPasteToTheMessageGridsKeys) {
    frmtabGrid& w = Start();
    std::string keys;
    // Notes each key as code/shift. Copy gives 67/2 (Ctrl+C), Delete 46/2 (Ctrl+Del) and Paste
    // 86/2 (Ctrl+V). Flat adds nothing, so four buttons leave three entries.
    w.tdbM.KeyDown.Subscribe([&](int& KeyCode, int& Shift) {
        keys += std::to_string(KeyCode) + "/" + std::to_string(Shift) + ",";
    });
    std::string states;
    // One digit per menu item, 1 for enabled, read while ALAM1 is selected. The second reading
    // selects ALAM1 again first, because the two strings can be compared only for the same node.
    for (forms::Menu* m : w.mnuMeldungen.Items()) states += m->Enabled() ? "1" : "0";
    for (const char* button : {"Copy", "Delete", "Paste", "Flat"}) forms::UserInput::Choose(w.tbrfunc, button);
    EXPECT_EQ(keys, "67/2,46/2,86/2,");
    // The toolbar neither checks nor changes the menus.
    host->Click("ALAK");
    // With the classes node selected the key still goes to the message grid, hence one more 46/2.
    forms::UserInput::Choose(w.tbrfunc, "Delete");
    EXPECT_EQ(keys, "67/2,46/2,86/2,46/2,");
    std::string after;
    host->Click("ALAM1");
    for (forms::Menu* m : w.mnuMeldungen.Items()) after += m->Enabled() ? "1" : "0";
    EXPECT_EQ(after, states);
}

TEST_F(ExtrasCommands, TheOptionsDialogCanHideTheStatusBarAndWithItTheStatistics) {
    frmtabGrid& w = Start();
    forms::Form* owner = nullptr;
    modal.ExpectForm("FConfigEditor", [&](forms::Form& f) {
        owner = f.Owner();
        // A click toggles the box, so this relies on the status bar being shown at the start.
        forms::UserInput::Click(f.ControlAs<forms::CheckBox>("chkShowStatusBar"));
        forms::UserInput::Click(f.ControlAs<forms::CommandButton>("cmdOk"));
    });
    Choose(w, 4);
    EXPECT_EQ(owner, &w);
    EXPECT_FALSE(w.sb.Visible());
    // The grids take the status bar's room.
    EXPECT_FLOAT_EQ(w.tdbM.Height(), w.ScaleHeight() - w.tbrfunc.Height());
    // Raises the click that opening the menu brings, and only then is the state of item 0 read.
    w.mnuExtras.RaiseClick();
    EXPECT_FALSE(w.MenuItem("mnuExtra", 0).Enabled());
    EXPECT_TRUE(modal.Boxes().empty());
}
