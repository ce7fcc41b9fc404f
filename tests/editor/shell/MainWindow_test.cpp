// The main window on the sample project, driven through the studio's tree: the message grid's
// layout, the stored settings, unloading, the close box, committing edits and the activation.
#include <cstdio>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "EntryFixture.h"
#include "ShownColumns.h"
#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/MDblName.h"
#include "alarmdata/MPNAlarmHirarchFunc.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "data/Field.h"
#include "data/Recordset.h"
#include "forms/ComboBox.h"
#include "forms/Menu.h"
#include "forms/PictureBox.h"
#include "forms/Runtime.h"
#include "forms/StatusBar.h"
#include "forms/Toolbar.h"
#include "forms/UserInput.h"
#include "foundation/CDBLanguages.h"
#include "foundation/CInit.h"
#include "foundation/MWindow.h"
#include "foundation/StudioSettingsFile.h"
#include "shell/MSurfingGrid.h"
#include "grid/GridInput.h"
#include "grid/DataGrid.h"
#include "shell/frmtabGrid.h"
#include "studio/project/ProjectDatabase.h"
#include "studio/project/SampleProject.h"
#include "win32/Window.h"

using pnalarm::frmtabGrid;

namespace {

// The first column's texts of the rows the grid shows, by data field.
std::string RowTexts(grid::DataGrid& g, const std::string& field) {
    std::string out;
    const int col = g.Columns().IndexOf(field);
    // Cells are addressed by bookmark, not by row number, so each row is translated first. The
    // comma goes before every row but the first; a grid without rows gives "".
    for (long r = 0; r < g.RowCount(); ++r) out += (r ? "," : "") + g.CellText(g.RowBookmark(r), col);
    return out;
}

class MainWindow : public EntryFixture {
protected:
    // Worked out from db on each call, so a test that points db at another project gets that
    // project's settings file.
    std::string Ini() const { return pnalarm::StudioSettingsFile::PathBeside(db); }
    // A settings file as an earlier session left it.
    void WriteIni(const std::string& lines) const {
        // Opening the stream truncates the file, so nothing of an earlier session survives. The
        // temporary closes at the end of the statement, and the editor started next finds the
        // complete text. Call it before Start.
        std::ofstream(Ini()) << "[FPNALARMDBSERVER]\n" << lines;
    }
    // The value of key in the settings file ("" when it is not there).
    std::string IniValue(const std::string& key) const {
        // Takes the first line that begins with the key followed by "=", whatever section it
        // stands in. Because of the "=", asking for Me.Pos would not match Me.PosLeft=40. A key
        // with an empty value looks the same as a missing one.
        std::ifstream in(Ini());
        std::string line;
        while (std::getline(in, line)) {
            // getline cuts at the line feed alone; a carriage return left from a CRLF ending would
            // otherwise become part of the value.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
        }
        return "";
    }
    // Returns the whole file, so tests can compare it character for character. A missing or empty
    // file gives "": the insertion then merely sets the stream's fail bit.
    std::string IniText() const {
        std::stringstream s;
        s << std::ifstream(Ini()).rdbuf();
        return s.str();
    }
    // Starts a session the way a person would: connect, click the root, open the message groups,
    // click one. The window belongs to that session, so after Disconnect a test has to take a new
    // reference from here.
    frmtabGrid& Start(const std::string& group = "ALAM1") {
        Connect(db);
        host->Click("ALA0");
        host->Expand("ALAM0");  // loads the groups below the top ones
        host->Click(group);
        EXPECT_TRUE(connect->Started());
        return *connect->MainWindow();
    }
};

}  // namespace

