/*
 * Holds what a connection and its recordsets share and does the basic work on the SQLite handle.
 * Engine result codes become a core::Error in Fail, which Check calls for anything but SQLITE_OK.
 * Close drops what belongs to one handle, after which the same object can take the next one.
 */
#include "data/ConnectionCore.h"

#include <algorithm>

#include "core/Error.h"
#include "data/Recordset.h"
#include "data/Statement.h"
#include "data/Types.h"

namespace data {

ConnectionCore::~ConnectionCore() { Close(); }

void ConnectionCore::Close() {
    // Finalized before the handle is closed, because sqlite3_close_v2 keeps the connection alive
    // inside SQLite while a statement on it remains.
    for (auto& [sql, stmt] : statementCache) sqlite3_finalize(stmt);
    statementCache.clear();
    ++openCount;
    if (db) {
        sqlite3_close_v2(db);
        db = nullptr;
    }
    transLevel = 0;
    // The keys describe the file just closed; the next one may have other tables under the same
    // names.
    keyCache.clear();
}

void ConnectionCore::Fail(int rc, std::string_view what) const {
    // sqlite3_errmsg tells of the latest call on the handle, so Fail has to come before other
    // calls on it.
    std::string engine = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff gives 5, SQLITE_BUSY.
    int primary = rc & 0xff;
    std::string file = "'" + path + "'";
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw core::Error(dataerr::DatabaseLocked,
                          "The database " + file + " is locked by another program; try again later (" +
                              std::string(what) + ").",
                          "data");
    case SQLITE_NOTADB:
        throw core::Error(dataerr::NotADatabase, "The file " + file + " is not a project database.", "data");
    case SQLITE_CORRUPT:
        throw core::Error(dataerr::NotADatabase, "The database " + file + " is damaged (" + engine + ").",
                          "data");
    case SQLITE_CANTOPEN:
        throw core::Error(dataerr::FileNotFound, "The database " + file + " cannot be opened (" + engine + ").",
                          "data");
    case SQLITE_READONLY:
        throw core::Error(dataerr::NotSupported, "The database " + file + " is read-only (" + engine + ").",
                          "data");
    default:
        throw core::Error(dataerr::DataStoreError,
                          std::string(what) + " failed in " + file + ": " + engine, "data");
    }
}

void ConnectionCore::RequireOpen() const {
    if (!db) throw core::Error(dataerr::ObjectClosed, "Operation is not allowed when the connection is closed.", "data");
}

void ConnectionCore::Register(Recordset* rs) {
    if (std::find(recordsets.begin(), recordsets.end(), rs) == recordsets.end()) recordsets.push_back(rs);
}

void ConnectionCore::Unregister(Recordset* rs) {
    recordsets.erase(std::remove(recordsets.begin(), recordsets.end(), rs), recordsets.end());
}

// The reference points into keyCache: it survives the adding of other tables but not Close, which
// clears the map.
const std::string& ConnectionCore::KeyColumn(const std::string& table) {
    auto it = keyCache.find(table);
    if (it != keyCache.end()) return it->second;
    RequireOpen();
    Statement st(*this, "SELECT name, type, pk FROM pragma_table_info(?)");
    st.Bind(1, table);
    std::string key;
    int pkCount = 0;
    bool any = false;
    while (st.Step()) {
        any = true;
        if (sqlite3_column_int(st.Handle(), 2) > 0) {
            ++pkCount;
            const char* type = reinterpret_cast<const char*>(sqlite3_column_text(st.Handle(), 1));
            if (type && core::TextEqual(type, "INTEGER"))
                key = reinterpret_cast<const char*>(sqlite3_column_text(st.Handle(), 0));
        }
    }
    if (!any)
        throw core::Error(dataerr::TableMissing, "The table '" + table + "' is missing in '" + path + "'.", "data");
    // In a key of several columns an INTEGER column is not unique by itself, so its name is
    // dropped.
    if (pkCount != 1) key.clear();
    return keyCache.emplace(table, key).first->second;
}

void ConnectionCore::Exec(std::string_view sql) {
    RequireOpen();
    Statement st(*this, sql);
    while (st.Step()) {
    }
}

std::string QuoteIdentifier(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        // A quote inside the name is doubled: a"b becomes "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

}  // namespace data
