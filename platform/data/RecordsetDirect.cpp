// Recordsets opened directly on a table (server-side keyset with Seek on a named index).
#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"
#include "data/ConnectionCore.h"
#include "data/DirectCursor.h"
#include "data/Recordset.h"
#include "data/Statement.h"

namespace data {

// Runs a recordset straight against one SQLite table, holding a single row in memory and querying
// for the next one when it moves. OpenDirect describes the columns, picks the key columns and
// lands on the first row. Moves, seeks, bookmark jumps and reloads pass a WHERE or ORDER BY tail
// to Fetch, which replaces the held row, its rowid and its key values together. Stepping and
// writing start from these values, so they have to describe the same row. Key columns must be
// chosen before a row is fetched, since Fetch copies their values out by name.
void Recordset::OpenDirect(const std::string& table) {
    auto cur = std::make_unique<DirectCursor>();
    cur->Table = table;
    {
        Statement st(*m_core, "SELECT * FROM " + QuoteIdentifier(table) + " LIMIT 0");
        sqlite3_stmt* h = st.Handle();
        for (int i = 0; i < st.ColumnCount(); ++i) {
            ColumnInfo c;
            c.Name = sqlite3_column_name(h, i);
            c.Table = table;
            const char* o = sqlite3_column_origin_name(h, i);
            const char* d = sqlite3_column_decltype(h, i);
            // SQLite gives a null origin name or declared type for a result column that is an
            // expression, as a view can have, so both get a fallback.
            c.BaseColumn = o ? o : c.Name;
            c.DeclType = d ? d : "";
            DescribeDeclType(c.DeclType, c.Type, c.DefinedSize);
            cur->Columns.push_back(std::move(c));
        }
    }
    // Cursor and mode are set before the first read and taken back on failure, so an unknown index
    // name leaves the recordset closed with no cursor.
    m_direct = std::move(cur);
    m_mode = Mode::Direct;
    try {
        m_direct->ChooseIndex(*this, m_index);
        m_direct->MoveFirst(*this);
    } catch (...) {
        m_direct.reset();
        m_mode = Mode::Closed;
        throw;
    }
}

void Recordset::CloseDirect() { m_direct.reset(); }

void Recordset::Seek(const core::Variant& keyValues, long option) {
    RequireOpen();
    if (m_mode != Mode::Direct)
        throw core::Error(dataerr::NotSupported, "Seek needs a recordset opened directly on a table with an index.", "data");
    SaveBeforeMove();
    std::vector<core::Variant> keys;
    if (keyValues.IsArray()) {
        const core::Array& a = keyValues.ArrayRef();
        for (long i = a.LBound(); i <= a.UBound(); ++i) keys.push_back(a.At(i));
    } else {
        keys.push_back(keyValues);
    }
    m_direct->Seek(*this, keys, option);
    Notify(RecordsetEvent::Kind::Moved);
}

// Resolves an index name to its key columns. A match is the SQLite index name, with or without its
// table prefix, or else the table's key column or PrimaryKey: on table Orders, ByDate also finds
// Orders_ByDate. An empty name leaves KeyColumns empty, which means rowid order and no Seek.
void DirectCursor::ChooseIndex(Recordset& rs, const std::string& name) {
    KeyColumns.clear();
    if (name.empty()) return;
    ConnectionCore& core = *rs.m_core;
    std::string found;
    {
        Statement st(core, "SELECT name FROM pragma_index_list(?)");
        st.Bind(1, Table);
        while (st.Step()) {
            std::string n = reinterpret_cast<const char*>(sqlite3_column_text(st.Handle(), 0));
            if (core::TextEqual(n, name) || core::TextEqual(n, Table + "_" + name)) {
                found = n;
                break;
            }
        }
    }
    if (!found.empty()) {
        // The order by seqno matters because Step and Seek compare these columns as one row value,
        // from left to right.
        Statement st(core, "SELECT name FROM pragma_index_info(?) ORDER BY seqno");
        st.Bind(1, found);
        while (st.Step()) KeyColumns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st.Handle(), 0)));
        return;
    }
    const std::string& key = core.KeyColumn(Table);
    if (!key.empty() && (core::TextEqual(name, key) || core::TextEqual(name, "PrimaryKey"))) {
        KeyColumns.push_back(key);
        return;
    }
    throw core::Error(dataerr::ItemNotFound, "The table '" + Table + "' has no index named '" + name + "'.", "data");
}

// The rowid comes last to break ties, so rows with equal keys still have a fixed order. Descending
// turns each column and the rowid, which makes it the exact reverse: key City gives City DESC,
// rowid DESC.
std::string DirectCursor::OrderBy(bool descending) const {
    std::string s = " ORDER BY ";
    for (const auto& k : KeyColumns) s += QuoteIdentifier(k) + (descending ? " DESC, " : ", ");
    s += descending ? "rowid DESC" : "rowid";
    return s;
}

