#pragma once
// A generated project of many groups and messages, opened in the editor's environment with the
// message grid bound, for tests that count what an operation asks of the database.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/CHNd.h"
#include "alarmdata/CHNds.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/MPNAlarmHirarchFunc.h"
#include "core/Convert.h"
#include "data/Recordset.h"
#include "forms/StatusBar.h"
#include "foundation/MResources.h"
#include "grid/DataGrid.h"
#include "studio/host/StudioHost.h"
#include "studio/project/ProjectGenerator.h"

namespace pnalarm::testing {

class LargeProjectFixture : public ::testing::Test {
protected:
    // Makes the project in a fresh temporary folder; the view of the group root is bound to tdb.
    void Open(const studio::ProjectSize& size) {
        std::string pattern = (std::filesystem::temp_directory_path() / "pnlarge-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        const std::string db = m_dir + "/Big.pns";
        studio::GenerateProject(db, size);
        env = std::make_shared<ADOAlarmDesigner>();
        env->Alarme().OpenFile(db);
        SetAlarmDataEnv(env);
        InitResources(1033);
        HierarchyBuffer().Clear();
        for (int i = 2; i <= 5; ++i) sb.AddPanel();
        std::int32_t none = 0, noMessages = 0, noAlarms = 0;
        ShowFuncStatus(sb, "", none, noMessages, noAlarms, kFuncStatusReset);
        SetCurrentNodeKey("ALAM0");
        RequeryMessageTable();
        tdb->SetDataSource(env);
        tdb->SetDataMember("tabAlaMsg");
    }
    void TearDown() override {
        if (!env) return;
        StopCounting();
        HierarchyBuffer().Clear();
        SetCurrentNodeKey("");
        tdb.reset();
        UnloadResources();
        SetAlarmDataEnv(nullptr);
        env->Alarme().Close();
        env.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    // Counts every SELECT the connection runs into `selects`; without rowReadBack, reading back the
    // one row just inserted does not count (it is no read of many rows).
    void StartCounting(bool rowReadBack) {
        sqlite3_trace_v2(env->Alarme().Handle(), SQLITE_TRACE_STMT, rowReadBack ? CountAll : CountTableReads, &selects);
    }
    // Counts into `selects` every query that reads a table without a condition (a whole table).
    void StartCountingTableScans() {
        sqlite3_trace_v2(env->Alarme().Handle(), SQLITE_TRACE_STMT, CountTableScans, &selects);
    }
    void StopCounting() { sqlite3_trace_v2(env->Alarme().Handle(), 0, nullptr, nullptr); }

    // Makes the first top-level group the current node, shown below the group root in the tree;
    // gives its key.
    std::string SelectFirstTopGroup() {
        const long top = Scalar("SELECT MIN(ID) FROM TalaGroups WHERE ParentID = 0");
        const std::string key = "ALAM" + std::to_string(top);
        host->AddNode("", "Groups", "ALAM0", "", "", 0, 0, 0, 0);
        host->AddNode("ALAM0", "Top", key, "", "", 0, 0, 0, 0);
        SetCurrentNodeKey(key);
        return key;
    }

    long Scalar(const std::string& sql) {
        auto rs = env->Alarme().Execute(sql);
        const long v = core::CLng(rs->Fields(0L).Value());
        rs->Close();
        return v;
    }
    static long Size(const CHNds& nds, int type) {
        long n = 0;
        for (const CHNd& e : nds) n += (e.NodeType == type) + Size(e.ndsToAdd, type);
        return n;
    }

    std::string m_dir;
    std::shared_ptr<ADOAlarmDesigner> env;
    std::shared_ptr<studio::StudioHost> host = studio::StudioHost::Create();
    forms::StatusBar sb;
    std::shared_ptr<grid::DataGrid> tdb = std::make_shared<grid::DataGrid>();
    int selects = 0;

private:
    static int CountAll(unsigned, void* ctx, void*, void* x) {
        if (std::string_view(static_cast<const char*>(x)).substr(0, 6) == "SELECT") ++*static_cast<int*>(ctx);
        return 0;
    }
    static int CountTableScans(unsigned, void* ctx, void*, void* x) {
        const std::string_view sql(static_cast<const char*>(x));
        const bool query = sql.substr(0, 6) == "SELECT" || sql.substr(0, 4) == "WITH";
        if (query && sql.find(" FROM ") != std::string_view::npos && sql.find("WHERE") == std::string_view::npos &&
            sql.find("pragma_") == std::string_view::npos)
            ++*static_cast<int*>(ctx);
        return 0;
    }
    static int CountTableReads(unsigned, void* ctx, void*, void* x) {
        const std::string_view sql(static_cast<const char*>(x));
        if (sql.substr(0, 6) == "SELECT" && sql.find("WHERE rowid = ?") == std::string_view::npos)
            ++*static_cast<int*>(ctx);
        return 0;
    }
};

}  // namespace pnalarm::testing
