/*
 * Opens one SQLite file, runs statements and nested transactions on it and keeps the recordsets
 * opened on it in step. Open parses the connection string and hands the path to OpenFile, which
 * sets up the handle, the text collation and, for a writable database, the WAL journal. Handle,
 * path, transaction depth and the list of open recordsets live in the shared ConnectionCore, which
 * stays the same object when the connection is closed and opened again. Close tells those
 * recordsets before the handle goes, and a rollback makes them re-read their rows.
 */
#include "data/Connection.h"

#include <cstring>
#include <filesystem>
#include <set>

#include "core/Error.h"
#include "core/Text.h"
#include "data/ConnectionCore.h"
#include "data/ConnectionString.h"
#include "data/Recordset.h"
#include "data/RowSet.h"
#include "data/Statement.h"
#include "data/Types.h"

namespace data {
namespace {

// Text compares in SQL ignore case the way the rest of the system does (Unicode folding).
int FoldCompare(void*, int na, const void* a, int nb, const void* b) {
    // SQLite passes the texts with a byte count and no terminating zero, so the views are built
    // from pointer and length.
    std::string fa = core::FoldCase(std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(na)));
    std::string fb = core::FoldCase(std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(nb)));
    int c = fa.compare(fb);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Matches a part of the name ignoring case, so a version after "Jet.OLEDB" does not matter. A
// connection string without a provider is accepted too.
bool ProviderKnown(const std::string& provider) {
    if (provider.empty()) return true;
    return core::InStr(provider, "Jet.OLEDB", 1, true) > 0 || core::InStr(provider, "SQLite", 1, true) > 0;
}

}  // namespace

Connection::Connection() : m_core(std::make_shared<ConnectionCore>()) {}

Connection::~Connection() {
    // An exception leaving a destructor would end the program, so an error raised while closing is
    // dropped here. Call Close directly to see it.
    try {
        Close();
    } catch (const core::Error&) {
    }
}

void Connection::Open(std::string_view connectionString, std::string_view, std::string_view, long) {
    if (!connectionString.empty()) m_connectionString = std::string(connectionString);
    auto cs = ConnectionString::Parse(m_connectionString);
    std::string provider = cs.Get("Provider");
    if (!ProviderKnown(provider))
        throw core::Error(dataerr::ProviderNotFound, "The provider '" + provider + "' cannot be found.", "data");
    std::string path = cs.Get("Data Source");
    if (path.empty())
        throw core::Error(dataerr::ArgumentsWrong, "The connection string names no data source.", "data");
    std::string mode = cs.Get("Mode");
    // "Read" opens read-only. "ReadWrite" holds "Write" as well and stays writable, as does a
    // string without Mode.
    bool readOnly = !mode.empty() && core::InStr(mode, "Write", 1, true) == 0 && core::InStr(mode, "Read", 1, true) > 0;
    OpenFile(path, false, readOnly);
}

void Connection::OpenFile(const std::string& path, bool create, bool readOnly,
                          const std::vector<std::string>& requiredTables) {
    if (State() == adStateOpen)
        throw core::Error(dataerr::ObjectOpen, "Operation is not allowed when the connection is open.", "data");
    // The core stays the same object across Close/Open, so recordsets keep their connection.
    auto core = m_core;
    // Set before the checks below, so that errors raised through the core can name the file.
    core->path = path;
    core->readOnly = readOnly;
    if (!create && !std::filesystem::exists(path))
        throw core::Error(dataerr::FileNotFound, "The database file '" + path + "' does not exist.", "data");
    // NOMUTEX turns off SQLite's own locking of the handle, so one connection must not be used by
    // two threads at the same time.
    int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    if (create) flags |= SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(path.c_str(), &core->db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // Fail raises while the handle still exists. The handle is closed afterwards because
        // sqlite3_open_v2 can leave one behind on failure, and State would then report the
        // connection as open.
        try {
            core->Fail(rc, "Opening");
        } catch (...) {
            core->Close();
            throw;
        }
    }
    sqlite3_extended_result_codes(core->db, 1);
    sqlite3_busy_timeout(core->db, m_busyTimeout);
    // Replaces SQLite's built-in NOCASE, which folds ASCII letters only. It has to be in place
    // before RequireTables runs, whose lookup compares with NOCASE.
    core->Check(sqlite3_create_collation_v2(core->db, "NOCASE", SQLITE_UTF8, nullptr, FoldCompare, nullptr),
                "Registering the text collation");
    try {
        // Reading the schema tells a database from any other file; nothing is written before the
        // file has shown that it is one of the kind asked for.
        bool holdsTables = false;
        {
            // Opening does not read the file, so this query is the first to fail on one that is no
            // database. The block ends the statement before the journal mode changes, since SQLite
            // refuses that switch during a read.
            Statement st(*core, "SELECT count(*) FROM sqlite_master");
            holdsTables = st.Step() && sqlite3_column_int64(st.Handle(), 0) > 0;
        }
        if (!requiredTables.empty()) RequireTables(requiredTables);
        // An existing file without tables is left untouched unless create was given.
        if (!readOnly && (holdsTables || create)) {
            core->Exec("PRAGMA journal_mode=WAL");
            core->Exec("PRAGMA synchronous=NORMAL");
        }
    } catch (...) {
        core->Close();
        throw;
    }
}

