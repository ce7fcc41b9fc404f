/*
 * Puts the studio tree, status bar, message grid and channels around the sample project and offers
 * helpers that select, paste-check and describe its data. The current node key and the hierarchy
 * buffer are shared state outside the fixture, so setting up and tearing down both reset them.
 * Selecting a group sets the key, requeries the message view and rebinds the grid, in that order.
 * The describing helpers turn tables, buffer and grid into short strings for tests to compare.
 */
#include "HierarchyFixture.h"

#include "alarmdata/CHNd.h"
#include "alarmdata/CHNds.h"
#include "alarmdata/MSurfingTree.h"
#include "core/Convert.h"
#include "data/Recordset.h"
#include "foundation/MResources.h"

using namespace pnalarm;

void HierarchyFixture::SetUp() {
    DesignerFixture::SetUp();
    InitResources(1033);
    HierarchyBuffer().Clear();
    // Four panels are added to the one a new bar has, which makes five.
    for (int i = 2; i <= 5; ++i) sb->AddPanel();
    std::int32_t none = 0, noMessages = 0, noAlarms = 0;
    ShowFuncStatus(*sb, "", none, noMessages, noAlarms, kFuncStatusReset);
    host->AddNode("", "Messages", "ALA0", "", "", -1, 0, -1, 0);
    host->AddNode("ALA0", "Message Groups", "ALAM0", "", "", -1, -1, 0, 0);
    // The tree holds the group's own node texts, which need not be the rows' names.
    host->AddNode("ALAM0", "Plant node", "ALAM1", "", "", 0, -1, 0, 0);
    host->AddNode("ALAM1", "Pumps", "ALAM2", "", "", 0, 0, 0, 0);
    host->AddNode("ALAM2", "Motors", "ALAM3", "", "", 0, 0, 0, 0);
    host->AddNode("ALAM0", "Valves", "ALAM4", "", "", 0, -1, 0, 0);
    SetCurrentNodeKey("ALAM0");
    // The key has to be set first, as the message view is read for the current node.
    RequeryMessageTable();
    ASSERT_TRUE(CChannels.Init(Env().Alarme()));
    tdb->SetDataSource(m_env);
    tdb->SetDataMember("tabAlaMsg");
}

void HierarchyFixture::TearDown() {
    HierarchyBuffer().Clear();
    SetCurrentNodeKey("");
    // The grid holds the data environment as its source, so it is released before the base class
    // takes the environment down.
    tdb.reset();
    UnloadResources();
    DesignerFixture::TearDown();
}

void HierarchyFixture::SelectGroup(const std::string& key) {
    SetCurrentNodeKey(key);
    RequeryMessageTable();
    tdb->ReBind();
}

void HierarchyFixture::SelectMessages(const std::vector<std::string>& names) {
    tdb->SelBookmarks().Clear();
    for (const std::string& name : names) {
        bool found = false;
        for (long row = 0; row < tdb->RowCount(); ++row) {
            const core::Variant bm = tdb->RowBookmark(row);
            // Bookmarks are tried on a clone, so the search does not move the cursor of the view
            // the grid is bound to.
            auto clone = Env().rstabAlaMsg().Clone();
            clone->SetBookmark(bm);
            if (core::CStr(clone->Fields("Name").Value()) == name) {
                tdb->SelBookmarks().Add(bm);
                found = true;
            }
            clone->Close();
        }
        // Ends only this helper when a name is not shown; the test is marked as failed and the
        // names after it stay unselected.
        ASSERT_TRUE(found) << name;
    }
}

DeleteMessageValues HierarchyFixture::DeleteValues() {
    return [this](std::int32_t id) {
        // Recorded before the delete, so the ID is kept even if the delete throws.
        valuesDeleted.push_back(id);
        CChannels.DeleteMessage(id);
    };
}

// Works depth first: an entry's children follow it in brackets. A group Motors with ID 6 holding
// message 6 gives "Motors:6(m6)".
std::string HierarchyFixture::Render(const CHNds& nds) {
    std::string out;
    for (const CHNd& e : nds) {
        if (!out.empty()) out += ",";
        if (e.NodeType == 0) out += e.Name + ":" + std::to_string(e.ID) + (e.IsIn ? "+" : "");
        else if (e.NodeType == 1) out += "m" + std::to_string(e.ID) + (e.Name.empty() ? "" : "=" + e.Name);
        else out += "?" + std::to_string(e.ID);
        if (e.ndsToAdd.Count() > 0) out += "(" + Render(e.ndsToAdd) + ")";
    }
    return out;
}

std::string HierarchyFixture::GridNames() {
    std::string out;
    data::Recordset& view = Env().rstabAlaMsg();
    for (long row = 0; row < tdb->RowCount(); ++row) {
        auto clone = view.Clone();
        clone->SetBookmark(tdb->RowBookmark(row));
        out += (out.empty() ? "" : ",") + core::CStr(clone->Fields("Name").Value());
        clone->Close();
    }
    return out;
}

// Compares IDs only, so added or removed rows show up but a changed name or column does not. The
// output table is listed by its pairs of message and channel.
std::string HierarchyFixture::Snapshot() {
    std::string out;
    for (const char* table : {"TalaGroups", "TalaMessages", "TidxGroups", "TidxTexts"})
        out += std::string(table) + ":" + Query(std::string("SELECT group_concat(ID) FROM (SELECT ID FROM ") + table +
                                                " ORDER BY ID)") + "\n";
    out += "TalaMessageOutput:" +
           Query("SELECT group_concat(ParentID || '/' || ChannelID) FROM (SELECT * FROM TalaMessageOutput "
                 "ORDER BY ParentID, ChannelID)");
    return out;
}

std::int32_t HierarchyFixture::TextID(const std::string& table, const std::string& name) {
    // Throws when no row has the name, because an empty string cannot be converted.
    return std::stoi(Query("SELECT TextID FROM " + table + " WHERE Name = '" + name + "'"));
}

std::string HierarchyFixture::NewGroups() {
    // The sample's groups end at ID 4. The left join keeps top-level groups, which have no parent
    // row.
    return Query("SELECT g.Name || '<' || ifnull(p.Name, '-') FROM TalaGroups g LEFT JOIN TalaGroups p ON "
                 "p.ID = g.ParentID WHERE g.ID > 4 ORDER BY g.ID");
}

std::string HierarchyFixture::NewMessages() {
    // The sample's messages end at ID 8, so the first pasted one is 9.
    return Query("SELECT m.Name || '<' || g.Name FROM TalaMessages m JOIN TalaGroups g ON g.ID = m.ParentID "
                 "WHERE m.ID > 8 ORDER BY m.ID");
}
