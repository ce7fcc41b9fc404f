// The editor driven through the studio host on the benchmark projects (75,000, 300,000 and 600,000
// messages), each operation against raw SQLite reading what it shows, in the same run:
//   Start     the first click on the editor's node: open the project, fill the tree's top level,
//             bind the grids;
//   Expand    expanding a group of 1,000 child groups (their children are loaded);
//   Switch    a click on a group of 5,000 messages (the message view, its name set, the grid bound);
//   Language  the language box switched with a group of 5,000 messages shown;
//   Dialog    the message dialog opened on a message of that group (and cancelled).
// PN_BENCH_DIR names the folder of the projects (made there at first use).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchProject.h"
#include "ProjectSizes.h"
#include "RatioReporter.h"
#include "RawRows.h"
#include "StudioEditor.h"
#include "alarmdata/MSurfingTree.h"
#include "core/Convert.h"
#include "forms/ComboBox.h"
#include "foundation/CDBLanguages.h"
#include "forms/Form.h"
#include "forms/Menu.h"
#include "forms/Runtime.h"
#include "forms/UserInput.h"
#include "grid/DataGrid.h"
#include "grid/GridInput.h"
#include "shell/frmtabGrid.h"
#include "studio/host/StudioAddInHost.h"

namespace {

constexpr long kPerGroup = 5000;
constexpr long kWideChildren = 1000;

// The rows the message grid shows at once (the language switch reads those again); measured by the
// editor's benchmark, which runs first.
long g_visibleRows = 30;

using bench::Cell;
using bench::ReadRow;

// The memory the process holds now and at most so far, in MB (Linux).
double StatusMB(const char* key) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    double kb = 0;
    const std::size_t n = std::strlen(key);
    while (std::fgets(line, sizeof line, f))
        if (!std::strncmp(line, key, n)) kb = std::atof(line + n + 1);
    std::fclose(f);
    return kb / 1024.0;
}

// ---------------------------------------------------------------- the editor side

// The editor started on a project through the studio host; unexpected boxes are kept, not shown.
struct Editor : bench::StudioEditor {
    explicit Editor(const std::string& project) : StudioEditor("pn_bench_window", project) {}
    pnalarm::frmtabGrid& Window() { return *connect->MainWindow(); }
    // A click on the group node, as the studio reports it; then the studio's message loop runs
    // what the editor left for it (old rows the grid let go of among them).
    void Show(long group) {
        connect->NodeClick("", pnalarm::GroupKey(static_cast<std::int32_t>(group)), "");
        forms::DoEvents();
    }
    // A double click on the group node: the window shows it, ready for the person's input.
    // "G1" lies in "Area1": the studio has loaded it once the root is expanded.
    void Open(long group) {
        host->Expand(std::string(pnalarm::kKeyGroupRoot));
        host->DoubleClick(pnalarm::GroupKey(static_cast<std::int32_t>(group)));
    }
};

void Start_Editor(benchmark::State& state) {
    const std::string path = bench::BenchProject(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            Editor e(path);
            state.ResumeTiming();
            const bool started = e.Start();
            state.PauseTiming();
            state.counters["MB held"] = StatusMB("VmRSS");
            state.counters["MB peak"] = StatusMB("VmHWM");
            if (!started) {
                state.SkipWithError(("the editor did not start: " + (e.failures.empty() ? "" : e.failures[0])).c_str());
                break;
            }
        }
        state.ResumeTiming();
    }
}

void Expand_Editor(benchmark::State& state) {
    const std::string path = bench::BenchProject(state.range(0));
    const std::string wide = pnalarm::GroupKey(static_cast<std::int32_t>(bench::GroupIdByName(path, "Wide")));
    Editor e(path);
    if (!e.Start()) return state.SkipWithError("the editor did not start");
    e.host->Expand(std::string(pnalarm::kKeyGroupRoot));
    long added = 0;
    for (auto _ : state) {
        e.connect->NodeExpand("", wide, "");
        forms::DoEvents();
        state.PauseTiming();
        // Back to the state before the expansion: the grandchildren go, the tag is cleared.
        added = 0;
        for (const core::Variant& child : {e.host->GetChildNodeKeys(wide, 1)}) {
            const core::Array& keys = child.ArrayRef();
            for (long i = keys.LBound(); i <= keys.UBound(); ++i) {
                const core::Variant grand = e.host->GetChildNodeKeys(core::CStr(keys.At(i)), 1);
                if (!grand.IsArray()) continue;
                const core::Array& g = grand.ArrayRef();
                for (long j = g.LBound(); j <= g.UBound(); ++j, ++added) e.host->RemoveNode(core::CStr(g.At(j)));
            }
        }
        e.host->SetNodeProperty(wide, studio::StudioAddInHost::PropTag, core::Variant(std::string()));
        state.ResumeTiming();
    }
    if (added != kWideChildren) state.SkipWithError("the expansion did not load the 1,000 children's children");
}