TEST_F(MainWindow, ClickingAGroupShowsItsMessagesWithTheDefaultLayout) {
    frmtabGrid& w = Start("ALAM2");
    EXPECT_EQ(w.Caption(), "Alarm Editor");
    EXPECT_FALSE(w.tdbDummy.Visible());
    EXPECT_EQ(&w.GridInFront(), &w.tdbM);
    EXPECT_EQ(RowTexts(w.tdbM, "Name"), "Pump1Fault,Pump2Fault,PumpPressureLow");
    // Split 0 holds the name column by itself; the other shown columns are in split 1, which alone
    // has scroll bars.
    EXPECT_EQ(ShownColumns(w.tdbM, 0), "Name");
    // The stored order first, then the free parameters, whose keys default to shown.
    EXPECT_EQ(ShownColumns(w.tdbM, 1), "VarEvent,VarEventBitNo,L1031,ClassID,Priority,Comment,Pressure,Factor,Note,Manual,Symbol");
    const int comment = w.tdbM.Columns().IndexOf("Comment");
    // The index found in the grid's columns also addresses the split's columns; the width is kept
    // per split.
    EXPECT_FLOAT_EQ(w.tdbM.Splits(1).Columns()(comment).Width(), 2429.858f);
    EXPECT_EQ(w.tdbM.Columns()(comment).Caption(), "Kommentar");
    EXPECT_EQ(w.tdbM.Splits(0).ScrollBars(), grid::scrollNone);
    EXPECT_EQ(w.tdbM.Splits(1).ScrollBars(), grid::scrollBoth);

    // The class column translates IDs to class names; the variable columns carry the chooser button.
    grid::Column& cls = w.tdbM.Columns()("ClassID");
    EXPECT_EQ(cls.Items().Count(), 3);
    EXPECT_TRUE(cls.Items().Translate());
    EXPECT_TRUE(w.tdbM.Columns()("VarEvent").HasCellButton());
    EXPECT_TRUE(w.tdbM.Columns()("Enabled").IsCheckBox());
    // This free parameter is bound to no data field and is edited through its button, while
    // Pressure below has none.
    EXPECT_FALSE(w.tdbM.Columns()("Manual").DataField().size());
    EXPECT_TRUE(w.tdbM.Columns()("Manual").HasCellButton());
    EXPECT_FALSE(w.tdbM.Columns()("Pressure").HasCellButton());

    host->Click("ALAM4");
    EXPECT_EQ(RowTexts(w.tdbM, "Name"), "Valve1Open,Valve1Closed");
    host->Click("ALAK");
    EXPECT_EQ(&w.GridInFront(), &w.tdbK);
    // The root has no grid of its own here: clicking it brings the message grid back in front of
    // the class grid.
    host->Click("ALA0");
    EXPECT_EQ(&w.GridInFront(), &w.tdbM);
}

TEST_F(MainWindow, TheWindowTakesItsTextsMenusAndStatusBar) {
    frmtabGrid& w = Start();
    EXPECT_EQ(w.sb.Describe(), "Func: |Gruppen: |Meldungen: |WertAlarme: |Meldeklassen: ");
    EXPECT_EQ(w.mnuAlarmgruppen.Caption(), "Melde&gruppen");
    // Hidden items are marked in the text, so one comparison covers captions, order and visibility
    // together.
    std::string items;
    for (forms::Menu* m : w.mnuAlarmgruppen.Items()) items += m->Caption() + (m->Visible() ? "" : " (hidden)") + "|";
    EXPECT_EQ(items,
              "&Neu                       F8|&Bearbeiten            F9|&Kopieren        Strg+C|&Einfügen        Strg+V|"
              "&Löschen     Strg+Entf|- (hidden)|Editor anzeigen (hidden)|");
    EXPECT_EQ(w.MenuItem("mnuMeldung", 5).Caption(), "Freie Parameter");
    EXPECT_EQ(w.MenuItem("mnuMeldung", 5).Items().size(), 3u);
    EXPECT_EQ(w.MenuItem("mnuExtra", 2).ShortcutKey(), 116);
    EXPECT_EQ(w.MenuItem("mnuExtra", 2).Caption(), "&Ansicht aktualisieren");
    EXPECT_EQ(w.MenuItem("mnuMeldeklasse", 0).HelpContextID(), 20019);
    EXPECT_FALSE(w.mnuWertAlarme.Visible());
    EXPECT_FALSE(w.mnuEditoranzeigen.Visible());
    EXPECT_EQ(w.mnuHilfe.Caption(), "&?");
    EXPECT_EQ(w.tbrfunc.ButtonCount(), 5);
    EXPECT_EQ(w.tbrfunc.Buttons(core::Variant(std::string("Delete"))).ToolTipText(), "Hirarchie löschen");
}

