// Editing a recordset: new rows, write-back of changed fields, delete, resync.
#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"
#include "data/ConnectionCore.h"
#include "data/DirectCursor.h"
#include "data/Recordset.h"
#include "data/RowSet.h"
#include "data/Statement.h"

namespace data {
namespace {

// Raised by WriteRow when an UPDATE changes no row.
[[noreturn]] void RowNotFound() {
    throw core::Error(dataerr::RowNotFound,
                      "Row cannot be located for updating. Some values may have been changed since it was last read.",
                      "data");
}

// Several statements that land together or not at all.
class Savepoint {
public:
    // With needed false the object does nothing at all: one statement already lands whole or not
    // at all, so callers ask for a savepoint only when they run more than one.
    Savepoint(ConnectionCore& core, bool needed) : m_core(core), m_active(needed) {
        if (m_active) m_core.Exec("SAVEPOINT pn_row");
    }
    // Keeps the work. m_active is cleared only after RELEASE has succeeded, so if that throws, the
    // destructor still rolls back.
    void Release() {
        if (m_active) m_core.Exec("RELEASE pn_row");
        m_active = false;
    }
    // Leaving the scope without Release, normally through an exception, undoes the statements run
    // since the constructor.
    ~Savepoint() {
        if (!m_active) return;
        try {
            // ROLLBACK TO undoes the changes but leaves the savepoint open; the RELEASE after it
            // takes it off the stack. Errors are swallowed because this can run while another
            // exception is on its way, and a second one would end the process.
            m_core.Exec("ROLLBACK TO pn_row");
            m_core.Exec("RELEASE pn_row");
        } catch (const core::Error&) {
        }
    }

private:
    ConnectionCore& m_core;
    bool m_active;
};

// Lets callers pass one field and one value as plain variants: a scalar becomes a list of one.
// Arrays are read from their own lower bound, which need not be 0.
std::vector<core::Variant> ListOf(const core::Variant& v) {
    std::vector<core::Variant> out;
    if (v.IsArray()) {
        const core::Array& a = v.ArrayRef();
        for (long i = a.LBound(); i <= a.UBound(); ++i) out.push_back(a.At(i));
    } else {
        out.push_back(v);
    }
    return out;
}

}  // namespace

// Pairs fields and values by position. The lengths are compared before the first assignment, so a
// mismatch leaves the pending edit as it was.
void Recordset::AssignArrays(const core::Variant& fields, const core::Variant& values) {
    auto names = ListOf(fields);
    auto vals = ListOf(values);
    if (names.size() != vals.size())
        throw core::Error(dataerr::ArgumentsWrong,
                          "The field list has " + std::to_string(names.size()) + " entries but the value list " +
                              std::to_string(vals.size()) + ".",
                          "data");
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A string is taken as a field name, anything else is converted to a field index.
        Field f = names[i].IsString() ? Fields(names[i].StringRef()) : Fields(static_cast<long>(core::CLng(names[i])));
        f.SetValue(vals[i]);
    }
}

// Only prepares the new row: neither the table nor m_view changes until Update runs InsertRow or
// the direct cursor's Insert.
void Recordset::AddNew() {
    RequireUpdatable();
    SaveBeforeMove();
    if (m_mode == Mode::Client) Sync();
    // Taken after SaveBeforeMove and Sync, so CancelUpdate goes back to the position as those two
    // leave it.
    m_posBeforeAdd = m_pos;
    m_editMode = adEditAdd;
    // One slot per field. An empty slot means "not assigned" and leaves the column to the table's
    // default; a slot holding Null stores Null.
    m_pending.assign(static_cast<std::size_t>(FieldCount()), std::nullopt);
}

// The first step stands outside the try: if AddNew() itself raises, CancelUpdate is not called and
// an edit that was pending before is not thrown away.
void Recordset::AddNew(const core::Variant& fields, const core::Variant& values) {
    AddNew();
    try {
        AssignArrays(fields, values);
        Update();
    } catch (...) {
        // The row was not stored: nothing of it stays pending.
        CancelUpdate();
        throw;
    }
}