// Reads the first row the tail selects. When there is none it returns false and leaves the held
// row, RowId, KeyValues and Position as they were, so the caller decides where the cursor ends up;
// GoTo, for one, raises and stays on the old row.
bool DirectCursor::Fetch(Recordset& rs, const std::string& tail, const std::vector<core::Variant>& binds) {
    Statement st(*rs.m_core, "SELECT rowid, * FROM " + QuoteIdentifier(Table) + tail + " LIMIT 1");
    st.BindAll(binds);
    if (!st.Step()) return false;
    sqlite3_stmt* h = st.Handle();
    RowId = sqlite3_column_int64(h, 0);
    Row.resize(Columns.size());
    // Result column 0 is the rowid, so table column i is result column i + 1.
    for (std::size_t i = 0; i < Columns.size(); ++i) Row[i] = ReadColumnValue(h, static_cast<int>(i + 1), Columns[i].Type);
    KeyValues.clear();
    for (const auto& k : KeyColumns)
        for (std::size_t i = 0; i < Columns.size(); ++i)
            if (core::TextEqual(Columns[i].Name, k)) {
                KeyValues.push_back(Row[i]);
                break;
            }
    Position = Where::OnRow;
    return true;
}

core::Variant DirectCursor::Value(Recordset&, std::size_t col) const {
    if (Position != Where::OnRow)
        throw core::Error(dataerr::BofOrEof,
                          "Either BOF or EOF is True, or the current record has been deleted. Requested operation "
                          "requires a current record.",
                          "data");
    return Row[col];
}

long DirectCursor::Count(Recordset& rs) const {
    Statement st(*rs.m_core, "SELECT count(*) FROM " + QuoteIdentifier(Table));
    st.Step();
    return static_cast<long>(sqlite3_column_int64(st.Handle(), 0));
}

core::Variant DirectCursor::Bookmark() const {
    if (Position != Where::OnRow && Position != Where::OnDeleted)
        throw core::Error(dataerr::BofOrEof, "Either BOF or EOF is True; there is no current record.", "data");
    return core::Variant(static_cast<long long>(RowId));
}

void DirectCursor::GoTo(Recordset& rs, const core::Variant& bookmark) {
    if (!Fetch(rs, " WHERE rowid = ?", {core::Variant(core::CLng(bookmark))}))
        throw core::Error(dataerr::ArgumentsWrong, "The bookmark " + bookmark.Debug() + " is not valid.", "data");
}

void DirectCursor::MoveFirst(Recordset& rs) {
    if (!Fetch(rs, OrderBy(false), {})) Position = Where::AfterLast;
}

void DirectCursor::MoveLast(Recordset& rs) {
    if (!Fetch(rs, OrderBy(true), {})) Position = Where::AfterLast;
}

// Moves one neighbour at a time, with one query per step. Entering the table from either end uses
// up a step: a count of 3 from BeforeFirst lands on the third row. Running off the end midway
// stops there quietly, but starting a move outward from that end raises, as does a count of 0
// without a current row.
void DirectCursor::Step(Recordset& rs, long count) {
    if (count == 0) {
        if (Position != Where::OnRow) rs.NoCurrentRecord();
        return;
    }
    if ((count > 0 && Position == Where::AfterLast) || (count < 0 && Position == Where::BeforeFirst)) rs.NoCurrentRecord();
    bool forward = count > 0;
    long steps = count > 0 ? count : -count;
    for (long i = 0; i < steps; ++i) {
        if (Position == Where::BeforeFirst) {
            if (!forward) return;
            MoveFirst(rs);
            continue;
        }
        if (Position == Where::AfterLast) {
            if (forward) return;
            MoveLast(rs);
            continue;
        }
        // From the current (or deleted) row to its neighbour in index order.
        std::string cols = "(", marks = "(";
        std::vector<core::Variant> binds;
        for (std::size_t k = 0; k < KeyColumns.size(); ++k) {
            cols += QuoteIdentifier(KeyColumns[k]) + ", ";
            marks += "?, ";
            binds.push_back(KeyValues[k]);
        }
        cols += "rowid)";
        marks += "?)";
        binds.push_back(core::Variant(static_cast<long long>(RowId)));
        // For a row with City Oslo and rowid 7, a forward step asks for (City, rowid) > (Oslo, 7)
        // in ascending order, so another Oslo row with rowid 9 comes before the next city. Only
        // stored values are used, so this also works after the row itself was deleted.
        std::string tail = " WHERE " + cols + (forward ? " > " : " < ") + marks + OrderBy(!forward);
        if (!Fetch(rs, tail, binds)) {
            Position = forward ? Where::AfterLast : Where::BeforeFirst;
            return;
        }
    }
}

