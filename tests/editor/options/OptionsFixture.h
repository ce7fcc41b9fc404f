#pragma once
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/CMessageChannels.h"
#include "forms/Form.h"
#include "forms/ScriptedModal.h"
#include "forms/StatusBar.h"
#include "foundation/CDBLanguages.h"
#include "foundation/CInit.h"
#include "grid/DataGrid.h"
#include "shell/FConfigEditor.h"
#include "shell/MConfigeditor.h"

namespace pnalarm::testing {

// A main window as far as the options dialog sees it: the two grids with their two splits and
// the status bar, under the names the settings paths use.
class OptionsWindow : public forms::Form {
public:
    OptionsWindow();
    grid::DataGrid& tdbM;
    grid::DataGrid& tdbK;
    forms::StatusBar& sb;
};

// The sample project opened by the editor's data environment; a window whose grids are built and
// laid out as the editor's start does (message grid on the group Pumps, class grid on the classes,
// free-parameter columns, the default settings with the keys the window's load adds), German texts
// and a scripted modal driver that fails the test on anything unexpected. Extra free parameters
// can be added before the grids are built (Build()).
class OptionsFixture : public ::testing::Test {
protected:
    OptionsFixture();
    ~OptionsFixture() override;

    // Adds a free parameter to the project (call before Build).
    void AddFreeParameter(const std::string& name, long dataType);
    // Loads the settings and builds both grids; the tests call it once (SetUp does for most).
    void Build();

    ConfigEditorWindow Target();
    // The next modal form is the options dialog, handled by script (which must close it).
    void ExpectDialog(std::function<void(FConfigEditor&)> script);
    // Opens the options dialog as the Extras menu does; script acts on it.
    void Open(std::function<void(FConfigEditor&)> script);
    // Opens it and confirms at once with OK, after script.
    void OpenAndConfirm(std::function<void(FConfigEditor&)> script);

    // The captions that split 1 of the grid shows, in display order, joined by "|".
    static std::string Displayed(grid::DataGrid& tdb);
    // Captions that split 0 shows.
    static std::string DisplayedInSplit0(grid::DataGrid& tdb);
    // Every leaf of the store as "path=value" lines.
    std::string StoreText() const;
    std::string Value(const std::string& key) const;
    // Every message box so far as "prompt|title|buttons" lines.
    std::string Boxes() const;

    std::string m_dir;
    std::shared_ptr<ADOAlarmDesigner> env;
    std::shared_ptr<OptionsWindow> window;
    CInit store;
    CDBLanguages langs;
    CMessageChannels channels;
    forms::ScriptedModal modal;
    int resizes = 0;

private:
    void BuildMessageGrid();
    void BuildClassGrid();
    std::string m_oldTitle;
};

}  // namespace pnalarm::testing