void Connection::Close() {
    if (!m_core->db) return;
    // Loops over a copy, so a recordset may take itself off the list while it is being told.
    auto open = m_core->recordsets;
    for (Recordset* rs : open) rs->ConnectionClosing();
    m_core->recordsets.clear();
    m_core->Close();
}

long Connection::State() const { return m_core->db ? adStateOpen : adStateClosed; }

const std::string& Connection::DataSource() const {
    return m_core->path;
}

std::shared_ptr<Recordset> Connection::Execute(std::string_view sql, const std::vector<core::Variant>& params,
                                               long* recordsAffected) {
    m_core->RequireOpen();
    auto rs = std::make_shared<Recordset>();
    {
        // Prepared first to learn whether the statement yields columns. If it does, the block ends
        // without a step and the recordset below runs the text itself.
        Statement st(*m_core, sql);
        if (st.HasTail())
            throw core::Error(dataerr::ArgumentsWrong, "Only one statement can be run at a time: '" + std::string(sql) + "'.", "data");
        if (st.ColumnCount() == 0) {
            st.BindAll(params);
            while (st.Step()) {
            }
            if (recordsAffected) *recordsAffected = sqlite3_changes(m_core->db);
            return rs;
        }
    }
    rs->SetParameters(params);
    rs->SetLockType(adLockReadOnly);
    rs->Open(std::string(sql), *this, adOpenStatic, adLockReadOnly, adCmdText);
    // A query changes no rows to count, so -1 is reported.
    if (recordsAffected) *recordsAffected = -1;
    return rs;
}

long Connection::BeginTrans() {
    m_core->RequireOpen();
    long level = m_core->transLevel + 1;
    // IMMEDIATE takes the write lock at once, so a second editor waits here, up to the busy
    // timeout, and not at its first write. The second level becomes "SAVEPOINT pn_level2".
    if (level == 1)
        m_core->Exec("BEGIN IMMEDIATE");
    else
        m_core->Exec("SAVEPOINT pn_level" + std::to_string(level));
    // Raised only after the statement succeeded, so a failed BEGIN leaves the depth unchanged.
    m_core->transLevel = level;
    return level;
}

void Connection::CommitTrans() {
    if (!m_core->db || m_core->transLevel == 0)
        throw core::Error(dataerr::NoTransaction, "No transaction is active.", "data");
    long level = m_core->transLevel;
    if (level == 1)
        m_core->Exec("COMMIT");
    else
        m_core->Exec("RELEASE pn_level" + std::to_string(level));
    // Releasing an inner level only folds its changes into the level around it; they become
    // permanent with the COMMIT of level 1.
    m_core->transLevel = level - 1;
}

void Connection::RollbackTrans() {
    if (!m_core->db || m_core->transLevel == 0)
        throw core::Error(dataerr::NoTransaction, "No transaction is active.", "data");
    long level = m_core->transLevel;
    if (level == 1) {
        m_core->Exec("ROLLBACK");
    } else {
        // ROLLBACK TO undoes the changes but keeps the savepoint open. The RELEASE removes it, so
        // SQLite's nesting agrees with transLevel again.
        m_core->Exec("ROLLBACK TO pn_level" + std::to_string(level));
        m_core->Exec("RELEASE pn_level" + std::to_string(level));
    }
    m_core->transLevel = level - 1;
    RefreshRecordsets();
}

long Connection::TransactionLevel() const { return m_core->transLevel; }

void Connection::RefreshRecordsets() {
    // Each shared row set is re-read once; its recordsets then rebuild their views.
    std::set<RowSet*> done;
    // The set is passed to each recordset, so those sharing a row set can see that it was already
    // read.
    auto open = m_core->recordsets;
    for (Recordset* rs : open) rs->RereadAfterRollback(done);
}

long Connection::LastInsertId() const {
    if (!m_core->db) return 0;
    return static_cast<long>(sqlite3_last_insert_rowid(m_core->db));
}

void Connection::RequireTables(const std::vector<std::string>& tables) const {
    m_core->RequireOpen();
    {
        Statement any(*m_core, "SELECT 1 FROM sqlite_master WHERE type IN ('table','view') LIMIT 1");
        // A file with no tables or views gets its own message, clearer than naming the first
        // missing table. An empty list skips this check.
        if (!tables.empty() && !any.Step())
            throw core::Error(dataerr::NotADatabase,
                              "The file '" + m_core->path + "' is not a project database: it holds no tables.", "data");
    }
    Statement st(*m_core, "SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND name = ? COLLATE NOCASE");
    for (const auto& t : tables) {
        // SQLite refuses to bind to a statement that has been stepped and not reset.
        st.Reset();
        st.Bind(1, t);
        if (!st.Step())
            throw core::Error(dataerr::TableMissing,
                              "The file '" + m_core->path + "' is not a complete project database: the table '" + t +
                                  "' is missing.",
                              "data");
    }
}

// Null while the connection is closed.
sqlite3* Connection::Handle() const { return m_core->db; }

}  // namespace data