TEST_F(MainWindow, TheLanguageColumnsFollowTheEditedLanguage) {
    struct Case {
        const char* ini;
        const char* shown;
        bool l1031, l1033;
        const char* box;
    } cases[] = {
        // Without a stored language the default text's 1031 is edited.
        {"", "VarEvent,VarEventBitNo,L1031,ClassID,Priority,Comment", true, false, "1031"},
        {"CurrentLCID=1033\n", "VarEvent,VarEventBitNo,ClassID,Priority,Comment,L1033", false, true, "1033"},
    };
    for (const Case& c : cases) {
        // The stored numbers are column indexes: 12 VarEvent, 13 VarEventBitNo, 10 L1031, 3
        // ClassID, 14 Priority, 23 Comment. With 1031 edited they appear in just that order. With
        // 1033 edited, L1031 drops out and L1033, which the list does not name, follows behind
        // Comment.
        WriteIni(std::string(c.ini) + "TDBMColOrders=,12,13,10,3,14,23\n");
        frmtabGrid& w = Start();
        // Compares just the beginning, as long as the expected text, because the free parameters
        // follow after it.
        EXPECT_EQ(ShownColumns(w.tdbM, 1).substr(0, std::string(c.shown).size()), c.shown) << c.ini;
        for (const char* col : {"L1031", "L1033"}) {
            EXPECT_EQ(w.tdbM.Columns()(col).Caption(), "Meldetext");
            EXPECT_TRUE(w.tdbM.Columns()(col).HasCellButton());
            EXPECT_FALSE(w.tdbM.Splits(0).Columns()(col).Visible());
        }
        for (auto [col, v] : {std::pair{"L1031", c.l1031}, std::pair{"L1033", c.l1033}}) {
            const std::string key = std::string("tdbM.Splits(1).Columns(\"") + col + "\").";
            // The opposite of the expected value is passed as the second argument, so a lookup
            // that merely hands it back fails. For L1031 in the first case v is true and the
            // argument false: the check passes only if true was stored.
            EXPECT_EQ(core::CBool(w.inits().ReadAValueFromCInits(key + "AllowSizing", !v)), v) << col;
            EXPECT_EQ(core::CBool(w.inits().ReadAValueFromCInits(key + "Visible", !v)), v) << col;
        }
        EXPECT_EQ(w.dblangs->actualLCID(), std::atoi(c.box));
        // Stops here when no language is selected, since the next line uses the index to fetch an
        // item.
        ASSERT_GE(w.cmbLanguage.ListIndex(), 0);
        EXPECT_EQ(w.cmbLanguage.ItemData(w.cmbLanguage.ListIndex()), std::atoi(c.box));
        EXPECT_EQ(w.cmbLanguage.ListCount(), 2);
        // Unloading may write settings of its own, so the session ends before the next round's
        // WriteIni replaces the file. The new host gives that round a fresh start.
        Disconnect();
        host = studio::StudioHost::Create();
    }
}

TEST_F(MainWindow, TheLanguageBoxNamesTheLanguagesInTheStudioLanguage) {
    for (auto [studioLanguage, names] : {std::pair{1031L, "[Deutsch (Deutschland)]|Englisch (Vereinigte Staaten)"},
                                         std::pair{1033L, "[German (Germany)]|English (United States)"}}) {
        // Set before the editor starts, so the window is built under this studio language. The
        // edited language stays the first entry in both rounds; just the wording of the names
        // changes.
        env.SetStudioLanguage(studioLanguage);
        frmtabGrid& w = Start();
        EXPECT_EQ(w.cmbLanguage.Describe(), names) << studioLanguage;
        Disconnect();
        host = studio::StudioHost::Create();
    }
}

TEST_F(MainWindow, AProjectWithoutTheEditedLanguageStartsOnItsFirstLanguage) {
    struct Case {
        const char* name;
        const char* ini;
        std::vector<long> languages;  // a new project with these languages; empty: the sample
        const char* dropLanguage;     // SQL run on the sample first
    } cases[] = {
        {"the sample without its 1031 row", "", {}, "DELETE FROM TcfgLanguages WHERE LCID = 1031"},
        {"a stored language the project does not have", "CurrentLCID=1036\n", {}, ""},
        {"a new project with only 1033", "", {1033}, ""},
    };
    // Kept aside because db is pointed at New.pns in the last case, while each round begins by
    // rebuilding the sample.
    const std::string sample = db;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SQLite keeps its write-ahead log and shared memory in files beside the database. They go
        // with it, or a leftover log could be met by the newly created file.
        for (const char* suffix : {"", "-wal", "-shm"}) std::remove((sample + suffix).c_str());
        studio::CreateSampleProject(sample);
        db = sample;
        if (!c.languages.empty()) {
            db = env.File("New.pns");
            std::remove(db.c_str());
            studio::CreateProjectDatabase(db, c.languages);
        }
        if (*c.dropLanguage) ExecSql(db, c.dropLanguage);
        // Comes after db has its final value, because the settings file's path is derived from it.
        WriteIni(c.ini);
        Connect(db);
        host->Click("ALA0");
        host->Click("ALAM0");
        ASSERT_TRUE(connect->Started());
        EXPECT_TRUE(modal.Boxes().empty());
        frmtabGrid& w = *connect->MainWindow();
        // True for the middle case alone: the first case deletes the row for 1031, and the third
        // creates a project without it. So the expected first languages are 1033, 1031, 1033 and
        // the list counts 1, 2, 1.
        const bool sampleHas1031 = c.languages.empty() && !*c.dropLanguage;
        EXPECT_EQ(w.cmbLanguage.ListCount(), sampleHas1031 ? 2 : 1);
        // The first project language is edited: its text column is the one split 1 shows.
        const long first = sampleHas1031 ? 1031 : 1033;
        EXPECT_EQ(w.dblangs->actualLCID(), first);
        // An ASSERT, because the next line reads item 0 and means nothing unless that entry is the
        // selected one.
        ASSERT_EQ(w.cmbLanguage.ListIndex(), 0);
        EXPECT_EQ(w.cmbLanguage.ItemData(0), first);
        const std::string shown = ShownColumns(w.tdbM, 1);
        EXPECT_NE(shown.find("L" + std::to_string(first)), std::string::npos) << shown;
        EXPECT_EQ(shown.find(first == 1031 ? "L1033" : "L1031"), std::string::npos) << shown;
        Disconnect();
        // The language really used is what gets stored: in the middle case the 1036 from the file
        // is replaced by 1031.
        EXPECT_EQ(IniValue("CurrentLCID"), std::to_string(first));
        host = studio::StudioHost::Create();
    }
}