void Switch_Editor(benchmark::State& state) {
    const std::string path = bench::BenchProject(state.range(0));
    const long groups[] = {bench::GroupIdByName(path, "G1"), bench::GroupIdByName(path, "G2")};
    Editor e(path);
    if (!e.Start()) return state.SkipWithError("the editor did not start");
    std::size_t i = 0;
    for (auto _ : state) {
        e.Show(groups[i++ % 2]);
        benchmark::DoNotOptimize(e.Window().tdbM.RowCount());
    }
    state.counters["MB held"] = StatusMB("VmRSS");
    state.counters["MB peak"] = StatusMB("VmHWM");
    if (e.Window().tdbM.RowCount() != kPerGroup) state.SkipWithError("the grid does not show the group's messages");
}

void Language_Editor(benchmark::State& state) {
    const std::string path = bench::BenchProject(state.range(0));
    Editor e(path);
    if (!e.Start()) return state.SkipWithError("the editor did not start");
    e.Open(bench::GroupIdByName(path, "G1"));
    pnalarm::frmtabGrid& w = e.Window();
    if (w.cmbLanguage.ListCount() < 2) return state.SkipWithError("the project has fewer than two languages");
    g_visibleRows = w.tdbM.VisibleRows();
    state.counters["rows shown"] = static_cast<double>(g_visibleRows);
    long switched = 0;
    for (auto _ : state) {
        // To the other one of the first two languages, whichever the window shows now.
        const long before = w.dblangs->actualLCID();
        forms::UserInput::Choose(w.cmbLanguage, w.cmbLanguage.ListIndex() == 0 ? 1 : 0);
        forms::DoEvents();
        switched += w.dblangs->actualLCID() != before;
    }
    if (switched != static_cast<long>(state.iterations()) || w.tdbM.RowCount() != kPerGroup || !e.failures.empty())
        state.SkipWithError("the language switch failed");
}

void Dialog_Editor(benchmark::State& state) {
    const std::string path = bench::BenchProject(state.range(0));
    Editor e(path);
    if (!e.Start()) return state.SkipWithError("the editor did not start");
    e.Open(bench::GroupIdByName(path, "G1"));
    pnalarm::frmtabGrid& w = e.Window();
    grid::GridInput::ClickCell(w.tdbM, kPerGroup / 2, w.tdbM.Columns().IndexOf("Comment"));
    long shown = 0;
    for (auto _ : state) {
        e.modal.ExpectForm("FMessage", [&](forms::Form& f) {
            ++shown;
            f.Hide();
        });
        forms::UserInput::ChooseMenu(w.MenuItem("mnuMeldung", 1));
        forms::DoEvents();
    }
    if (shown != static_cast<long>(state.iterations()) || !e.failures.empty())
        state.SkipWithError("the message dialog did not open");
}

// ---------------------------------------------------------------- raw SQLite reading the same

struct Raw {
    explicit Raw(const std::string& path) : db(bench::OpenRaw(path)) {}
    ~Raw() { sqlite3_close_v2(db); }
    // Reads every row of sql into cells; returns the first column of each row.
    std::vector<sqlite3_int64> Read(const std::string& sql, const std::vector<sqlite3_int64>& params = {}) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db) + std::string(": ") + sql);
        for (std::size_t i = 0; i < params.size(); ++i) sqlite3_bind_int64(st, static_cast<int>(i + 1), params[i]);
        std::vector<sqlite3_int64> first;
        while (sqlite3_step(st) == SQLITE_ROW) {
            first.push_back(sqlite3_column_int64(st, 0));
            ReadRow(st, cells);
        }
        sqlite3_finalize(st);
        return first;
    }
    sqlite3* db = nullptr;
    std::vector<Cell> cells;
};

// What the start shows: the languages, the message classes with their sign texts, the top-level
// groups and the (empty) message view of the group root.
void Start_Raw(benchmark::State& state) {
    const std::string path = bench::BenchProject(state.range(0));
    for (auto _ : state) {
        Raw raw(path);
        raw.Read("SELECT * FROM TcfgLanguages");
        raw.Read("SELECT * FROM TidxTexts WHERE ID = 0");
        for (sqlite3_int64 id : raw.Read("SELECT ID FROM TalaMessageClasses"))
            raw.Read("SELECT * FROM TidxTexts WHERE ID IN (SELECT Sign1 FROM TalaMessageClasses WHERE ID = ?1 UNION "
                     "SELECT Sign2 FROM TalaMessageClasses WHERE ID = ?1 UNION SELECT Sign3 FROM TalaMessageClasses "
                     "WHERE ID = ?1 UNION SELECT Sign4 FROM TalaMessageClasses WHERE ID = ?1)",
                     {id});
        raw.Read("SELECT * FROM TalaMessageClasses");
        raw.Read("SELECT * FROM TalaGroups WHERE ParentID = 0");
        raw.Read(bench::MessageViewSql(true).replace(bench::MessageViewSql(true).rfind('?'), 1, "0"));
        benchmark::DoNotOptimize(raw.cells.size());
    }
}

