// Copy, paste and delete of a subtree of 10,000 messages ("Subtree": two groups of 5,000) on the
// benchmark projects (75,000, 300,000 and 600,000 messages), driven through the studio's keys as a
// person does it (Ctrl+C, Ctrl+V on the group root, Ctrl+Del with the confirmation answered), each
// against raw SQLite doing the same rows in one transaction, in the same run:
//   Copy    reading the subtree's groups and messages;
//   Paste   a new group for each group with its text group and runtime-name text, a new message
//           for each message with its text and free-parameter values;
//   Delete  the pasted copy with everything below it.
// The editor's resident memory after the paste and delete runs is shown as "rss MB", what the
// cycles after the first added as "rss growth MB", the longest the paste held the database for
// writing as "lock ms".
// PN_BENCH_DIR names the folder of the projects (made there at first use).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "BenchProject.h"
#include "ProjectSizes.h"
#include "RatioReporter.h"
#include "RawRows.h"
#include "StudioEditor.h"
#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/MPNAlarmHirarchFunc.h"
#include "alarmdata/MSurfingTree.h"
#include "forms/ModalDriver.h"

namespace {

constexpr std::int16_t kC = 67, kV = 86, kDel = 46, kCtrl = 2;
constexpr long kSubtreeMessages = 10000;

double ResidentMegabytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A small reader for the raw side and for checks.
struct Raw {
    explicit Raw(const std::string& path) : db(bench::OpenRaw(path)) {}
    ~Raw() {
        for (auto& [sql, st] : cache) sqlite3_finalize(st);
        sqlite3_close_v2(db);
    }
    sqlite3_stmt* Prepare(const std::string& sql) {
        for (auto& [text, st] : cache)
            if (text == sql) {
                sqlite3_reset(st);
                return st;
            }
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db) + std::string(": ") + sql);
        cache.emplace_back(sql, st);
        return st;
    }
    // Runs sql with integer parameters; gives the first column of each row.
    std::vector<sqlite3_int64> Ints(const std::string& sql, const std::vector<sqlite3_int64>& params = {}) {
        sqlite3_stmt* st = Prepare(sql);
        for (std::size_t i = 0; i < params.size(); ++i) sqlite3_bind_int64(st, static_cast<int>(i + 1), params[i]);
        std::vector<sqlite3_int64> first;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) first.push_back(sqlite3_column_int64(st, 0));
        if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db) + std::string(": ") + sql);
        sqlite3_reset(st);
        return first;
    }
    void Exec(const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    }
    // The columns of table other than the ones named, each as ", col".
    std::string Columns(const std::string& table, const std::vector<std::string>& except) {
        std::string out;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, ("SELECT name FROM pragma_table_info('" + table + "')").c_str(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const std::string c = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            bool skip = false;
            for (const auto& e : except) skip = skip || sqlite3_stricmp(c.c_str(), e.c_str()) == 0;
            if (!skip) out += ", \"" + c + "\"";
        }
        sqlite3_finalize(st);
        return out;
    }
    sqlite3* db = nullptr;
    std::vector<std::pair<std::string, sqlite3_stmt*>> cache;
};

const char* const kSubtree =
    "WITH RECURSIVE sub(ID) AS (SELECT ? UNION SELECT g.ID FROM TalaGroups g JOIN sub ON g.ParentID = sub.ID) ";

long CopiesAtTheTop(Raw& raw) { return static_cast<long>(raw.Ints("SELECT COUNT(*) FROM TalaGroups WHERE ParentID = 0").at(0)); }
long NewestTopGroup(Raw& raw) { return static_cast<long>(raw.Ints("SELECT MAX(ID) FROM TalaGroups WHERE ParentID = 0").at(0)); }
long MessagesBelow(Raw& raw, long group) {
    return static_cast<long>(
        raw.Ints(std::string(kSubtree) + "SELECT COUNT(*) FROM TalaMessages WHERE ParentID IN sub", {group}).at(0));
}

// ---------------------------------------------------------------- the editor side