TEST_F(MainWindow, AStoredOrderAndWidthsAreAppliedAndUnloadingWritesThemBack) {
    // The order names columns 23, 2 and 3. Column 2 is not shown in split 1, so the expected text
    // goes from Comment (23) straight to ClassID (3), then on to the unlisted columns. Pressure is
    // missing there because its Visible key says False.
    WriteIni("TDBMColOrders=,23,2,3\ntdbM.Splits(1).Columns(\"Comment\").Width=4000\n"
             "tdbM.Splits(1).Columns(\"Pressure\").Visible=False\nMe.PosLeft=40\nMe.PosTop=25\n");
    frmtabGrid& w = Start();
    // The unlisted columns keep their order before: the language column's stored order puts it first.
    EXPECT_EQ(ShownColumns(w.tdbM, 1), "Comment,ClassID,L1031,VarEvent,VarEventBitNo,Priority,Factor,Note,Manual,Symbol");
    const int comment = w.tdbM.Columns().IndexOf("Comment");
    EXPECT_FLOAT_EQ(w.tdbM.Splits(1).Columns()(comment).Width(), 4000);
    EXPECT_FLOAT_EQ(w.PosLeft(), 40);
    EXPECT_FLOAT_EQ(w.PosTop(), 25);

    // The person moves the priority column to the front, widens it and moves the window.
    host->DoubleClick("ALAM1");  // the editor is shown
    grid::Column& priority = w.tdbM.Splits(1).Columns()("Priority");
    priority.SetOrder(0);
    grid::GridInput::SizeColumn(w.tdbM, 1, w.tdbM.Columns().IndexOf("Priority"), 1200);  // by its header edge
    w.SetPosLeft(70);
    // Taken while the window still exists, to be compared with the file afterwards. Priority is
    // column 14 and now leads the stored 23 and 2, hence ",14,23,2,".
    const std::string order = pnalarm::ColumnOrderString(w.tdbM.Splits(1).Columns());
    EXPECT_EQ(order.substr(0, 9), ",14,23,2,");
    Disconnect();
    EXPECT_EQ(IniValue("TDBMColOrders"), order);
    // Read as a number, so the check does not depend on how the width is written out.
    EXPECT_EQ(core::Val(IniValue("tdbM.Splits(1).Columns(\"Priority\").Width")), 1200);
    // Settings the person did not touch, here and for Me.PosTop, must come back out as they were
    // read.
    EXPECT_EQ(IniValue("tdbM.Splits(1).Columns(\"Pressure\").Visible"), "False");
    EXPECT_EQ(IniValue("Me.PosLeft"), "70");
    EXPECT_EQ(IniValue("Me.PosTop"), "25");
    EXPECT_EQ(IniValue("CurrentLCID"), "1031");

    // The next session finds everything where it was left.
    host = studio::StudioHost::Create();
    frmtabGrid& again = Start();
    EXPECT_EQ(pnalarm::ColumnOrderString(again.tdbM.Splits(1).Columns()), order);
    EXPECT_FLOAT_EQ(again.PosLeft(), 70);
}

TEST_F(MainWindow, WithSaveOnExitOffUnloadingWritesOnlyThatKey) {
    WriteIni("SaveOnExit=False\ntdbM.Splits(1).Columns(\"Comment\").Width=4000\nTDBMColOrders=,2\n");
    const std::string before = IniText();
    frmtabGrid& w = Start();
    // A change that would reach the file if saving were on. The whole text is compared afterwards,
    // so the stored 4000, the order and the lines' sequence must all survive.
    w.tdbM.Splits(1).Columns()("Comment").SetWidth(900);
    Disconnect();
    EXPECT_EQ(IniText(), before);
    EXPECT_EQ(IniValue("SaveOnExit"), "False");
}