void Expand_Raw(benchmark::State& state) {
    const std::string path = bench::BenchProject(state.range(0));
    const long wide = bench::GroupIdByName(path, "Wide");
    Raw raw(path);
    for (auto _ : state) {
        raw.cells.clear();
        raw.Read("SELECT ID, ParentID, Name FROM TalaGroups WHERE ParentID IN (SELECT ID FROM TalaGroups WHERE ParentID = ?) "
                 "ORDER BY ID",
                 {wide});
        benchmark::DoNotOptimize(raw.cells.size());
    }
}

void Switch_Raw(benchmark::State& state) {
    const std::string path = bench::BenchProject(state.range(0));
    const long groups[] = {bench::GroupIdByName(path, "G1"), bench::GroupIdByName(path, "G2")};
    Raw raw(path);
    std::string view = bench::MessageViewSql(true);
    std::size_t i = 0;
    for (auto _ : state) {
        raw.cells.clear();
        raw.Read(view, {groups[i++ % 2]});
        benchmark::DoNotOptimize(raw.cells.size());
    }
}

// The texts and free-parameter values in the other language of the messages the grid shows.
void Language_Raw(benchmark::State& state) {
    const std::string path = bench::BenchProject(state.range(0));
    const long group = bench::GroupIdByName(path, "G1");
    Raw raw(path);
    int i = 0;
    for (auto _ : state) {
        const std::string lang = ++i % 2 ? "L1033" : "L1031";
        raw.cells.clear();
        raw.Read("SELECT m.ID, t." + lang +
                     " FROM TalaMessages m JOIN TidxTexts t ON t.ID = m.TextID WHERE m.ParentID = ? ORDER BY m.ID LIMIT ?",
                 {group, g_visibleRows});
        raw.Read("SELECT o.ParentID, o.ChannelID, o." + lang +
                     " FROM TalaMessageOutput o WHERE o.ParentID IN (SELECT ID FROM TalaMessages WHERE ParentID = ? "
                     "ORDER BY ID LIMIT ?)",
                 {group, g_visibleRows});
        benchmark::DoNotOptimize(raw.cells.size());
    }
}

// The message row, its text, its free parameters with their values, the classes to choose from.
void Dialog_Raw(benchmark::State& state) {
    const std::string path = bench::BenchProject(state.range(0));
    const long group = bench::GroupIdByName(path, "G1");
    Raw raw(path);
    const sqlite3_int64 message =
        raw.Read("SELECT ID FROM TalaMessages WHERE ParentID = ? ORDER BY ID LIMIT 1 OFFSET ?", {group, kPerGroup / 2}).at(0);
    for (auto _ : state) {
        raw.cells.clear();
        raw.Read("SELECT * FROM TalaMessages WHERE ID = ?", {message});
        raw.Read("SELECT * FROM TidxTexts WHERE ID = (SELECT TextID FROM TalaMessages WHERE ID = ?)", {message});
        raw.Read("SELECT * FROM TalaMessageChannels");
        raw.Read("SELECT * FROM TalaMessageOutput WHERE ParentID = ?", {message});
        raw.Read("SELECT ID, Name FROM TalaMessageClasses");
        benchmark::DoNotOptimize(raw.cells.size());
    }
}

}  // namespace

BENCHMARK(Start_Editor)->Apply(bench::ProjectSizes);
BENCHMARK(Start_Raw)->Apply(bench::ProjectSizes);
BENCHMARK(Expand_Editor)->Apply(bench::ProjectSizes);
BENCHMARK(Expand_Raw)->Apply(bench::ProjectSizes);
BENCHMARK(Switch_Editor)->Apply(bench::ProjectSizes);
BENCHMARK(Switch_Raw)->Apply(bench::ProjectSizes);
BENCHMARK(Language_Editor)->Apply(bench::ProjectSizes);
BENCHMARK(Language_Raw)->Apply(bench::ProjectSizes);
BENCHMARK(Dialog_Editor)->Apply(bench::ProjectSizes);
BENCHMARK(Dialog_Raw)->Apply(bench::ProjectSizes);

int main(int argc, char** argv) {
    bench::RatioReporter reporter;
    if (!bench::RunBenchmarks(argc, argv, reporter)) return 1;
    std::vector<bench::RatioReporter::Pair> pairs;
    for (const char* op : {"Start", "Expand", "Switch", "Language", "Dialog"})
        pairs.push_back({op, std::string(op) + "_Editor", std::string(op) + "_Raw"});
    reporter.PrintRatios("Ratio editor / raw SQLite by project size (messages)", pairs, bench::ProjectSizeColumns());
    return 0;
}