// How long the editor's connection holds the database for writing: from each BEGIN to its COMMIT
// or ROLLBACK, the longest seen.
struct WriteLock {
    using Clock = std::chrono::steady_clock;
    Clock::time_point began;
    double longest = 0;
    static int Trace(unsigned, void* ctx, void*, void* x) {
        auto* w = static_cast<WriteLock*>(ctx);
        const std::string_view sql(static_cast<const char*>(x));
        if (sql.rfind("BEGIN", 0) == 0) w->began = Clock::now();
        if (sql.rfind("COMMIT", 0) == 0 || sql.rfind("ROLLBACK", 0) == 0)
            w->longest = std::max(w->longest, std::chrono::duration<double, std::milli>(Clock::now() - w->began).count());
        return 0;
    }
    void Watch(sqlite3* db) { sqlite3_trace_v2(db, SQLITE_TRACE_STMT, Trace, this); }
};

struct Editor : bench::StudioEditor {
    explicit Editor(const std::string& project) : StudioEditor("pn_bench_hierarchy", project) {}
    // The start, with the group root expanded.
    bool Start() {
        if (!StudioEditor::Start()) return false;
        host->Expand(std::string(pnalarm::kKeyGroupRoot));
        return failures.empty();
    }
    static std::string Key(long group) { return pnalarm::GroupKey(static_cast<std::int32_t>(group)); }
    void Copy(long group) {
        host->Click(Key(group));
        host->PressKey(kC, kCtrl);
    }
    void PasteAtTheTop() { host->PressKey(kV, kCtrl); }
    void PrepareDelete(long group) {
        host->Click(Key(group));
        modal.ExpectBox(forms::vbOK);
    }
    void Delete() { host->PressKey(kDel, kCtrl); }
};

void Copy_Editor(benchmark::State& state) {
    const std::string path = bench::BenchProject(state.range(0));
    const long subtree = bench::GroupIdByName(path, "Subtree");
    Editor e(path);
    if (!e.Start()) return state.SkipWithError("the editor did not start");
    e.host->Click(Editor::Key(subtree));
    for (auto _ : state) e.host->PressKey(kC, kCtrl);
    if (!e.failures.empty()) state.SkipWithError(("the copy failed: " + e.failures[0]).c_str());
    else if (pnalarm::FuncCounters()[1] != kSubtreeMessages) state.SkipWithError("the copy did not take the whole subtree");
}

void Paste_Editor(benchmark::State& state) {
    const std::string path = bench::BenchProject(state.range(0));
    const long subtree = bench::GroupIdByName(path, "Subtree");
    Raw check(path);
    const long top = CopiesAtTheTop(check);
    Editor e(path);
    if (!e.Start()) return state.SkipWithError("the editor did not start");
    // As after a look at the message classes: their sign texts are open and follow every paste and delete.
    e.host->Click("ALAK");
    WriteLock lock;
    lock.Watch(pnalarm::AlarmDataEnv()->Alarme().Handle());
    double pasteLock = 0;
    long pasted = 0;
    double firstRss = 0;
    for (auto _ : state) {
        state.PauseTiming();
        e.Copy(subtree);
        e.host->Click(std::string(pnalarm::kKeyGroupRoot));
        lock.longest = 0;
        state.ResumeTiming();
        e.PasteAtTheTop();
        state.PauseTiming();
        pasteLock = std::max(pasteLock, lock.longest);
        const long copy = NewestTopGroup(check);
        pasted = MessagesBelow(check, copy);
        e.PrepareDelete(copy);
        e.Delete();
        if (firstRss == 0) firstRss = ResidentMegabytes();
        state.ResumeTiming();
    }
    state.counters["lock ms"] = pasteLock;
    state.counters["rss MB"] = ResidentMegabytes();
    // What the paste and delete cycles after the first added to the process.
    state.counters["rss growth MB"] = ResidentMegabytes() - firstRss;
    if (pasted != kSubtreeMessages || CopiesAtTheTop(check) != top || !e.failures.empty())
        state.SkipWithError("the paste did not make a whole copy, or its copy was not deleted");
}

void Delete_Editor(benchmark::State& state) {
    const std::string path = bench::BenchProject(state.range(0));
    const long subtree = bench::GroupIdByName(path, "Subtree");
    Raw check(path);
    const long top = CopiesAtTheTop(check);
    Editor e(path);
    if (!e.Start()) return state.SkipWithError("the editor did not start");
    for (auto _ : state) {
        state.PauseTiming();
        e.Copy(subtree);
        e.host->Click(std::string(pnalarm::kKeyGroupRoot));
        e.PasteAtTheTop();
        e.PrepareDelete(NewestTopGroup(check));
        state.ResumeTiming();
        e.Delete();
    }
    state.counters["rss MB"] = ResidentMegabytes();
    if (CopiesAtTheTop(check) != top || !e.failures.empty()) state.SkipWithError("the delete did not remove the copy");
}