TEST_F(MainWindow, TheCloseBoxHidesTheWindowWithoutUnloadingIt) {
    frmtabGrid& w = Start("ALAM2");
    host->DoubleClick("ALAM2");
    ASSERT_TRUE(w.Visible());
    // Taken after the window is shown, so the comparison below concerns the closing alone.
    const std::string iniBefore = IniText();
    forms::UserInput::CloseWindow(w);
    EXPECT_FALSE(w.Visible());
    EXPECT_TRUE(w.Loaded());
    EXPECT_EQ(host->FocusOwner(), studio::StudioHost::Focus::Tree);
    EXPECT_EQ(IniText(), iniBefore);  // nothing saved
    host->DoubleClick("ALAM2");
    EXPECT_TRUE(w.Visible());
    // Compares addresses: showing the window again must bring back the same object, with its rows
    // and layout intact, not a newly loaded one.
    EXPECT_EQ(connect->MainWindow(), &w);
    EXPECT_EQ(RowTexts(w.tdbM, "Name"), "Pump1Fault,Pump2Fault,PumpPressureLow");
    EXPECT_EQ(ShownColumns(w.tdbM, 0), "Name");
}

TEST_F(MainWindow, AMinimisedWindowIsNotLaidOut) {
    frmtabGrid& w = Start();
    w.SetWindowState(forms::vbNormal);
    w.Move(0, 0, 9000, 6000);
    EXPECT_FLOAT_EQ(w.tdbM.Width(), w.ScaleWidth());
    EXPECT_FLOAT_EQ(w.tdbM.Top(), w.tbrfunc.Height());
    // The grid fills what the toolbar above and the status bar below leave free.
    EXPECT_FLOAT_EQ(w.tdbM.Height(), w.ScaleHeight() - w.tbrfunc.Height() - w.sb.Height());
    EXPECT_FLOAT_EQ(w.pctMsgTabSplit.Left(), w.tdbM.Splits(0).Size() + 30);
    EXPECT_FLOAT_EQ(w.sb.Panels(3).Width(), w.CurrentWidth() / 5);
    w.SetWindowState(forms::vbMinimized);
    // Calls the layout directly while the window is minimised. The restore and move that follow
    // must then still bring the grids to the new width.
    w.Form_Resize();
    w.SetWindowState(forms::vbNormal);
    w.Move(0, 0, 12000, 6000);
    // Checked on the class grid, which is not in front: grids behind are sized too, so switching
    // to one needs no new layout.
    EXPECT_FLOAT_EQ(w.tdbK.Width(), w.ScaleWidth());
    // With the status bar hidden the grids take its room.
    w.sb.SetVisible(false);
    w.Form_Resize();
    EXPECT_FLOAT_EQ(w.tdbW.Height(), w.ScaleHeight() - w.tbrfunc.Height());
}

TEST_F(MainWindow, SwitchingGridsCommitsTheEditOfTheGridInFront) {
    frmtabGrid& w = Start("ALAM4");
    host->DoubleClick("ALAM4");
    const int comment = w.tdbM.Columns().IndexOf("Comment");
    forms::UserInput::EditCell(w.tdbM, 0, comment, "checked weekly");
    // Makes sure the edit is still pending. Had it been written already, the click below would
    // prove nothing.
    ASSERT_TRUE(w.tdbM.DataChanged());
    // The class node is current now, yet the message grid is in front: its edit is written.
    host->Click("ALAK");
    EXPECT_EQ(QuerySql(db, "SELECT Comment FROM TalaMessages WHERE Name = 'Valve1Open'"), "checked weekly");
    host->Click("ALA0");
    // Row 1 this time, with the root as the current node, so the commit is seen to depend on the
    // grid in front and not on the node clicked.
    forms::UserInput::EditCell(w.tdbM, 1, comment, "from the root");
    host->Click("ALAM1");
    EXPECT_EQ(QuerySql(db, "SELECT Comment FROM TalaMessages WHERE Name = 'Valve1Closed'"), "from the root");
    EXPECT_EQ(modal.Boxes().size(), 0u);
}