// Without a pending edit this does nothing and raises no event. The edit mode and the pending
// values are cleared only at the end, so when the handler or the write raises, the edit stays
// pending and can be tried again or cancelled.
void Recordset::Update() {
    RequireOpen();
    if (m_editMode == adEditNone) return;
    if (m_editMode == adEditAdd) {
        RaiseWillChange(adRsnAddNew);
        if (m_mode == Mode::Direct) m_direct->Insert(*this);
        else InsertRow();
    } else {
        RaiseWillChange(adRsnUpdate);
        if (m_mode == Mode::Direct) m_direct->Write(*this);
        else {
            // The handler has just run and may have changed the shared rows, so the view and the
            // current row are checked here rather than before it.
            Sync();
            if (!HasRow()) NoCurrentRecord();
            WriteRow(CurrentRow());
        }
    }
    m_editMode = adEditNone;
    m_pending.clear();
}

// Unlike AddNew with arrays, a failure here leaves the assigned values pending.
void Recordset::Update(const core::Variant& fields, const core::Variant& values) {
    AssignArrays(fields, values);
    Update();
}

// Drops the pending values without touching the database. A cancelled AddNew also returns to the
// row that was current before it.
void Recordset::CancelUpdate() {
    RequireOpen();
    if (m_editMode == adEditNone) return;
    if (m_editMode == adEditAdd) m_pos = m_posBeforeAdd;
    m_editMode = adEditNone;
    m_pending.clear();
    // Tells bound controls to show the stored values again. A bookmark is the row index plus one:
    // row 4 has bookmark 5.
    if (m_mode == Mode::Client && HasRow()) Notify(RecordsetEvent::Kind::RowChanged, core::Variant(static_cast<int>(CurrentRow() + 1)));
}

// Writes the changed fields with one UPDATE per base table, then copies them into the shared
// cells. The database goes first, so a failed statement leaves the cells as they were read.
void Recordset::WriteRow(std::size_t row) {
    struct Change {
        std::size_t col;
        core::Variant value;
    };
    std::map<int, std::vector<Change>> byTable;
    for (std::size_t c = 0; c < m_pending.size(); ++c) {
        // A field set to the value it already has is not a change and appears neither in SET nor
        // in the check of old values.
        if (!m_pending[c] || *m_pending[c] == m_rows->Cell(row, c)) continue;
        int t = m_rows->Columns[c].TableIndex;
        byTable[t].push_back({c, *m_pending[c]});
    }
    // Nothing differs: no statement runs and no listener is told.
    if (byTable.empty()) return;
    // A row from a join can need two or more UPDATEs; if a later one fails, the earlier ones are
    // undone with it.
    Savepoint sp(*m_core, byTable.size() > 1);
    for (const auto& [t, changes] : byTable) {
        const RowSet::BaseTable& bt = m_rows->Tables[static_cast<std::size_t>(t)];
        std::string set, check;
        std::vector<core::Variant> binds, originals;
        for (const auto& ch : changes) {
            const ColumnInfo& col = m_rows->Columns[ch.col];
            set += (set.empty() ? "" : ", ") + QuoteIdentifier(col.BaseColumn) + " = ?";
            binds.push_back(ch.value);
            // Optimistic: the row must still hold what this recordset read.
            AppendUnchanged(col, m_rows->Cell(row, ch.col), check, originals);
        }
        // The binds must follow the order of the marks: new values, key, then the old values from
        // AppendUnchanged. The key comes from the cell and not from the pending edit, so a row
        // whose key is being changed is still found under its old key.
        binds.push_back(m_rows->Cell(row, static_cast<std::size_t>(bt.KeyIndex)));
        for (auto& o : originals) binds.push_back(o);
        Statement st(*m_core, "UPDATE " + QuoteIdentifier(bt.Name) + " SET " + set + " WHERE " +
                                  QuoteIdentifier(bt.KeyColumn) + " = ?" + check);
        st.BindAll(binds);
        st.Step();
        // No row matched: either the key is gone or a checked column no longer holds the value
        // read here. Raising leaves sp unreleased, which rolls back the tables already written.
        if (sqlite3_changes(m_core->db) == 0) RowNotFound();
    }
    sp.Release();
    for (const auto& [t, changes] : byTable)
        for (const auto& ch : changes) {
            const ColumnInfo& col = m_rows->Columns[ch.col];
            // A query can show the same base column twice, for instance once under an alias. Each
            // copy gets the new value, otherwise the two would disagree until the next re-read.
            for (std::size_t c = 0; c < m_rows->ColumnCount(); ++c)
                if (m_rows->Columns[c].TableIndex == col.TableIndex &&
                    NameEqual(m_rows->Columns[c].BaseColumn, col.BaseColumn))
                    m_rows->SetCell(row, c, ch.value);
        }
    NotifyShared(RecordsetEvent::Kind::RowChanged, row);
}

