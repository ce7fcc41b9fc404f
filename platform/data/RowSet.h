#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Variant.h"
#include "data/ColumnInfo.h"

namespace data {

struct ConnectionCore;
class Recordset;

// The rows a client recordset read, shared by its clones. Rows are only ever appended, so a row's
// position is its identity (its bookmark is position + 1) until the next Requery makes a new RowSet.
class RowSet {
public:
    struct BaseTable {
        std::string Name;
        std::string KeyColumn;  // the table's integer key, "" when the rows carry none
        int KeyIndex = -1;      // the recordset column holding it, -1 when absent (then read-only)
    };

    std::shared_ptr<ConnectionCore> Core;
    std::string Sql;                    // the query that read the rows
    std::vector<core::Variant> Params;  // its parameter values
    std::vector<ColumnInfo> Columns;
    std::vector<BaseTable> Tables;
    std::uint64_t Generation = 0;       // bumps whenever rows disappear or change place
    std::vector<Recordset*> Observers;  // recordsets that show these rows
    bool IsObserver(const Recordset* rs) const {
        for (const Recordset* o : Observers)
            if (o == rs) return true;
        return false;
    }

    // The statement text for a new row with these fields set, made once per kind of row.
    struct InsertPlan {
        std::string Sql;
        std::string ReadSql;                // reads the fields not given back by rowid, "" when none
        std::vector<std::size_t> ReadBack;  // the columns ReadSql fills, in its order
    };
    std::unordered_map<std::string, InsertPlan> InsertPlans;

    std::size_t ColumnCount() const { return Columns.size(); }
    std::size_t RowCount() const { return m_deleted.size(); }
    bool IsDeleted(std::size_t row) const { return m_deleted[row] != 0; }
    std::size_t LiveRowCount() const { return m_deleted.size() - m_deletedCount; }
    const core::Variant& Cell(std::size_t row, std::size_t col) const { return m_cells[row * Columns.size() + col]; }
    const core::Variant* RowCells(std::size_t row) const { return &m_cells[row * Columns.size()]; }

    std::size_t AppendRow(std::vector<core::Variant> values);
    // The values taken from the vector (it is left with as many empty values), without a copy.
    std::size_t AppendRowFrom(std::vector<core::Variant>& values);
    void SetCell(std::size_t row, std::size_t col, core::Variant value);
    void MarkDeleted(std::size_t row);
    void Undelete(std::size_t row);
    // A row gone for good (deleted in the database and committed): its values other than the key
    // are let go, so that rows deleted over a long session cost no more than their place.
    void ReleaseDeleted(std::size_t row, int keyIndex);
    void Reserve(std::size_t rows) { m_cells.reserve(rows * Columns.size()); m_deleted.reserve(rows); }
    void ClearIndexes() { m_indexes.clear(); }

    // Rows (ascending positions, deleted ones included) whose column equals key as a criteria "="
    // compares; nullptr when the column's kind does not allow an indexed look-up for this key.
    const std::vector<std::uint32_t>* Lookup(std::size_t col, const core::Variant& key);

    // The table's position in Tables, -1 when the rows do not come from it.
    int TableIndex(const std::string& name) const;

private:
    struct Index {
        std::unordered_map<double, std::vector<std::uint32_t>> numbers;
        std::unordered_map<std::string, std::vector<std::uint32_t>> texts;
        bool usable = true;  // false when the column mixes kinds a hash cannot compare
    };
    static bool IsNumericType(long type);
    void IndexAdd(Index& ix, std::size_t col, std::uint32_t row, const core::Variant& v);
    void IndexRemove(Index& ix, std::uint32_t row, const core::Variant& v);
    Index& BuildIndex(std::size_t col);

    std::vector<core::Variant> m_cells;  // row-major
    std::vector<std::uint8_t> m_deleted;
    std::size_t m_deletedCount = 0;
    std::unordered_map<std::size_t, Index> m_indexes;
    static const std::vector<std::uint32_t> s_none;
};

}  // namespace data
