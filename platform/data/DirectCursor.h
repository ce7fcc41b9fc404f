#pragma once
#include <sqlite3.h>

#include <string>
#include <vector>

#include "core/Variant.h"
#include "data/ColumnInfo.h"

namespace data {

class Recordset;

// A recordset opened directly on a table: it holds only the current row and moves through the
// table in the order of its index with keyed look-ups, so a large table is never read whole.
struct DirectCursor {
    enum class Where { BeforeFirst, OnRow, OnDeleted, AfterLast };

    std::string Table;
    std::vector<ColumnInfo> Columns;
    std::vector<std::string> KeyColumns;  // the index's columns; empty: rowid order
    std::vector<core::Variant> Row;
    std::vector<core::Variant> KeyValues;  // of the current (or just deleted) row
    sqlite3_int64 RowId = 0;
    Where Position = Where::BeforeFirst;

    void ChooseIndex(Recordset& rs, const std::string& name);
    bool HasRow() const { return Position == Where::OnRow; }
    bool AtEnd() const { return Position == Where::AfterLast; }
    bool AtStart() const { return Position == Where::BeforeFirst; }
    core::Variant Value(Recordset& rs, std::size_t col) const;
    long Count(Recordset& rs) const;
    core::Variant Bookmark() const;
    void GoTo(Recordset& rs, const core::Variant& bookmark);
    void MoveFirst(Recordset& rs);
    void MoveLast(Recordset& rs);
    void Step(Recordset& rs, long count);
    void Seek(Recordset& rs, const std::vector<core::Variant>& keys, long option);
    void Write(Recordset& rs);   // the pending edit
    void Insert(Recordset& rs);  // the pending new row
    void Delete(Recordset& rs);
    void Reload(Recordset& rs);

private:
    std::string OrderBy(bool descending) const;
    // Runs "SELECT rowid, * FROM table <tail>" and takes the first row; false when there is none.
    bool Fetch(Recordset& rs, const std::string& tail, const std::vector<core::Variant>& binds);
};

}  // namespace data