// Stores the pending row with a plan kept in the row set. The plan depends only on which fields
// are assigned, so adding many rows with the same fields builds the SQL once.
void Recordset::InsertRow() {
    // The plan's key has one character per column: with three fields of which the first and third
    // are assigned it is "101".
    std::string which(m_pending.size(), '0');
    std::vector<core::Variant> binds;
    // Values are gathered in column order, the same order in which the plan lists its columns and
    // marks.
    for (std::size_t c = 0; c < m_pending.size(); ++c)
        if (m_pending[c]) {
            which[c] = '1';
            binds.push_back(*m_pending[c]);
        }
    auto planIt = m_rows->InsertPlans.find(which);
    if (planIt == m_rows->InsertPlans.end()) {
        std::string table;
        for (std::size_t c = 0; c < m_pending.size(); ++c) {
            if (!m_pending[c]) continue;
            const std::string& t = m_rows->Columns[c].Table;
            if (table.empty()) table = t;
            else if (!NameEqual(table, t))
                throw core::Error(dataerr::NotSupported,
                                  "A new row can only be added to one table; the fields name '" + table + "' and '" + t + "'.",
                                  "data");
        }
        // No field was assigned, so none names a table: the first table gets a row made of its
        // defaults.
        if (table.empty()) {
            if (m_rows->Tables.empty())
                throw core::Error(dataerr::NotSupported, "The recordset '" + m_source + "' has no table to add rows to.", "data");
            table = m_rows->Tables.front().Name;
        }
        RowSet::InsertPlan plan;
        std::string cols, marks, readBack;
        for (std::size_t c = 0; c < m_pending.size(); ++c) {
            if (!m_pending[c]) continue;
            cols += (cols.empty() ? "" : ", ") + QuoteIdentifier(m_rows->Columns[c].BaseColumn);
            marks += marks.empty() ? "?" : ", ?";
        }
        // Assigned fields hold what was stored; the others come back from the table.
        for (std::size_t c = 0; c < m_rows->ColumnCount(); ++c)
            if (NameEqual(m_rows->Columns[c].Table, table) && !m_pending[c]) {
                readBack += (readBack.empty() ? "" : ", ") + QuoteIdentifier(m_rows->Columns[c].BaseColumn);
                plan.ReadBack.push_back(c);
            }
        plan.Sql = "INSERT INTO " + QuoteIdentifier(table) +
                   (cols.empty() ? std::string(" DEFAULT VALUES") : " (" + cols + ") VALUES (" + marks + ")");
        // The autonumber and the defaults the table gave the row.
        if (!readBack.empty()) plan.ReadSql = "SELECT " + readBack + " FROM " + QuoteIdentifier(table) + " WHERE rowid = ?";
        planIt = m_rows->InsertPlans.emplace(which, std::move(plan)).first;
    }
    const RowSet::InsertPlan& plan = planIt->second;
    // Columns that are neither assigned nor read back, such as those of the other tables in a
    // join, stay Null in the new row.
    std::vector<core::Variant> values(m_rows->ColumnCount(), core::Variant::Null());
    {
        Statement st(*m_core, plan.Sql);
        st.BindAll(binds);
        st.Step();
    }
    if (!plan.ReadSql.empty()) {
        Statement st(*m_core, plan.ReadSql);
        // SQLite reports the rowid of the latest insert on the connection, so this must run before
        // anything else inserts.
        st.Bind(1, core::Variant(static_cast<long long>(sqlite3_last_insert_rowid(m_core->db))));
        if (st.Step())
            for (std::size_t k = 0; k < plan.ReadBack.size(); ++k)
                values[plan.ReadBack[k]] =
                    ReadColumnValue(st.Handle(), static_cast<int>(k), m_rows->Columns[plan.ReadBack[k]].Type);
    }
    // The values are moved out of m_pending only now that the statements have succeeded; until
    // here a failure leaves them intact for another try.
    for (std::size_t c = 0; c < m_pending.size(); ++c)
        if (m_pending[c]) values[c] = std::move(*m_pending[c]);
    std::size_t row = m_rows->AppendRow(std::move(values));
    // The new row goes to the end of this view whatever the sort order, and becomes the current
    // row. The inverse index knows nothing of it and is dropped.
    m_view.push_back(static_cast<std::uint32_t>(row));
    m_inverse.clear();
    m_pos = static_cast<long>(m_view.size()) - 1;
    m_onDeleted = false;
    Notify(RecordsetEvent::Kind::RowAdded, core::Variant(static_cast<int>(row + 1)));
}

