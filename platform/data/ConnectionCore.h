#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <unordered_map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Text.h"

namespace data {

class Recordset;

// What a connection shares with the recordsets opened on it: the database handle, the file name for
// messages, the transaction depth and a cache of table keys. Recordsets keep it alive while they
// hold rows, so a clone can still report that its connection has gone.
struct ConnectionCore {
    sqlite3* db = nullptr;
    std::string path;
    bool readOnly = false;
    long transLevel = 0;
    std::vector<Recordset*> recordsets;  // open recordsets, for Close and the re-read after a rollback
    std::map<std::string, std::string, core::TextLessCmp> keyCache;  // table -> integer key column or ""

    // Prepared statements kept for reuse, by their text (each is taken out while in use).
    std::unordered_multimap<std::string, sqlite3_stmt*> statementCache;
    std::uint64_t openCount = 0;  // tells a statement whether the handle it was made on is still open

    ~ConnectionCore();

    void Close();
    // Raises a core::Error for an engine result code, naming the file.
    [[noreturn]] void Fail(int rc, std::string_view what) const;
    void Check(int rc, std::string_view what) const {
        if (rc != SQLITE_OK) Fail(rc, what);
    }
    void RequireOpen() const;
    void Register(Recordset* rs);
    void Unregister(Recordset* rs);
    // The table's INTEGER PRIMARY KEY column ("" when it has none); raises for an unknown table.
    const std::string& KeyColumn(const std::string& table);
    void Exec(std::string_view sql);  // one statement without parameters
};

// The name as a quoted SQL identifier.
std::string QuoteIdentifier(std::string_view name);

}  // namespace data