TEST_F(MainWindow, ARowWriteThatFailsIsReportedAndCancelled) {
    frmtabGrid& w = Start("ALAM4");
    host->DoubleClick("ALAM4");
    const int comment = w.tdbM.Columns().IndexOf("Comment");
    forms::UserInput::EditCell(w.tdbM, 0, comment, "mine");
    // Another editor changed the same row meanwhile.
    ExecSql(db, "UPDATE TalaMessages SET Comment = 'theirs' WHERE Name = 'Valve1Open'");
    modal.ExpectBox(forms::vbOK);
    // The return value is true even though the write failed: the failure is told in the box and
    // the edit dropped, so the caller may go on.
    EXPECT_TRUE(w.VerifyAdds());
    ASSERT_EQ(modal.Boxes().size(), 1u);
    EXPECT_EQ(modal.Boxes()[0].title, "VerifyAdds");
    EXPECT_FALSE(modal.Boxes()[0].prompt.empty());
    EXPECT_FALSE(w.tdbM.DataChanged());
    // 0 is ADO's value for no edit in progress. The recordset has to be released as well as the
    // grid, or the next commit would try the same write again.
    EXPECT_EQ(pnalarm::AlarmDataEnv()->rstabAlaMsg().EditMode(), 0);
    EXPECT_EQ(QuerySql(db, "SELECT Comment FROM TalaMessages WHERE Name = 'Valve1Open'"), "theirs");
    // Nothing pending any more: the next commit is silent.
    EXPECT_TRUE(w.VerifyAdds());
    // The list keeps the earlier box, so a count still at 1 means that no second one appeared.
    EXPECT_EQ(modal.Boxes().size(), 1u);
}

TEST_F(MainWindow, ActivationRereadsTheMessagesUnlessAnEditorBoxIsOpen) {
    frmtabGrid& w = Start("ALAM4");
    // Goes with UnhookEditorWindow at the end of the test. Both act on this window, so the
    // unhooking comes while it still exists.
    pnalarm::HookEditorWindow(w);
    ExecSql(db, "INSERT INTO TidxTexts (ParentID, Name) VALUES (0, 'IdxValve2Open')");
    // The new message needs a text to refer to. MAX(ID) picks the row inserted just before, and
    // parent 4 is the group shown in the grid.
    ExecSql(db, "INSERT INTO TalaMessages (ParentID, Name, ClassID, TextID) "
                "SELECT 4, 'Valve2Open', 1, MAX(ID) FROM TidxTexts");
    // A box of the editor activates and deactivates the window under it: nothing is re-read.
    modal.ExpectBox([&](const forms::MessageBoxRequest&) {
        win32::SendMessage(w.hWnd(), win32::WM_ACTIVATE, win32::WA_INACTIVE, 0);
        win32::SendMessage(w.hWnd(), win32::WM_ACTIVATE, win32::WA_ACTIVE, 0);
        EXPECT_EQ(RowTexts(w.tdbM, "Name"), "Valve1Open,Valve1Closed");
        return forms::vbOK;
    });
    EXPECT_EQ(pnalarm::EditorMsgBox("Saved."), forms::vbOK);
    // The pause must end with the box, or the return to the window below would not re-read either.
    EXPECT_FALSE(pnalarm::ActivationPaused());
    // Coming back from another editor shows what it added.
    host->FocusEditor(w.hWnd());
    EXPECT_EQ(RowTexts(w.tdbM, "Name"), "Valve1Open,Valve1Closed,Valve2Open");

    // Leaving for the tree writes the cell being edited.
    host->DoubleClick("ALAM4");
    host->FocusEditor(w.hWnd());
    // Rows count from 0, so this is Valve2Open, the row that appeared through the re-read; the
    // test thereby also shows that it can be edited.
    w.tdbM.SetRow(2);
    w.tdbM.SetCol(w.tdbM.Columns().IndexOf("Comment"));
    w.tdbM.SetText("left open");
    ASSERT_TRUE(w.tdbM.EditActive());
    host->ReturnFocus();
    EXPECT_FALSE(w.tdbM.EditActive());
    EXPECT_EQ(QuerySql(db, "SELECT Comment FROM TalaMessages WHERE Name = 'Valve2Open'"), "left open");
    // The one box is "Saved." from above; writing the cell on leaving asked and reported nothing.
    EXPECT_EQ(modal.Boxes().size(), 1u);
    pnalarm::UnhookEditorWindow(w);
}

