// A value and a name typed into the message grid with 1,000 other rows selected: the editor copies
// the value (or numbered names) into every selected row and shows the rows again. Against raw
// SQLite writing the same rows in one transaction, on the benchmark projects of 75,000, 300,000 and
// 600,000 messages (a group of 5,000 messages is shown). The rows are written, so the projects are kept in
// a folder of their own (pn_bench_fill in the temporary folder) unless PN_BENCH_DIR names one.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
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
#include "forms/UserInput.h"
#include "grid/DataGrid.h"
#include "grid/GridInput.h"
#include "shell/frmtabGrid.h"

namespace {

constexpr long kSelected = 1000;

// ---------------------------------------------------------------- the editor side

// The editor on the group "G1" of a project, its message grid with the rows 1 to 1,000 selected and
// the first row current.
struct Editor : bench::StudioEditor {
    explicit Editor(const std::string& project) : StudioEditor("pn_bench_fill", project) {
        if (!Start()) throw std::runtime_error("the editor did not start");
        host->Expand(std::string(pnalarm::kKeyGroupRoot));
        const std::string key = pnalarm::GroupKey(static_cast<std::int32_t>(bench::GroupIdByName(project, "G1")));
        host->Click(key);
        host->DoubleClick(key);
        grid::DataGrid& g = Grid();
        for (long r = 1; r <= kSelected; ++r) grid::GridInput::ClickRecordSelector(g, r);
        if (g.SelBookmarks().Count() != kSelected) throw std::runtime_error("the rows were not selected");
    }
    grid::DataGrid& Grid() { return connect->MainWindow()->tdbM; }
    // Types text into the first row's cell of field and leaves the cell: the fill follows.
    void Fill(const std::string& field, const std::string& text) {
        forms::UserInput::EditCell(Grid(), 0, Grid().Columns().IndexOf(field), text);
        if (!failures.empty()) throw std::runtime_error(failures[0]);
    }
};

// The selected rows and the first one show the text typed.
bool AllShow(grid::DataGrid& g, const std::string& field, const std::string& text, bool numbered) {
    const int col = g.Columns().IndexOf(field);
    for (long r = 0; r <= kSelected; ++r) {
        const std::string shown = g.CellText(g.RowBookmark(r), col);
        if (numbered ? shown.rfind(text, 0) != 0 : shown != text) return false;
    }
    return true;
}

// Types prefix and a count, new each time, into field; numbered: the rows show numbered names.
void FillEditor(benchmark::State& state, const std::string& field, const std::string& prefix, bool numbered,
                const char* notShown) {
    try {
        Editor e(bench::BenchProject(state.range(0)));
        std::string text;
        long i = 0;
        for (auto _ : state) {
            text = prefix + std::to_string(++i);
            e.Fill(field, text);
        }
        if (!AllShow(e.Grid(), field, text, numbered)) state.SkipWithError(notShown);
    } catch (const std::exception& x) {
        state.SkipWithError(x.what());
    }
}

void FillValue_Editor(benchmark::State& state) {
    FillEditor(state, "Comment", "Comment ", false, "the rows do not show the value");
}

void FillName_Editor(benchmark::State& state) { FillEditor(state, "Name", "Filled", true, "the rows do not show the names"); }

// ---------------------------------------------------------------- raw SQLite writing the same rows

struct Raw {
    explicit Raw(const std::string& path) : db(bench::OpenRaw(path)) {
        // The first row and the 1,000 below it, as the grid shows them (by ID).
        sqlite3_stmt* st = Prepare("SELECT ID, TextID FROM TalaMessages WHERE ParentID = ? ORDER BY ID LIMIT ?");
        sqlite3_bind_int64(st, 1, bench::GroupIdByName(path, "G1"));
        sqlite3_bind_int64(st, 2, kSelected + 1);
        while (sqlite3_step(st) == SQLITE_ROW) {
            ids.push_back(sqlite3_column_int64(st, 0));
            texts.push_back(sqlite3_column_int64(st, 1));
        }
        sqlite3_finalize(st);
    }
    ~Raw() { sqlite3_close_v2(db); }
    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
        return st;
    }
    static void Run(sqlite3_stmt* st, const std::string& text, sqlite3_int64 id) {
        sqlite3_bind_text(st, 1, text.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 2, id);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3* db = nullptr;
    std::vector<sqlite3_int64> ids, texts;
};

void FillValue_Raw(benchmark::State& state) {
    Raw raw(bench::BenchProject(state.range(0)));
    sqlite3_stmt* st = raw.Prepare("UPDATE TalaMessages SET Comment = ? WHERE ID = ?");
    long i = 0;
    for (auto _ : state) {
        const std::string text = "Raw comment " + std::to_string(++i);
        sqlite3_exec(raw.db, "BEGIN", nullptr, nullptr, nullptr);
        for (sqlite3_int64 id : raw.ids) Raw::Run(st, text, id);
        sqlite3_exec(raw.db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(st);
}

void FillName_Raw(benchmark::State& state) {
    Raw raw(bench::BenchProject(state.range(0)));
    sqlite3_stmt* msg = raw.Prepare("UPDATE TalaMessages SET Name = ? WHERE ID = ?");
    sqlite3_stmt* txt = raw.Prepare("UPDATE TidxTexts SET Name = ? WHERE ID = ?");
    long i = 0;
    for (auto _ : state) {
        const std::string base = "RawFilled" + std::to_string(++i);
        sqlite3_exec(raw.db, "BEGIN", nullptr, nullptr, nullptr);
        for (std::size_t r = 0; r < raw.ids.size(); ++r) {
            const std::string name = r == 0 ? base : base + "(" + std::to_string(r) + ")";
            Raw::Run(msg, name, raw.ids[r]);
            Raw::Run(txt, name, raw.texts[r]);
        }
        sqlite3_exec(raw.db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(msg);
    sqlite3_finalize(txt);
}

}  // namespace

BENCHMARK(FillValue_Editor)->Apply(bench::ProjectSizes);
BENCHMARK(FillValue_Raw)->Apply(bench::ProjectSizes);
BENCHMARK(FillName_Editor)->Apply(bench::ProjectSizes);
BENCHMARK(FillName_Raw)->Apply(bench::ProjectSizes);

int main(int argc, char** argv) {
    const std::string own = (std::filesystem::temp_directory_path() / "pn_bench_fill").string();
    if (!std::getenv("PN_BENCH_DIR")) {
        std::filesystem::create_directories(own);
        ::setenv("PN_BENCH_DIR", own.c_str(), 1);
    }
    bench::RatioReporter reporter;
    if (!bench::RunBenchmarks(argc, argv, reporter)) return 1;
    reporter.PrintRatios("Ratio editor / raw SQLite, filling 1,000 selected rows, by project size (messages)",
                         {{"Fill a value", "FillValue_Editor", "FillValue_Raw"},
                          {"Fill a name", "FillName_Editor", "FillName_Raw"}},
                         bench::ProjectSizeColumns());
    return 0;
}
