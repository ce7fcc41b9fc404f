// A fault (an exception that is not the editor's core::Error) in a handler, wherever the studio, a
// control or the message loop entered the editor: the editor reports it in its message box and
// the studio goes on.
#include <stdexcept>

#include <gtest/gtest.h>

#include "EntryFixture.h"
#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/MPNAlarmHirarchFunc.h"
#include "core/Error.h"
#include "forms/ComboBox.h"
#include "forms/CommandButton.h"
#include "forms/Menu.h"
#include "forms/Screen.h"
#include "forms/TextBox.h"
#include "forms/UserInput.h"
#include "foundation/CDBLanguages.h"
#include "grid/DataGrid.h"
#include "grid/GridInput.h"
#include "shell/frmtabGrid.h"

using forms::UserInput;
using grid::GridInput;
using pnalarm::frmtabGrid;

namespace {

class HandlerFaults : public EntryFixture {
protected:
    frmtabGrid& Start() {
        Connect(db);
        host->Click("ALA0");
        host->Expand("ALAM0");
        host->DoubleClick("ALAM1");  // shows the window
        EXPECT_TRUE(connect->Started());
        EXPECT_TRUE(host->TakeFailures().empty());
        return *connect->MainWindow();
    }
    // Expects the one report box of a fault and says what it showed ("title: prompt").
    void ExpectReport() { modal.ExpectBox(forms::vbOK); }
    std::string Reports() {
        std::string out;
        for (const auto& b : modal.Boxes()) out += (out.empty() ? "" : "\n") + b.title + ": " + b.prompt;
        return out;
    }
    // The editor still answers the person afterwards.
    void ExpectTheEditorStillWorks() {
        host->Click("ALAM4");
        EXPECT_TRUE(host->TakeFailures().empty());
        EXPECT_EQ(pnalarm::CurrentNodeKey(), "ALAM4");
    }
};

}  // namespace

TEST_F(HandlerFaults, AFaultInATreeEventIsReportedAndTheStudioGoesOn) {
    Start();
    // The studio's own call fails inside the expansion, with something that is no core::Error.
    host->TreeChanged.Subscribe([](const std::string& what, const std::string&) {
        if (what == "add") throw std::logic_error("tree view broken");
    });
    ExpectReport();
    EXPECT_TRUE(host->Expand("ALAM1"));
    EXPECT_EQ(Reports(), "Connect: NodeExpand: Unexpected error: tree view broken");
    EXPECT_EQ(forms::Screen::MousePointer(), 0);  // no hourglass left behind
    EXPECT_TRUE(host->TakeFailures().empty());
    ExpectTheEditorStillWorks();
}

TEST_F(HandlerFaults, AFaultDuringTheStartIsToldLikeAFailedStartAndTheNextClickStartsAfresh) {
    Connect(db);
    // The handler stays subscribed until the fixture disconnects the add-in, after this body returns.
    auto broken = std::make_shared<bool>(true);
    host->TreeChanged.Subscribe([broken](const std::string& what, const std::string& key) {
        if (*broken && what == "add" && key == "ALAK") throw std::bad_alloc();
    });
    modal.ExpectBox(forms::vbOK);
    modal.ExpectBox(forms::vbOK);
    host->Click("ALA0");
    ASSERT_EQ(modal.Boxes().size(), 2u);
    EXPECT_EQ(modal.Boxes()[0].prompt, "std::bad_alloc (51)");
    EXPECT_EQ(modal.Boxes()[1].prompt, "Fehler beim Initialisieren der Baumansicht aus der Datenbank");
    EXPECT_FALSE(connect->Started());
    EXPECT_EQ(host->Tree().Render(), "ALA0");
    EXPECT_TRUE(host->TakeFailures().empty());

    *broken = false;
    host->Click("ALA0");
    EXPECT_TRUE(connect->Started());
    EXPECT_EQ(host->Tree().Render(), "ALA0(ALAK,ALAM0(ALAM1,ALAM4))");
}

TEST_F(HandlerFaults, AFaultInAMenuCommandIsReported) {
    frmtabGrid& w = Start();
    forms::Menu& statistics = w.MenuItem("mnuExtra", 0);
    statistics.Click.Subscribe([] { throw std::runtime_error("statistics broken"); });
    ExpectReport();
    UserInput::ChooseMenu(statistics);
    EXPECT_EQ(Reports(), "frmtabGrid.mnuExtra(0): Unexpected error: statistics broken");
    ExpectTheEditorStillWorks();
}

TEST_F(HandlerFaults, AFaultInAGridEventIsReportedAndTheEditGoesOn) {
    frmtabGrid& w = Start();
    w.tdbM.BeforeColEdit.Subscribe([](int, int, int&) { throw 42; });  // not even an exception class
    const int comment = w.tdbM.Columns().IndexOf("Comment");
    ExpectReport();
    UserInput::EditCell(w.tdbM, 0, comment, "checked");
    EXPECT_EQ(Reports(), "frmtabGrid.tdbM: Unexpected error: an exception without a description");
    UserInput::SelectCell(w.tdbM, 1, comment);  // leaving the row writes it
    EXPECT_EQ(QuerySql(db, "SELECT COUNT(*) FROM TalaMessages WHERE Comment = 'checked'"), "1");
}

TEST_F(HandlerFaults, AFaultInADeferredCallIsReported) {
    frmtabGrid& w = Start();
    // A rename posts a message to the grid; the grid delivers it from the message loop.
    w.tdbM.PostEvent.Subscribe([](int) { throw std::runtime_error("posted call broken"); });
    const int name = w.tdbM.Columns().IndexOf("Name");
    ExpectReport();
    GridInput::TypeIntoCell(w.tdbM, 0, name, "Renamed");
    UserInput::PressKey(w.tdbM, 13);
    EXPECT_EQ(Reports(), "frmtabGrid.tdbM: Unexpected error: posted call broken");
    ExpectTheEditorStillWorks();
}

TEST_F(HandlerFaults, AFaultBehindTheLanguageBoxIsReported) {
    frmtabGrid& w = Start();
    w.dblangs->LanguageChanged.Subscribe([](pnalarm::CDBLanguage*, pnalarm::CDBLanguage*) {
        throw std::runtime_error("language switch broken");
    });
    ExpectReport();
    UserInput::Choose(w.cmbLanguage, 1);
    EXPECT_EQ(Reports(), "frmtabGrid.cmbLanguage: Unexpected error: language switch broken");
    EXPECT_EQ(w.dblangs->actualLCID(), 1033);
    ExpectTheEditorStillWorks();
}

TEST_F(HandlerFaults, AFaultInADialogIsReportedAndTheDialogGoesOn) {
    Start();
    modal.ExpectForm("FGroup", [&](forms::Form& dlg) {
        auto& name = dlg.ControlAs<forms::TextBox>("txtName");
        name.Change.Subscribe([] { throw std::runtime_error("dialog broken"); });
        UserInput::Type(name, "X");
        UserInput::Click(dlg.ControlAs<forms::CommandButton>("cmdCancel"));
    });
    ExpectReport();
    host->Click("ALAM1");
    host->PressKey(120);  // F9: edit the group
    EXPECT_EQ(Reports(), "FGroup.txtName: Unexpected error: dialog broken");
    EXPECT_TRUE(host->TakeFailures().empty());
    EXPECT_EQ(QuerySql(db, "SELECT Name FROM TalaGroups WHERE ID = 1"), "Plant");
    ExpectTheEditorStillWorks();
}