// Deletes the current row in the database first, then in the shared rows. During an AddNew the new
// row is cancelled first, so the row deleted is the one that was current before it.
void Recordset::Delete(long affect) {
    RequireUpdatable();
    if (affect != adAffectCurrent)
        throw core::Error(dataerr::NotSupported, "Only the current row can be deleted.", "data");
    if (m_editMode == adEditAdd) CancelUpdate();
    if (m_mode == Mode::Direct) {
        if (!m_direct->HasRow()) NoCurrentRecord();
        m_editMode = adEditNone;
        m_pending.clear();
        RaiseWillChange(adRsnDelete);
        m_direct->Delete(*this);
        if (m_changeComplete) m_changeComplete(adRsnDelete, 1, *this);
        return;
    }
    Sync();
    if (!HasRow()) NoCurrentRecord();
    // The row index is kept, not the view position: the handler may move this recordset or change
    // the view, and the index still names the same row.
    std::size_t row = CurrentRow();
    m_editMode = adEditNone;
    m_pending.clear();
    // The handler sees the row still in place and may use other recordsets meanwhile.
    RaiseWillChange(adRsnDelete);
    // The handler itself may have deleted the row through another recordset. Then nothing is left
    // to do and no completion is reported.
    if (m_rows->IsDeleted(row)) return;
    DeleteRow(row);
    if (m_changeComplete) m_changeComplete(adRsnDelete, 1, *this);
}

// Deletes from each base table whose key is in the row, so for a join with both keys present the
// rows on both sides go.
void Recordset::DeleteRow(std::size_t row) {
    std::size_t keyed = 0;
    for (const auto& bt : m_rows->Tables)
        if (bt.KeyIndex >= 0) ++keyed;
    if (keyed == 0)
        throw core::Error(dataerr::NotSupported, "The rows of '" + m_source + "' carry no key and cannot be deleted.", "data");
    Savepoint sp(*m_core, keyed > 1);
    for (const auto& bt : m_rows->Tables) {
        if (bt.KeyIndex < 0) continue;
        Statement st(*m_core, "DELETE FROM " + QuoteIdentifier(bt.Name) + " WHERE " + QuoteIdentifier(bt.KeyColumn) + " = ?");
        st.Bind(1, m_rows->Cell(row, static_cast<std::size_t>(bt.KeyIndex)));
        st.Step();
        // A row already gone from one table is an error for the whole delete: sp undoes the
        // deletes made in the tables before it.
        if (sqlite3_changes(m_core->db) == 0)
            throw core::Error(dataerr::RowNotFound, "Row cannot be located for deleting; it was deleted meanwhile.", "data");
    }
    sp.Release();
    m_rows->MarkDeleted(row);
    // The row can be absent from the view, for example if the handler changed the filter; then the
    // position stays as it is.
    long idx = ViewIndexOf(row);
    if (idx >= 0) {
        m_view.erase(m_view.begin() + idx);
        m_inverse.clear();
        // The position now names the row that followed. With view rows 4, 7, 9, deleting 7 at
        // index 1 leaves 4, 9 and position 1, which is row 9; m_onDeleted records that the current
        // row is nevertheless the deleted one.
        m_pos = idx;
    }
    m_onDeleted = true;
    m_deletedRow = row;
    // The row was taken out of this view by hand, so the view counts as up to date with the shared
    // rows.
    m_viewGeneration = m_rows->Generation;
    NotifyShared(RecordsetEvent::Kind::RowDeleted, row);
}

