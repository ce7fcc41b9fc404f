// A bound grid following its recordset through every row of a 5,000-row message view (each move
// finds the grid's row of the new bookmark) against reading the same rows with raw SQLite.
// Prints the ratio grid / raw. PN_BENCH_GRID_PROJECT names the project file to use (generated
// there when missing).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "data/Connection.h"
#include "data/Recordset.h"
#include "forms/Form.h"
#include "grid/DataGrid.h"
#include "BenchProject.h"
#include "RatioReporter.h"
#include "RawRows.h"
#include "studio/project/ProjectGenerator.h"

namespace {

constexpr long kMessages = 5000;  // one group holds them all
// The project file: made at first use, so that --help and a filter that selects nothing make none.
const std::string& Path() {
    static const std::string path = bench::GeneratedProject("PN_BENCH_GRID_PROJECT", "pn_bench_grid_5k.pns", {1, kMessages, 2, 5});
    return path;
}

// Without the group condition the query has no placeholder, so both benchmarks run it without
// binding anything.
const std::string kMessageView = bench::MessageViewSql(false);

using bench::Cell;
using bench::ReadRow;


class FGrid : public forms::Form {
public:
    // The member is a reference to the grid that Add returns, so it has to be bound here in the
    // initializer list.
    FGrid() : Form("frmGrid"), tdb(Add<grid::DataGrid>("tdb")) {}
    grid::DataGrid& tdb;
};

void Follow_Grid(benchmark::State& state) {
    data::Connection cnn;
    cnn.OpenFile(Path());
    auto rs = std::make_shared<data::Recordset>();
    rs->SetCursorLocation(data::adUseClient);
    rs->Open(kMessageView, cnn, data::adOpenStatic, data::adLockOptimistic, data::adCmdText);
    auto f = forms::New<FGrid>();
    f->tdb.SetDataSource(rs);
    if (f->tdb.RowCount() != kMessages) {
        state.SkipWithError("the grid does not show the view's rows");
        return;
    }
    const long fields = rs->FieldCount();
    bool followed = true;
    for (auto _ : state) {
        std::vector<core::Variant> cells;
        long rows = 0;  // the grid's current row at each step: 0 + 1 + ... + 4,999
        for (rs->MoveFirst(); !rs->EOF(); rs->MoveNext()) {
            for (long i = 0; i < fields; ++i) cells.push_back(rs->Fields(i).Value());
            rows += f->tdb.Row();
        }
        followed = followed && rows == kMessages * (kMessages - 1) / 2;
        benchmark::DoNotOptimize(cells.size());
    }
    if (!followed) state.SkipWithError("the grid did not follow the recordset");
    f->Unload();
}

void Follow_Raw(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(Path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, kMessageView.c_str(), -1, &st, nullptr);
        std::vector<Cell> cells;
        while (sqlite3_step(st) == SQLITE_ROW) ReadRow(st, cells);
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(cells.size());
    }
    sqlite3_close(db);
}

}  // namespace

// The two need the same unit, because main divides their scaled times directly.
BENCHMARK(Follow_Grid)->Unit(benchmark::kMillisecond);
BENCHMARK(Follow_Raw)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    bench::RatioReporter reporter;
    if (!bench::RunBenchmarks(argc, argv, reporter)) return 1;
    reporter.PrintRatios("Ratio bound grid / raw SQLite", {{"Following a 5,000-row view", "Follow_Grid", "Follow_Raw"}});
    return 0;
}