// Accepts fewer keys than the index has columns and compares just the leading ones. With one key
// on a two-column index, adSeekAfterEQ finds the first row holding that value, while adSeekAfter
// skips them all.
void DirectCursor::Seek(Recordset& rs, const std::vector<core::Variant>& keys, long option) {
    if (KeyColumns.empty())
        throw core::Error(dataerr::NotSupported, "Seek needs an index; set Index before opening.", "data");
    if (keys.empty() || keys.size() > KeyColumns.size())
        throw core::Error(dataerr::ArgumentsWrong,
                          "Seek on the index of '" + Table + "' takes 1 to " + std::to_string(KeyColumns.size()) +
                              " key values.",
                          "data");
    std::string cols = "(", marks = "(";
    for (std::size_t k = 0; k < keys.size(); ++k) {
        cols += (k ? ", " : "") + QuoteIdentifier(KeyColumns[k]);
        marks += k ? ", ?" : "?";
    }
    cols += ")";
    marks += ")";
    std::string op;
    bool descending = false;
    switch (option) {
    case adSeekFirstEQ: op = " = "; break;
    // Fetch takes one row, so reading in reverse order is what yields the last of several equal
    // rows, or the nearest one below the key for the Before options.
    case adSeekLastEQ: op = " = "; descending = true; break;
    case adSeekAfterEQ: op = " >= "; break;
    case adSeekAfter: op = " > "; break;
    case adSeekBeforeEQ: op = " <= "; descending = true; break;
    case adSeekBefore: op = " < "; descending = true; break;
    default: throw core::Error(dataerr::ArgumentsWrong, "Unknown seek option " + std::to_string(option) + ".", "data");
    }
    if (!Fetch(rs, " WHERE " + cols + op + marks + OrderBy(descending), keys)) Position = Where::AfterLast;
}

void DirectCursor::Write(Recordset& rs) {
    std::string set, check;
    std::vector<core::Variant> binds, originals;
    for (std::size_t i = 0; i < Columns.size(); ++i) {
        if (!rs.m_pending[i] || *rs.m_pending[i] == Row[i]) continue;
        set += (set.empty() ? "" : ", ") + QuoteIdentifier(Columns[i].BaseColumn) + " = ?";
        binds.push_back(*rs.m_pending[i]);
        AppendUnchanged(Columns[i], Row[i], check, originals);
    }
    if (set.empty()) return;
    // Binds follow the placeholders: the new values of SET, then the rowid, then the originals
    // used by the check.
    binds.push_back(core::Variant(static_cast<long long>(RowId)));
    for (auto& o : originals) binds.push_back(o);
    Statement st(*rs.m_core, "UPDATE " + QuoteIdentifier(Table) + " SET " + set + " WHERE rowid = ?" + check);
    st.BindAll(binds);
    st.Step();
    if (sqlite3_changes(rs.m_core->db) == 0)
        throw core::Error(dataerr::RowNotFound,
                          "Row cannot be located for updating. Some values may have been changed since it was last read.",
                          "data");
    // Reading the row back also refreshes KeyValues, so after a change to a key column the next
    // step starts from the row's new place in the index.
    Reload(rs);
}

void DirectCursor::Insert(Recordset& rs) {
    std::string cols, marks;
    std::vector<core::Variant> binds;
    for (std::size_t i = 0; i < Columns.size(); ++i) {
        if (!rs.m_pending[i]) continue;
        cols += (cols.empty() ? "" : ", ") + QuoteIdentifier(Columns[i].BaseColumn);
        marks += marks.empty() ? "?" : ", ?";
        binds.push_back(*rs.m_pending[i]);
    }
    std::string sql = "INSERT INTO " + QuoteIdentifier(Table) +
                      (cols.empty() ? std::string(" DEFAULT VALUES") : " (" + cols + ") VALUES (" + marks + ")");
    Statement st(*rs.m_core, sql);
    st.BindAll(binds);
    st.Step();
    RowId = sqlite3_last_insert_rowid(rs.m_core->db);
    Reload(rs);
}

void DirectCursor::Delete(Recordset& rs) {
    Statement st(*rs.m_core, "DELETE FROM " + QuoteIdentifier(Table) + " WHERE rowid = ?");
    st.Bind(1, core::Variant(static_cast<long long>(RowId)));
    st.Step();
    if (sqlite3_changes(rs.m_core->db) == 0)
        throw core::Error(dataerr::RowNotFound, "Row cannot be located for deleting; it was deleted meanwhile.", "data");
    // RowId and KeyValues are kept, so Bookmark still answers and Step can go on from the gap to
    // either neighbour.
    Position = Where::OnDeleted;
}

void DirectCursor::Reload(Recordset& rs) {
    sqlite3_int64 id = RowId;
    if (!Fetch(rs, " WHERE rowid = ?", {core::Variant(static_cast<long long>(id))})) {
        Position = Where::OnDeleted;
        throw core::Error(dataerr::RowDeletedOrChanged, "The current row was deleted by another user.", "data");
    }
}

}  // namespace data