// Re-reads the current row or all rows. Pending edits are dropped, not saved.
void Recordset::Resync(long affect, long values) {
    RequireOpen();
    (void)values;  // the cursor keeps one value per field: both kinds re-read it
    if (m_mode == Mode::Direct) {
        if (!m_direct->HasRow()) NoCurrentRecord();
        m_editMode = adEditNone;
        m_pending.clear();
        m_direct->Reload(*this);
        return;
    }
    Sync();
    if (affect == adAffectCurrent) {
        if (!HasRow()) NoCurrentRecord();
        m_editMode = adEditNone;
        m_pending.clear();
        ResyncRow(CurrentRow());
        return;
    }
    // Standing on a row just deleted is good enough for re-reading everything, though not for
    // re-reading the current row above.
    if (!HasRow() && !m_onDeleted) NoCurrentRecord();
    m_editMode = adEditNone;
    m_pending.clear();
    ResyncAll();
}

// Reads the row again table by table through its keys instead of running the source query. Tables
// without a key in the row are skipped, and their cells keep their values.
void Recordset::ResyncRow(std::size_t row) {
    for (const auto& bt : m_rows->Tables) {
        if (bt.KeyIndex < 0) continue;
        std::string cols;
        std::vector<std::size_t> mine;
        for (std::size_t c = 0; c < m_rows->ColumnCount(); ++c)
            if (NameEqual(m_rows->Columns[c].Table, bt.Name)) {
                cols += (cols.empty() ? "" : ", ") + QuoteIdentifier(m_rows->Columns[c].BaseColumn);
                mine.push_back(c);
            }
        Statement st(*m_core, "SELECT " + cols + " FROM " + QuoteIdentifier(bt.Name) + " WHERE " +
                                  QuoteIdentifier(bt.KeyColumn) + " = ?");
        st.Bind(1, m_rows->Cell(row, static_cast<std::size_t>(bt.KeyIndex)));
        if (!st.Step())
            throw core::Error(dataerr::RowDeletedOrChanged,
                              "Key value for this row was changed or deleted at the data store. The local row is now "
                              "deleted.",
                              "data");
        for (std::size_t k = 0; k < mine.size(); ++k)
            m_rows->SetCell(row, mine[k], ReadColumnValue(st.Handle(), static_cast<int>(k), m_rows->Columns[mine[k]].Type));
    }
    NotifyShared(RecordsetEvent::Kind::RowChanged, row);
}

// Runs the source query again and matches its rows to the ones in memory by key. Matched rows keep
// their index and so their bookmark, new ones are appended, and those missing from the result are
// marked deleted. Without any key nothing can be matched: all live rows are marked deleted and the
// result is appended as new rows.
void Recordset::ResyncAll() {
    m_core->RequireOpen();
    std::shared_ptr<RowSet> hold = m_rows;  // listeners told below may let go of this recordset's rows
    RowSet& rows = *hold;
    std::vector<int> keyCols;
    for (const auto& bt : rows.Tables)
        if (bt.KeyIndex >= 0) keyCols.push_back(bt.KeyIndex);
    // The separator after each part keeps joined keys apart: parts 1 and 23 would otherwise give
    // the same text as 12 and 3.
    auto keyOf = [&](const core::Variant* cells) {
        std::string k;
        for (int c : keyCols) k += cells[c].Debug() + '\x1f';
        return k;
    };
    // old maps the keys of live rows to their index. gone does so for deleted rows and is filled
    // only when a key is first missed, as most re-reads may never need it.
    std::unordered_map<std::string, std::size_t> old, gone;
    bool goneRead = false;
    std::size_t before = rows.RowCount();
    if (!keyCols.empty())
        for (std::size_t r = 0; r < before; ++r)
            if (!rows.IsDeleted(r)) old.emplace(keyOf(rows.RowCells(r)), r);
    // Runs parallel to the rows: each AppendRow below is paired with a push_back, so the last loop
    // can use the same index for both.
    std::vector<std::uint8_t> seen(rows.RowCount(), 0);
    Statement st(*m_core, rows.Sql);
    st.BindAll(rows.Params);
    std::size_t n = rows.ColumnCount();
    std::vector<core::Variant> values(n);
    while (st.Step()) {
        for (std::size_t i = 0; i < n; ++i) values[i] = ReadColumnValue(st.Handle(), static_cast<int>(i), rows.Columns[i].Type);
        std::string key = keyCols.empty() ? std::string() : keyOf(values.data());
        auto it = keyCols.empty() ? old.end() : old.find(key);
        if (it == old.end() && !keyCols.empty()) {
            // A row deleted here and back after a rollback takes its old place (and bookmark) again.
            if (!goneRead) {
                for (std::size_t r = 0; r < before; ++r)
                    if (rows.IsDeleted(r)) gone.emplace(keyOf(rows.RowCells(r)), r);
                goneRead = true;
            }
            auto g = gone.find(key);
            if (g != gone.end()) {
                // The key moves from gone to old, because from here on its row counts as live.
                it = old.emplace(key, g->second).first;
                gone.erase(g);
            }
        }
        if (it == old.end()) {
            rows.AppendRow(values);
            seen.push_back(1);
            continue;
        }
        seen[it->second] = 1;
        if (rows.IsDeleted(it->second)) rows.Undelete(it->second);
        for (std::size_t i = 0; i < n; ++i)
            if (!(rows.Cell(it->second, i) == values[i])) rows.SetCell(it->second, i, values[i]);
    }
    // Whatever the query did not return has left the recordset. Marking keeps the slot, so the
    // indexes of the other rows do not shift.
    for (std::size_t r = 0; r < seen.size(); ++r)
        if (!seen[r] && !rows.IsDeleted(r)) rows.MarkDeleted(r);
    RebuildViews(rows);
}

