/*
 * Gives the raw SQLite side its connection, its query text and its row reader. A caller opens with
 * OpenRaw, prepares the text from MessageViewSql, and calls ReadRow after each step that yields a
 * row.
 */
#include "RawRows.h"

#include <stdexcept>

namespace bench {

sqlite3* OpenRaw(const std::string& path) {
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, so it must be closed before
        // the throw.
        sqlite3_close_v2(db);
        throw std::runtime_error("cannot open " + path);
    }
    sqlite3_busy_timeout(db, 5000);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    return db;
}

// The join drops messages whose TextID matches no row in TidxTexts. With byGroup the caller must
// bind the group's ID to parameter 1 before stepping.
std::string MessageViewSql(bool byGroup) {
    std::string sql =
        "SELECT TalaMessages.ID AS ID,TalaMessages.ParentID as ParentID, TalaMessages.Name as Name, TalaMessages.ClassID, "
        "TalaMessages.TextID, TidxTexts.*,  TalaMessages.VarEvent, TalaMessages.`VarEventBitNo`, TalaMessages.Priority, "
        "TalaMessages.LowActive, TalaMessages.VarState, TalaMessages.`VarStateBitNo`, TalaMessages.VarAck, "
        "TalaMessages.`VarAckBitNo`, TalaMessages.Parameter2, TalaMessages.Parameter1, TalaMessages.Enabled, "
        "TalaMessages.Comment, TidxTexts.ID AS Expr1 FROM TidxTexts, TalaMessages WHERE (TalaMessages.TextID = TidxTexts.ID )";
    if (byGroup) sql += " AND(TalaMessages.ParentID = ?)";
    return sql;
}

// The statement must stand on a row. out is not cleared: two rows of three columns leave six
// cells.
void ReadRow(sqlite3_stmt* st, std::vector<Cell>& out) {
    const int n = sqlite3_column_count(st);
    for (int i = 0; i < n; ++i) {
        switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER: out.emplace_back(sqlite3_column_int64(st, i)); break;
        case SQLITE_FLOAT: out.emplace_back(sqlite3_column_double(st, i)); break;
        case SQLITE_TEXT:
            // The pointer is valid only until the statement moves on, hence the copy. The explicit
            // length keeps text with embedded zero bytes whole.
            out.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                         static_cast<std::size_t>(sqlite3_column_bytes(st, i))));
            break;
        case SQLITE_BLOB: {
            // An empty blob yields a null pointer and length 0, which makes an empty vector.
            auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(st, i));
            out.emplace_back(std::vector<unsigned char>(p, p + sqlite3_column_bytes(st, i)));
            break;
        }
        // SQL NULL still takes a cell, so column positions stay aligned.
        default: out.emplace_back(std::monostate{});
        }
    }
}

}  // namespace bench
