// Each editor operation on the data layer against the same work done with raw SQLite statements,
// on a generated project (300,000 messages, 8 languages). Prints the ratio layer / raw of each pair.
// PN_BENCH_PROJECT names the project file to use (generated there when missing).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "core/Convert.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "BenchProject.h"
#include "RatioReporter.h"
#include "RawRows.h"
#include "studio/project/ProjectGenerator.h"

namespace {

// GroupId and MessageId compute IDs from these two numbers without asking the file. A project
// named by PN_BENCH_PROJECT therefore needs groups 1 to 60 and messages 1 to 300,000 for each
// lookup to meet a row.
constexpr long kGroups = 60;  // 5,000 messages per group
constexpr long kMessages = 300000;
// The project file: made at first use, so that --help and a filter that selects nothing make none.
const std::string& Path() {
    static const std::string path = bench::GeneratedProject("PN_BENCH_PROJECT", "pn_bench_300k.pns", {kGroups, kMessages, 8, 5});
    return path;
}

// Both sides of the View pair run this same text, so their ratio compares the layer and not two
// queries.
const std::string kMessageView = bench::MessageViewSql(true);

using bench::Cell;
using bench::ReadRow;


// One raw connection for each benchmark function, opened before its timed loop. The functions
// finalize their statements before this object goes out of scope and closes the database.
struct Raw {
    sqlite3* db = nullptr;
    Raw() : db(bench::OpenRaw(Path())) {}
    ~Raw() { sqlite3_close_v2(db); }
    // Gives null when the SQL does not compile. The caller owns the statement and must finalize
    // it.
    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        return st;
    }
};

// Cycles through the groups: 0 gives 1, 59 gives 60, and 60 gives 1 again.
long GroupId(long i) { return 1 + i % kGroups; }
// 7919 shares no factor with 300,000, so 300,000 successive values of i visit each ID once, in an
// order that jumps: 0 gives 1, 1 gives 7920, 38 gives 923. Neighbouring lookups thus rarely fall
// on neighbouring rows.
long MessageId(long i) { return 1 + (i * 7919) % kMessages; }

// ---- opening a client recordset on TalaMessages

void Open_Layer(benchmark::State& state) {
    data::Connection cnn;
    cnn.OpenFile(Path());
    for (auto _ : state) {
        // Created inside the loop, so each pass times a fresh load and the release of its rows;
        // only opening the connection stays outside.
        data::Recordset rs;
        rs.Open("`TalaMessages`", cnn);
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}

void Open_Raw(benchmark::State& state) {
    Raw raw;
    for (auto _ : state) {
        // Prepared in each pass, because the layer's Open also starts from a table name each time.
        sqlite3_stmt* st = raw.Prepare("SELECT * FROM TalaMessages ORDER BY rowid");
        std::vector<Cell> cells;
        while (sqlite3_step(st) == SQLITE_ROW) ReadRow(st, cells);
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(cells.size());
    }
}

// ---- a filter on ParentID, then reading the rows it shows

void Filter_Layer(benchmark::State& state) {
    data::Connection cnn;
    cnn.OpenFile(Path());
    data::Recordset rs;
    // Loaded once before the loop, so the passes time the filter and the walk, not the reading of
    // the table.
    rs.Open("`TalaMessages`", cnn);
    long i = 0;
    for (auto _ : state) {
        rs.SetFilter("ParentID = " + std::to_string(GroupId(i++)));
        long n = 0;
        // There is no MoveFirst, so the walk relies on SetFilter leaving the first matching row
        // current. Reading a value of each row makes the layer deliver the data and not just count
        // rows.
        for (; !rs.EOF(); rs.MoveNext()) n += static_cast<long>(rs.Fields(2).Value().StringRef().size());
        benchmark::DoNotOptimize(n);
    }
}

void Filter_Raw(benchmark::State& state) {
    Raw raw;
    // Prepared once, so each pass costs only binding, stepping and reading.
    sqlite3_stmt* st = raw.Prepare("SELECT * FROM TalaMessages WHERE ParentID = ?");
    long i = 0;
    for (auto _ : state) {
        sqlite3_bind_int64(st, 1, GroupId(i++));
        std::vector<Cell> cells;
        long n = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ReadRow(st, cells);
            // Column 2 counts from 0, as does Fields(2) on the layer's side, so both add up the
            // lengths of the same column.
            n += sqlite3_column_bytes(st, 2);
        }
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so the
        // next pass depends on this.
        sqlite3_reset(st);
        benchmark::DoNotOptimize(n);
    }
    sqlite3_finalize(st);
}

