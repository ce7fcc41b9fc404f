#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DesignerFixture.h"
#include "alarmdata/CMessageChannels.h"
#include "alarmdata/MPNAlarmHirarchFunc.h"
#include "forms/ScriptedModal.h"
#include "forms/StatusBar.h"
#include "grid/DataGrid.h"
#include "studio/host/StudioHost.h"

namespace pnalarm {
class CHNds;
}

// The sample project with the studio tree holding every group, a five-panel status bar and a
// message grid bound to the message view, as the main window has them. English texts.
class HierarchyFixture : public DesignerFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes key current and shows its messages in the grid.
    void SelectGroup(const std::string& key);
    // Selects the grid rows of these messages, in this order.
    void SelectMessages(const std::vector<std::string>& names);
    // The free-parameter values' delete as the window passes it (its CChannels.DeleteMessage); it
    // records the IDs it was called with.
    pnalarm::DeleteMessageValues DeleteValues();

    // "Name:ID+" for a group (+ when IsIn), "mID" or "mID=Name" for a message, children in brackets.
    static std::string Render(const pnalarm::CHNds& nds);
    // Names of the rows the grid shows, in order.
    std::string GridNames();
    // Every table the deletes touch, as "table:ID,ID,...", to compare before and after.
    std::string Snapshot();
    std::int32_t TextID(const std::string& table, const std::string& name);
    // "name<parent name" of the groups ("-" for none) and "name<group name" of the messages with IDs
    // above the sample's, in ID order.
    std::string NewGroups();
    std::string NewMessages();

    std::shared_ptr<studio::StudioHost> host = studio::StudioHost::Create();
    std::shared_ptr<forms::StatusBar> sb = std::make_shared<forms::StatusBar>();
    std::shared_ptr<grid::DataGrid> tdb = std::make_shared<grid::DataGrid>();
    pnalarm::CMessageChannels CChannels;
    std::vector<std::int32_t> valuesDeleted;
};