TEST_F(MainWindow, TheClassGridShowsTheClassesWithTheDefaultLayout) {
    frmtabGrid& w = Start("ALAK");
    EXPECT_EQ(&w.GridInFront(), &w.tdbK);
    EXPECT_EQ(RowTexts(w.tdbK, "Name"), "Alarm,Warning,Info");
    EXPECT_EQ(ShownColumns(w.tdbK, 0), "Name");
    EXPECT_EQ(ShownColumns(w.tdbK, 1), "Acknowledge,SingleQuit,Save,Comment");
    EXPECT_EQ(w.tdbK.Columns()("Name").Caption(), "Klassenname");
    // The sign and icon columns are the editor's own, keyed by their captions.
    grid::Column& sign = w.tdbK.Columns()(14);
    EXPECT_EQ(sign.DataField(), "");
    EXPECT_EQ(sign.Caption(), "Archiv 'gekommen'");
    EXPECT_FALSE(w.tdbK.Splits(1).Columns()(14).Visible());
    EXPECT_EQ(w.tdbK.Splits(1).Columns()(14).Order(), 16);  // where the default order string puts column 14
    EXPECT_TRUE(w.tdbK.Columns()(18).HasCellButton());
    EXPECT_EQ(w.tdbK.Columns()("Acknowledge").Items().Count(), 3);
    EXPECT_EQ(w.tdbK.Columns()("Acknowledge").Items().Item(1).DisplayValue.StringRef(), "User quittiert Alarm");
    EXPECT_TRUE(w.tdbK.Columns()("Save").IsCheckBox());
    // Each colour cell is painted in the colour it holds, its text in the contrasting colour.
    const int back = w.tdbK.Columns().IndexOf("BackColor1");
    // The colour column is not among those shown by default, but its style can still be asked for
    // by split, bookmark and column.
    for (long r = 0; r < w.tdbK.RowCount(); ++r) {
        const core::Variant bm = w.tdbK.RowBookmark(r);
        const long colour = core::CLng(w.tdbK.CellValue(bm, back));
        const grid::Style style = w.tdbK.CellStyle(1, bm, back);
        EXPECT_EQ(style.BackColor(), colour) << r;
        EXPECT_EQ(style.ForeColor(), pnalarm::ContrastColor(colour)) << r;
    }
}

// The table agrees with adding up the three colour bytes: a sum up to 200 expects white, a larger
// one black. 0x404040 gives 3 * 64 = 192 and white, 0x646464 gives 300 and black. 200 and 201 mark
// the border, and 0xC80000 shows that the blue byte counts like the red one.
TEST(ContrastColor, WhiteOnDarkColoursBlackOnLightOnes) {
    struct Case {
        std::int32_t colour, contrast;
    } cases[] = {{0, 0xFFFFFF},        {200, 0xFFFFFF},     {201, 0},       {0x646464, 0},
                 {0x404040, 0xFFFFFF}, {0xC80000, 0xFFFFFF}, {0xFFFFFF, 0}, {0x0000FF, 0}};
    for (const Case& c : cases) EXPECT_EQ(pnalarm::ContrastColor(c.colour), c.contrast) << c.colour;
}

TEST_F(MainWindow, ANewMessageClassGetsAFreeNameItsTextGroupAndFourTexts) {
    frmtabGrid& w = Start("ALAK");
    data::Recordset& cls = pnalarm::AlarmDataEnv()->rsALAMsgCls();
    const std::string root = QuerySql(db, "SELECT ID FROM TidxGroups WHERE Type = -10");
    // A text group left over from a deleted class of that name goes; a second one stays.
    ExecSql(db, "INSERT INTO TidxGroups (ParentID, Name, Type) VALUES (" + root + ", 'NeueMeldeklasse', -1)");
    ExecSql(db, "INSERT INTO TidxGroups (ParentID, Name, Type) VALUES (" + root + ", 'NeueMeldeklasse', -1)");
    std::string name;
    const std::int32_t id = pnalarm::NewMessageClass(w.tdbK, cls, name);
    EXPECT_EQ(name, "NeueMeldeklasse");
    EXPECT_EQ(core::CLng(cls.Fields("ID").Value()), id);
    EXPECT_EQ(RowTexts(w.tdbK, "Name"), "Alarm,Warning,Info,NeueMeldeklasse");
    // Two leftovers were inserted, one is removed and the new class adds its own: 2 - 1 + 1 = 2.
    EXPECT_EQ(QuerySql(db, "SELECT COUNT(*) FROM TidxGroups WHERE Name = 'NeueMeldeklasse'"), "2");
    // The highest ID is the group just made, which tells it apart from the leftover of the same
    // name.
    const std::string group = QuerySql(db, "SELECT MAX(ID) FROM TidxGroups WHERE Name = 'NeueMeldeklasse'");
    EXPECT_EQ(QuerySql(db, "SELECT ParentID || ',' || Type FROM TidxGroups WHERE ID = " + group), root + ",-1");
    const std::string id_ = std::to_string(id);
    // Each of the class's four Sign columns holds the ID of a text, and each of those texts must
    // lie in the new group.
    for (int s = 1; s <= 4; ++s) {
        const std::string sign = QuerySql(db, "SELECT Sign" + std::to_string(s) + " FROM TalaMessageClasses WHERE ID = " + id_);
        EXPECT_EQ(QuerySql(db, "SELECT ParentID FROM TidxTexts WHERE ID = " + sign), group) << s;
    }
    EXPECT_EQ(QuerySql(db, "SELECT GROUP_CONCAT(t.Name, '|') FROM TalaMessageClasses c JOIN TidxTexts t ON t.ID IN "
                           "(c.Sign1, c.Sign2, c.Sign3, c.Sign4) WHERE c.ID = " + id_),
              "Neue Meldeklasse gekommen|Neue Meldeklasse gekommen quittiert|Neue Meldeklasse gegangen|"
              "Neue Meldeklasse quittiert gegangen");
    // The name is found taken although it is written in lower case: the check ignores case.
    EXPECT_FALSE(pnalarm::IsNameFree("neuemeldeklasse", "Cls"));
    // With the plain name in use, the second class gets the number 1 appended.
    pnalarm::NewMessageClass(w.tdbK, cls, name);
    EXPECT_EQ(name, "NeueMeldeklasse1");
}