// ---- a Find by ID

void Find_Layer(benchmark::State& state) {
    data::Connection cnn;
    cnn.OpenFile(Path());
    data::Recordset rs;
    rs.Open("`TalaMessages`", cnn);
    long i = 0;
    for (auto _ : state) {
        // The IDs jump up and down, so each search begins at the first row and not where the last
        // one ended.
        rs.MoveFirst();
        rs.Find("ID=" + std::to_string(MessageId(i++)));
        benchmark::DoNotOptimize(rs.Fields("Name").Value());
    }
}

void Find_Raw(benchmark::State& state) {
    Raw raw;
    sqlite3_stmt* st = raw.Prepare("SELECT * FROM TalaMessages WHERE ID = ?");
    long i = 0;
    for (auto _ : state) {
        sqlite3_bind_int64(st, 1, MessageId(i++));
        std::vector<Cell> cells;
        // The statement stops after one row, as ID picks a single message; the reset below ends it
        // before the next binding.
        if (sqlite3_step(st) == SQLITE_ROW) ReadRow(st, cells);
        sqlite3_reset(st);
        benchmark::DoNotOptimize(cells.size());
    }
    sqlite3_finalize(st);
}

// ---- the message view of one group of 5,000 messages

void View_Layer(benchmark::State& state) {
    data::Connection cnn;
    cnn.OpenFile(Path());
    data::Recordset rs;
    long i = 0;
    for (auto _ : state) {
        // The recordset is kept across passes and must be closed before it is opened again. It is
        // still closed in the first pass; later on the closing is part of the measured time.
        if (rs.State() == data::adStateOpen) rs.Close();
        // The ID is passed as text, and the raw side binds text too, so SQLite compares the same
        // types in both.
        rs.SetParameters({core::Variant(std::to_string(GroupId(i++)))});
        rs.Open(kMessageView, cnn);
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}

void View_Raw(benchmark::State& state) {
    Raw raw;
    long i = 0;
    for (auto _ : state) {
        // Prepared and finalized in each pass, to match the layer, which is handed the SQL text at
        // each Open.
        sqlite3_stmt* st = raw.Prepare(kMessageView.c_str());
        std::string id = std::to_string(GroupId(i++));
        sqlite3_bind_text(st, 1, id.c_str(), -1, SQLITE_TRANSIENT);
        std::vector<Cell> cells;
        while (sqlite3_step(st) == SQLITE_ROW) ReadRow(st, cells);
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(cells.size());
    }
}

// ---- 1,000 new messages: AddNew, assignments, Update (in one transaction)

void AddNew_Layer(benchmark::State& state) {
    data::Connection cnn;
    cnn.OpenFile(Path());
    for (auto _ : state) {
        data::Recordset rs;
        // Restricting the query to ParentID 0, the parent the new rows get, avoids loading the
        // messages of all groups.
        rs.Open("SELECT * FROM TalaMessages WHERE ParentID = 0", cnn);
        cnn.BeginTrans();
        for (int k = 0; k < 1000; ++k) {
            rs.AddNew();
            rs.Fields("ParentID").SetValue(0);
            rs.Fields("Name").SetValue("Bench" + std::to_string(k));
            rs.Fields("ClassID").SetValue(1);
            rs.Update();
        }
        // Undoes the 1,000 rows, so each pass starts from the same table and the project file
        // stays fit for the other benchmarks and later runs.
        cnn.RollbackTrans();
    }
}

void AddNew_Raw(benchmark::State& state) {
    Raw raw;
    sqlite3_stmt* st = raw.Prepare("INSERT INTO TalaMessages (ParentID, Name, ClassID) VALUES (?, ?, ?)");
    for (auto _ : state) {
        // IMMEDIATE takes the write lock at once and not at the first INSERT.
        sqlite3_exec(raw.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int k = 0; k < 1000; ++k) {
            std::string name = "Bench" + std::to_string(k);
            sqlite3_bind_int64(st, 1, 0);
            sqlite3_bind_text(st, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(st, 3, 1);
            sqlite3_step(st);
            // The reset makes the statement ready for the next row; its bindings would survive,
            // but all three are set again anyway.
            sqlite3_reset(st);
        }
        sqlite3_exec(raw.db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(st);
}

// ---- a Seek on "ChannelData" (ParentID, ChannelID)

void Seek_Layer(benchmark::State& state) {
    data::Connection cnn;
    cnn.OpenFile(Path());
    data::Recordset rs;
    // Cursor location and index are chosen before Open, which then addresses the table directly by
    // name. The values given to Seek follow the order of the index: ParentID, then ChannelID.
    rs.SetCursorLocation(data::adUseServer);
    rs.SetIndex("ChannelData");
    rs.Open("TalaMessageOutput", cnn, data::adOpenKeyset, data::adLockOptimistic, data::adCmdTableDirect);
    long i = 0;
    for (auto _ : state) {
        // Picks IDs 1, 11, 21, ... 299,991 in a jumping order: i = 1 gives 79,191 and i = 4 gives
        // 16,761. The raw side uses the same formula, so both look for the same keys.
        long msg = 1 + ((i++ * 7919) % (kMessages / 10)) * 10;
        rs.Seek(core::Array::FromList({core::Variant(static_cast<int>(msg)), core::Variant(1)}), data::adSeekFirstEQ);
        // Read without a test for a hit, so the project must hold an output of channel 1 for each
        // message picked.
        benchmark::DoNotOptimize(rs.Fields("L1031").Value());
    }
}

void Seek_Raw(benchmark::State& state) {
    Raw raw;
    // The order with LIMIT 1 gives the first matching entry, the counterpart of adSeekFirstEQ.
    sqlite3_stmt* st =
        raw.Prepare("SELECT rowid, * FROM TalaMessageOutput WHERE ParentID = ? AND ChannelID = ? ORDER BY ParentID, ChannelID, rowid LIMIT 1");
    long i = 0;
    for (auto _ : state) {
        long msg = 1 + ((i++ * 7919) % (kMessages / 10)) * 10;
        sqlite3_bind_int64(st, 1, msg);
        sqlite3_bind_int64(st, 2, 1);
        std::vector<Cell> cells;
        if (sqlite3_step(st) == SQLITE_ROW) ReadRow(st, cells);
        sqlite3_reset(st);
        benchmark::DoNotOptimize(cells.size());
    }
    sqlite3_finalize(st);
}

}  // namespace

// Both halves of a pair use the same unit, so their times can be compared directly in the listing.
BENCHMARK(Open_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(Open_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(Filter_Layer)->Unit(benchmark::kMicrosecond);
BENCHMARK(Filter_Raw)->Unit(benchmark::kMicrosecond);
BENCHMARK(Find_Layer)->Unit(benchmark::kMicrosecond);
BENCHMARK(Find_Raw)->Unit(benchmark::kMicrosecond);
BENCHMARK(View_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(View_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(AddNew_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(AddNew_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(Seek_Layer)->Unit(benchmark::kMicrosecond);
BENCHMARK(Seek_Raw)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    bench::RatioReporter reporter;
    // A false result ends the program with exit code 1 before any ratio is printed.
    if (!bench::RunBenchmarks(argc, argv, reporter)) return 1;
    std::vector<bench::RatioReporter::Pair> pairs;
    // The pairs are matched by name: each entry needs two registered functions called <op>_Layer
    // and <op>_Raw, so a renamed or added benchmark must be changed here as well.
    for (const char* op : {"Open", "Filter", "Find", "View", "AddNew", "Seek"})
        pairs.push_back({op, std::string(op) + "_Layer", std::string(op) + "_Raw"});
    reporter.PrintRatios("Ratio layer / raw SQLite (targets: reads within 2x, writes within 3x)", pairs);
    return 0;
}