// ---------------------------------------------------------------- raw SQLite doing the same rows

// The subtree's groups (ID, ParentID, Name) and messages (ID, ParentID), as the copy records them.
void Copy_Raw(benchmark::State& state) {
    const std::string path = bench::BenchProject(state.range(0));
    const long subtree = bench::GroupIdByName(path, "Subtree");
    Raw raw(path);
    std::vector<bench::Cell> cells;
    for (auto _ : state) {
        cells.clear();
        for (const char* sql : {"SELECT ID, ParentID, Name FROM TalaGroups WHERE ParentID IN sub ORDER BY rowid",
                                "SELECT ID, ParentID FROM TalaMessages WHERE ParentID IN sub ORDER BY rowid"}) {
            sqlite3_stmt* st = raw.Prepare(std::string(kSubtree) + sql);
            sqlite3_bind_int64(st, 1, subtree);
            while (sqlite3_step(st) == SQLITE_ROW) bench::ReadRow(st, cells);
            sqlite3_reset(st);
        }
        benchmark::DoNotOptimize(cells.size());
    }
}

// A copy of the subtree below the group root, row by row as each new row's ID is needed below it.
struct RawPaste {
    explicit RawPaste(Raw& r) : raw(r) {
        const std::string g = raw.Columns("TalaGroups", {"ID", "ParentID", "Name", "TextID"});
        const std::string m = raw.Columns("TalaMessages", {"ID", "ParentID", "TextID"});
        const std::string gt = raw.Columns("TidxTexts", {"ID", "ParentID", "Name"});
        const std::string mt = raw.Columns("TidxTexts", {"ID", "ParentID", "IdxPID"});
        const std::string o = raw.Columns("TalaMessageOutput", {"ID", "ParentID"});
        insertGroup = "INSERT INTO TalaGroups (ParentID, Name" + g + ") SELECT ?, 'CopyOf' || Name" + g +
                      " FROM TalaGroups WHERE ID = ?";
        insertGroupBelow = "INSERT INTO TalaGroups (ParentID, Name" + g + ") SELECT ?, Name" + g + " FROM TalaGroups WHERE ID = ?";
        insertTextGroup = "INSERT INTO TidxGroups (ParentID, Name, Type, \"Delete\", Rename, Parameter) SELECT ?, Name, -1, 0, 0, ID "
                          "FROM TalaGroups WHERE ID = ?";
        insertGroupText = "INSERT INTO TidxTexts (ParentID, Name" + gt + ") SELECT ?, 'grp' || (SELECT Name FROM TalaGroups "
                          "WHERE ID = ?)" + gt + " FROM TidxTexts WHERE ID = (SELECT TextID FROM TalaGroups WHERE ID = ?)";
        setText = "UPDATE TalaGroups SET TextID = ? WHERE ID = ?";
        insertMessageText = "INSERT INTO TidxTexts (ParentID" + mt + ") SELECT ?" + mt +
                            " FROM TidxTexts WHERE ID = (SELECT TextID FROM TalaMessages WHERE ID = ?)";
        insertMessage = "INSERT INTO TalaMessages (ParentID, TextID" + m + ") SELECT ?, ?" + m + " FROM TalaMessages WHERE ID = ?";
        insertValues = "INSERT INTO TalaMessageOutput (ParentID" + o + ") SELECT ?" + o +
                       " FROM TalaMessageOutput WHERE ParentID = ?";
    }
    sqlite3_int64 Insert(const std::string& sql, const std::vector<sqlite3_int64>& params) {
        raw.Ints(sql, params);
        return sqlite3_last_insert_rowid(raw.db);
    }
    void Group(sqlite3_int64 source, sqlite3_int64 parent, sqlite3_int64 parentTextGroup, bool top) {
        const sqlite3_int64 group = Insert(top ? insertGroup : insertGroupBelow, {parent, source});
        const sqlite3_int64 textGroup = Insert(insertTextGroup, {parentTextGroup, group});
        const sqlite3_int64 text = Insert(insertGroupText, {textGroup, group, source});
        raw.Ints(setText, {text, group});
        for (sqlite3_int64 child : raw.Ints("SELECT ID FROM TalaGroups WHERE ParentID = ? ORDER BY rowid", {source}))
            Group(child, group, textGroup, false);
        for (sqlite3_int64 message : raw.Ints("SELECT ID FROM TalaMessages WHERE ParentID = ? ORDER BY rowid", {source})) {
            const sqlite3_int64 t = Insert(insertMessageText, {textGroup, message});
            const sqlite3_int64 m = Insert(insertMessage, {group, t, message});
            raw.Ints(insertValues, {m, message});
        }
    }
    void Run(sqlite3_int64 subtree) {
        const sqlite3_int64 root = raw.Ints("SELECT ID FROM TidxGroups WHERE Parameter = 0 AND Type = -11").at(0);
        raw.Exec("BEGIN IMMEDIATE");
        Group(subtree, 0, root, true);
        raw.Exec("COMMIT");
    }
    Raw& raw;
    std::string insertGroup, insertGroupBelow, insertTextGroup, insertGroupText, setText, insertMessageText,
        insertMessage, insertValues;
};

