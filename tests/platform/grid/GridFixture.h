#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/DataEnvironment.h"
#include "data/Recordset.h"
#include "forms/Form.h"
#include "forms/ScriptedModal.h"
#include "forms/TextBox.h"
#include "grid/DataGrid.h"
#include "grid/GridInput.h"

// A window with a two-split grid (split 0 narrow with record selectors, split 1 the rest) and a
// text box to move the focus to. Every grid event is written to log.
class FGrid : public forms::Form {
public:
    FGrid();
    grid::DataGrid& tdb;
    forms::TextBox& txtOther;
    std::string log;
    bool logFetch = true;
};

// A scripted modal driver whose failures fail the test.
struct GridModal : forms::ScriptedModal {
    GridModal() : forms::ScriptedModal([](const std::string& m) { ADD_FAILURE() << m; }) {}
};

// The sample project in a temporary folder, its data environment with the message view of a
// group ("tabAlaMsg", one text parameter) and the class query ("ALAMsgCls"), and a shown window.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Message view of group id (Plant 1, Pumps 2, Motors 3, Valves 4).
    std::shared_ptr<data::Recordset> OpenMessages(long groupId);
    // The grid bound to the message view by data member (in the given letter case).
    void BindMessages(long groupId, const std::string& member = "tabALAMsg");
    // Shows split 0 with the column "Name", split 1 with the given columns in that order.
    void Layout(const std::vector<std::string>& split1);
    // "Pump1Fault|Pump2Fault|PumpPressureLow" for one column, read through the grid.
    std::string ColumnTexts(const std::string& column);
    // A value read from the database through a second connection.
    std::string Db(const std::string& sql);
    void OtherConnection(const std::string& sql, const std::vector<core::Variant>& params = {});
    std::string TakeLog();
    int Col(const std::string& name) { return f->tdb.Columns(name).ColIndex(); }

    std::filesystem::path dir;
    std::string path;
    std::shared_ptr<data::DataEnvironment> env;
    std::shared_ptr<FGrid> f;
    GridModal modal;
};
