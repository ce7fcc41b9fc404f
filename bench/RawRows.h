#pragma once
// What the benchmarks' raw SQLite side shares: the project opened as the editor opens it, the message
// view's text and a row reader that copies every column's value out of the statement, as a client
// cursor must.
#include <sqlite3.h>

#include <string>
#include <variant>
#include <vector>

namespace bench {

// The project file opened for reading and writing in WAL mode with synchronous NORMAL and a busy
// timeout of 5 s, as the editor opens it; an error when it cannot be opened. The caller closes it.
sqlite3* OpenRaw(const std::string& path);

// The messages with their index texts, as the editor's message view reads them; with byGroup, of one
// group (the parameter ?).
std::string MessageViewSql(bool byGroup = true);

using Cell = std::variant<std::monostate, sqlite3_int64, double, std::string, std::vector<unsigned char>>;

// Appends the current row's values to out.
void ReadRow(sqlite3_stmt* st, std::vector<Cell>& out);

}  // namespace bench