// The subtree below group id with its texts, text groups and free-parameter values, set by set.
void RawDelete(Raw& raw, sqlite3_int64 id) {
    raw.Exec("BEGIN IMMEDIATE");
    const std::string sub = kSubtree;
    raw.Ints(sub + "DELETE FROM TalaMessageOutput WHERE ParentID IN (SELECT ID FROM TalaMessages WHERE ParentID IN sub)", {id});
    raw.Ints(sub + "DELETE FROM TidxTexts WHERE ID IN (SELECT TextID FROM TalaMessages WHERE ParentID IN sub)", {id});
    raw.Ints(sub + "DELETE FROM TalaMessages WHERE ParentID IN sub", {id});
    raw.Ints(sub + "DELETE FROM TidxTexts WHERE ID IN (SELECT TextID FROM TalaGroups WHERE ID IN sub)", {id});
    raw.Ints(sub + "DELETE FROM TidxGroups WHERE Type = -1 AND Parameter IN sub", {id});
    raw.Ints(sub + "DELETE FROM TalaGroups WHERE ID IN sub", {id});
    raw.Exec("COMMIT");
}

void Paste_Raw(benchmark::State& state) {
    const std::string path = bench::BenchProject(state.range(0));
    const long subtree = bench::GroupIdByName(path, "Subtree");
    Raw raw(path);
    RawPaste paste(raw);
    for (auto _ : state) {
        paste.Run(subtree);
        state.PauseTiming();
        RawDelete(raw, NewestTopGroup(raw));
        state.ResumeTiming();
    }
}

void Delete_Raw(benchmark::State& state) {
    const std::string path = bench::BenchProject(state.range(0));
    const long subtree = bench::GroupIdByName(path, "Subtree");
    Raw raw(path);
    RawPaste paste(raw);
    for (auto _ : state) {
        state.PauseTiming();
        paste.Run(subtree);
        const long copy = NewestTopGroup(raw);
        state.ResumeTiming();
        RawDelete(raw, copy);
    }
}

}  // namespace

BENCHMARK(Copy_Editor)->Apply(bench::ProjectSizes);
BENCHMARK(Copy_Raw)->Apply(bench::ProjectSizes);
BENCHMARK(Paste_Editor)->Apply(bench::ProjectSizes);
BENCHMARK(Paste_Raw)->Apply(bench::ProjectSizes);
BENCHMARK(Delete_Editor)->Apply(bench::ProjectSizes);
BENCHMARK(Delete_Raw)->Apply(bench::ProjectSizes);

int main(int argc, char** argv) {
    bench::RatioReporter reporter;
    if (!bench::RunBenchmarks(argc, argv, reporter)) return 1;
    const std::vector<bench::RatioReporter::Pair> pairs = {
        {"Copy of a 10,000-message subtree", "Copy_Editor", "Copy_Raw"},
        {"Paste of it", "Paste_Editor", "Paste_Raw"},
        {"Delete of it", "Delete_Editor", "Delete_Raw"},
    };
    reporter.PrintRatios("Ratio editor / raw SQLite by project size (messages)", pairs, bench::ProjectSizeColumns());
    return 0;
}