// Must run after the rows themselves are final: each recordset builds its view from them and is
// then told to read everything again. Pending edits of all these recordsets are dropped.
void Recordset::RebuildViews(RowSet& rows) {
    ++rows.Generation;
    // Every recordset on these rows shows them again, staying on its row where it still exists.
    auto observers = rows.Observers;
    for (Recordset* rs : observers) {
        if (!rows.IsObserver(rs)) continue;  // left the rows while an earlier one was told
        // The row index must be taken before BuildView replaces the view, as the old position
        // means nothing in the new one.
        long keep = rs->HasRow() ? static_cast<long>(rs->CurrentRow()) : -1;
        rs->m_editMode = adEditNone;
        rs->m_pending.clear();
        rs->BuildView();
        long idx = keep >= 0 && !rows.IsDeleted(static_cast<std::size_t>(keep)) ? rs->ViewIndexOf(static_cast<std::size_t>(keep)) : -1;
        // A recordset whose row is gone or filtered out goes to the first row; in an empty view
        // position 0 equals the view's size and so means after the last row.
        rs->m_pos = idx >= 0 ? idx : 0;
        rs->Notify(RecordsetEvent::Kind::Reset);
    }
}

void Recordset::ResyncKeys(const std::vector<core::Variant>& keys) {
    RequireClient("ResyncKeys");
    if (m_editMode != adEditNone)
        throw core::Error(dataerr::NotAllowed,
                          "The recordset '" + m_source + "' cannot re-read rows while an edit is pending.", "data");
    m_core->RequireOpen();
    std::shared_ptr<RowSet> hold = m_rows;  // listeners told below may let go of this recordset's rows
    RowSet& rows = *hold;
    if (rows.Tables.size() != 1 || rows.Tables.front().KeyIndex < 0)
        throw core::Error(dataerr::NotSupported,
                          "Rows can be re-read by key only in a recordset on one table whose key is in the row.", "data");
    const RowSet::BaseTable& bt = rows.Tables.front();
    const std::size_t keyCol = static_cast<std::size_t>(bt.KeyIndex);
    std::string cols;
    // The SELECT below lists the fields in the order of rows.Columns, so values[i] belongs to
    // column i and values[keyCol] is the key. A computed field would have no column to ask for.
    for (const ColumnInfo& c : rows.Columns) {
        if (c.TableIndex != 0 || c.BaseColumn.empty())
            throw core::Error(dataerr::NotSupported,
                              "Rows can be re-read by key only in a recordset whose fields are all columns of its table.",
                              "data");
        cols += (cols.empty() ? "" : ", ") + QuoteIdentifier(c.BaseColumn);
    }
    // The live row holding a key, else a deleted one (it comes back in its old place), else none.
    auto rowOf = [&](const core::Variant& key) -> long {
        long deleted = -1;
        // Returns true only for a live match, which ends the search; the first deleted match is
        // remembered in case no live one follows. Keys are compared as numbers, so an integer 5
        // matches a floating 5.0.
        auto consider = [&](std::size_t r) {
            const core::Variant& cell = rows.Cell(r, keyCol);
            if (!cell.IsNumber() || core::CDbl(cell) != core::CDbl(key)) return false;
            if (!rows.IsDeleted(r)) return true;
            if (deleted < 0) deleted = static_cast<long>(r);
            return false;
        };
        // When Lookup gives no list, all rows are scanned instead.
        if (const std::vector<std::uint32_t>* hits = rows.Lookup(keyCol, key)) {
            for (std::uint32_t r : *hits)
                if (consider(r)) return static_cast<long>(r);
        } else {
            for (std::size_t r = 0; r < rows.RowCount(); ++r)
                if (consider(r))
                    return static_cast<long>(r);
        }
        return deleted >= 0 ? -(deleted + 2) : -1;
    };
    std::vector<core::Variant> distinct;
    {
        std::set<double> taken;
        // Keys that are not numbers are passed over and repeats are dropped, so 5, "x", 5.0, 8
        // leaves 5 and 8.
        for (const core::Variant& k : keys)
            if (k.IsNumber() && taken.insert(core::CDbl(k)).second) distinct.push_back(k);
    }
    // Bounds the number of parameters in one statement, which SQLite limits: 1200 keys are read as
    // 500, 500 and 200.
    constexpr std::size_t kChunk = 500;
    const std::size_t n = rows.ColumnCount();
    std::vector<core::Variant> values(n);
    bool changed = false;
    for (std::size_t from = 0; from < distinct.size(); from += kChunk) {
        const std::size_t count = std::min(kChunk, distinct.size() - from);
        std::string marks;
        for (std::size_t i = 0; i < count; ++i) marks += i ? ", ?" : "?";
        Statement st(*m_core, "SELECT " + cols + " FROM " + QuoteIdentifier(bt.Name) + " WHERE " +
                                  QuoteIdentifier(bt.KeyColumn) + " IN (" + marks + ")");
        for (std::size_t i = 0; i < count; ++i) st.Bind(static_cast<int>(i + 1), distinct[from + i]);
        std::set<double> found;
        while (st.Step()) {
            for (std::size_t i = 0; i < n; ++i) values[i] = ReadColumnValue(st.Handle(), static_cast<int>(i), rows.Columns[i].Type);
            found.insert(core::CDbl(values[keyCol]));
            const long at = rowOf(values[keyCol]);
            // Set for each row found, even if its cells turn out equal, so any hit leads to a
            // rebuild of the views.
            changed = true;
            if (at == -1) {
                rows.AppendRow(values);
                continue;
            }
            const std::size_t r = static_cast<std::size_t>(at >= 0 ? at : -at - 2);
            if (rows.IsDeleted(r)) rows.Undelete(r);
            for (std::size_t i = 0; i < n; ++i)
                if (!(rows.Cell(r, i) == values[i])) rows.SetCell(r, i, values[i]);
        }
        // Keys of this chunk that the table did not return. A negative answer means the row is
        // unknown here or already deleted, so there is nothing to remove.
        for (std::size_t i = 0; i < count; ++i) {
            const core::Variant& key = distinct[from + i];
            if (found.count(core::CDbl(key))) continue;
            const long at = rowOf(key);
            if (at < 0) continue;
            rows.MarkDeleted(static_cast<std::size_t>(at));
            rows.ReleaseDeleted(static_cast<std::size_t>(at), bt.KeyIndex);
            changed = true;
        }
    }
    // Once, after the last chunk, so that listeners get a single Reset and see the rows complete.
    if (changed) RebuildViews(rows);
}

// Brings the recordset back in line with the database. Recordsets that share rows are served
// together: the first one re-reads for all, and done makes the others return.
void Recordset::RereadAfterRollback(std::set<RowSet*>& done) {
    if (m_mode == Mode::Direct) {
        m_editMode = adEditNone;
        m_pending.clear();
        // A row that cannot be read again, such as one whose insert was rolled back, is no error
        // here: the cursor is put on a deleted row instead.
        if (m_direct->HasRow() && !core::Try([&] { m_direct->Reload(*this); })) m_direct->Position = DirectCursor::Where::OnDeleted;
        Notify(RecordsetEvent::Kind::Reset);
        return;
    }
    if (m_mode != Mode::Client || done.count(m_rows.get())) return;
    // Entered before the re-read, because listeners called during it may make this recordset let
    // go of m_rows.
    done.insert(m_rows.get());
    ResyncAll();
}

}  // namespace data