TEST_F(MainWindow, ANewMessageClassThatCannotBeStoredLeavesNothingBehind) {
    frmtabGrid& w = Start("ALAK");
    const std::string texts = QuerySql(db, "SELECT COUNT(*) FROM TidxTexts");
    const std::string groups = QuerySql(db, "SELECT COUNT(*) FROM TidxGroups");
    // The trigger makes SQLite refuse the class row itself. The counts taken above then show
    // whether texts or a group made for the class were left over.
    ExecSql(db, "CREATE TRIGGER refuse BEFORE INSERT ON TalaMessageClasses BEGIN SELECT RAISE(ABORT, 'refused'); END");
    std::string name;
    EXPECT_THROW(pnalarm::NewMessageClass(w.tdbK, pnalarm::AlarmDataEnv()->rsALAMsgCls(), name), core::Error);
    // On failure the caller's name stays as it was, so it cannot be mistaken for that of a stored
    // class.
    EXPECT_EQ(name, "");
    EXPECT_EQ(QuerySql(db, "SELECT COUNT(*) FROM TidxTexts"), texts);
    EXPECT_EQ(QuerySql(db, "SELECT COUNT(*) FROM TidxGroups"), groups);
    EXPECT_EQ(RowTexts(w.tdbK, "Name"), "Alarm,Warning,Info");
    EXPECT_TRUE(pnalarm::IsNameFree("NeueMeldeklasse", "Cls"));
}

TEST_F(MainWindow, APendingEditIsWrittenBeforeTheEditorShutsDownOrReloads) {
    frmtabGrid& w = Start("ALAM4");
    host->DoubleClick("ALAM4");
    const int comment = w.tdbM.Columns().IndexOf("Comment");
    forms::UserInput::EditCell(w.tdbM, 0, comment, "before reload");
    connect->ReloadEditor();
    // Lets waiting messages run before the result is checked and the new window fetched.
    forms::DoEvents();
    EXPECT_EQ(QuerySql(db, "SELECT Comment FROM TalaMessages WHERE Name = 'Valve1Open'"), "before reload");

    // The reload may have replaced the window, so the old reference is not used from here on.
    frmtabGrid& again = *connect->MainWindow();
    host->Click("ALAM4");
    host->DoubleClick("ALAM4");
    forms::UserInput::EditCell(again.tdbM, 1, comment, "before shut-down");
    Disconnect();
    EXPECT_EQ(QuerySql(db, "SELECT Comment FROM TalaMessages WHERE Name = 'Valve1Closed'"), "before shut-down");
}

TEST_F(MainWindow, TheClassGridsEditorColumnsAreKeptPerStudioLanguage) {
    // The first session runs in the fixture's own studio language and leaves its settings behind
    // when it ends; the second one adds to the same file.
    Start("ALAK");
    Disconnect();
    env.SetStudioLanguage(1033);
    host = studio::StudioHost::Create();
    frmtabGrid& w = Start("ALAK");
    EXPECT_EQ(w.tdbK.Columns()(14).Caption(), "Sign 'appeared'");
    Disconnect();
    // These columns have no data field, so the caption stands in the key and each language has its
    // own entry. The German entries must outlive the English session: both orders read 16, the
    // default place of column 14.
    EXPECT_EQ(IniValue("tdbK.Splits(1).Columns(\"Archiv 'gekommen'\").Order"), "16");
    EXPECT_EQ(IniValue("tdbK.Splits(1).Columns(\"Sign 'appeared'\").Order"), "16");
    EXPECT_EQ(IniValue("tdbK.Splits(1).Columns(\"Symbol 'gekommen'\").Visible"), "False");
    EXPECT_EQ(IniValue("tdbK.Splits(1).Columns(\"Icon 'appeared'\").Visible"), "False");
}
