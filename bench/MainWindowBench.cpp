// Switching the editor's main window to a group of 5,000 messages (the studio's node click: the
// message view for the group, the name set of its messages, the message grid bound again) against
// reading the same rows with raw SQLite statements. Prints the ratio editor / raw.
// PN_BENCH_WINDOW_PROJECT names the project file to use (generated there when missing).
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/MAlarmDB.h"
#include "com/ComPtr.h"
#include "com/HResult.h"
#include "grid/DataGrid.h"
#include "shell/Connect.h"
#include "shell/frmtabGrid.h"
#include "studio/host/StudioHost.h"
#include "RatioReporter.h"
#include "RawRows.h"
#include "studio/project/ProjectGenerator.h"
#include "win32/Registry.h"

namespace {

constexpr long kGroups = 4;  // 5,000 messages in each
constexpr long kMessages = 20000;
// 20,000 / 4 = 5,000, used both to pick the groups and to check the grid's row count at the end.
constexpr long kPerGroup = kMessages / kGroups;
std::string g_path;

const std::string kMessageView = bench::MessageViewSql(true);

using bench::Cell;
using bench::ReadRow;


// The groups that hold the messages: the generator spreads them evenly, in ID order.
std::vector<long> MessageGroups() {
    sqlite3* db = nullptr;
    sqlite3_open_v2(g_path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    // Only groups with at least kPerGroup messages qualify, and the fixed order gives both
    // benchmarks the same first two groups.
    sqlite3_prepare_v2(db, "SELECT ParentID FROM TalaMessages GROUP BY ParentID HAVING COUNT(*) >= ? ORDER BY ParentID",
                       -1, &st, nullptr);
    sqlite3_bind_int64(st, 1, kPerGroup);
    std::vector<long> out;
    while (sqlite3_step(st) == SQLITE_ROW) out.push_back(static_cast<long>(sqlite3_column_int64(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    // The benchmarks alternate between the first two entries, so a shorter list would be indexed
    // past its end.
    if (out.size() < 2) throw std::runtime_error("the benchmark project has no two groups of 5,000 messages");
    return out;
}

// A registry store of its own with the studio's services registered, as an installed studio has it.
struct StudioEnvironment {
    // The order matters: PN_REGISTRY is set before the services are loaded and registered, so that
    // their entries go into this directory's store. The studio's own values are added to it
    // afterwards.
    StudioEnvironment() {
        dir = (std::filesystem::temp_directory_path() / "pn_bench_window").string();
        std::filesystem::create_directories(dir);
        ::setenv("PN_REGISTRY", (dir + "/registry.reg").c_str(), 1);
        // RTLD_NOW resolves the library's functions while loading, so a missing one fails here
        // with a message and not later during a click.
        void* lib = ::dlopen(PN_SERVICES_LIB, RTLD_NOW | RTLD_LOCAL);
        if (!lib) throw std::runtime_error(std::string("cannot load the studio services: ") + ::dlerror());
        auto reg = reinterpret_cast<com::HRESULT (*)()>(::dlsym(lib, "DllRegisterServer"));
        // A missing entry point and a failed registration are treated alike, and the null test
        // keeps a missing one from being called.
        if (!reg || reg() != com::S_OK) throw std::runtime_error("cannot register the studio services");
        win32::Registry r;
        r.SetString("HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvane", "Common", dir + "/common");
        r.SetDword("HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvane\\Pelnova\\4.0", "LCID", 1033);
    }
    std::string dir;
};

void Switch_Editor(benchmark::State& state) {
    // Declared first, so the registry is ready before the host is created, and destroyed last,
    // after the host and the editor are gone.
    StudioEnvironment env;
    const std::vector<long> groups = MessageGroups();
    auto host = studio::StudioHost::Create();
    auto connect = std::make_shared<pnalarm::Connect>();
    host->Connect("PNAlarmEditor.Connect", com::ComPtr<studio::CPN4Extensibility>(connect), g_path);
    // The click on the editor's root node is what gets the editor started, so it must come before
    // the Started test and before MainWindow is used.
    host->Click("ALA0");
    if (!connect->Started()) {
        state.SkipWithError("the editor did not start");
        return;
    }
    grid::DataGrid& tdbM = connect->MainWindow()->tdbM;
    std::size_t i = 0;
    for (auto _ : state) {
        // Alternates between two groups, so each click is a real change: i = 0 opens groups[0], 1
        // opens groups[1] and 2 returns to groups[0]. The call goes straight to the editor,
        // leaving the host's own click handling out of the measured time.
        connect->NodeClick("", "ALAM" + std::to_string(groups[i++ % 2]), "");
        benchmark::DoNotOptimize(tdbM.RowCount());
    }
    // Looks at the grid only once, after the loop, so it vouches for the last group shown and
    // costs the timing nothing.
    if (tdbM.RowCount() != kPerGroup) state.SkipWithError("the grid does not show the group's messages");
    host->Disconnect("PNAlarmEditor.Connect");
}

void Switch_Raw(benchmark::State& state) {
    const std::vector<long> groups = MessageGroups();
    sqlite3* db = nullptr;
    // Opened for writing although it only reads messages, because switching the journal mode to
    // WAL may have to change the file.
    sqlite3_open_v2(g_path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    std::size_t i = 0;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, kMessageView.c_str(), -1, &st, nullptr);
        // The same alternation as in Switch_Editor, so both sides read the same groups in the same
        // order.
        const std::string id = std::to_string(groups[i++ % 2]);
        sqlite3_bind_text(st, 1, id.c_str(), -1, SQLITE_TRANSIENT);
        std::vector<Cell> cells;
        while (sqlite3_step(st) == SQLITE_ROW) ReadRow(st, cells);
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(cells.size());
    }
    sqlite3_close(db);
}

}  // namespace

// Both use milliseconds, as main divides the two times without converting them.
BENCHMARK(Switch_Editor)->Unit(benchmark::kMillisecond);
BENCHMARK(Switch_Raw)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const char* path = std::getenv("PN_BENCH_WINDOW_PROJECT");
    g_path = path && *path ? path : (std::filesystem::temp_directory_path() / "pn_bench_window_20k.pns").string();
    // Generation is skipped for an existing file whatever its size, so delete it after changing
    // kGroups or kMessages.
    if (!std::filesystem::exists(g_path)) {
        std::printf("Generating %s ...\n", g_path.c_str());
        studio::GenerateProject(g_path, {kGroups, kMessages, 2, 5});
    }
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto a = reporter.times.find("Switch_Editor");
    auto b = reporter.times.find("Switch_Raw");
    // Both times must be present and the raw one above zero, which is not so when a command-line
    // filter selects only one benchmark.
    if (a != reporter.times.end() && b != reporter.times.end() && b->second > 0)
        std::printf("\nRatio editor / raw SQLite, switching to a group of 5,000 messages (target within 3x): %.2f\n",
                    a->second / b->second);
    return 0;
}
