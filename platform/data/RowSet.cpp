/*
 * Stores the rows of a client recordset in one flat cell array and answers equality look-ups
 * through hash indexes built per column on first use. Appending rows and changing cells keep the
 * existing indexes in step, while marking a row deleted only flags it, so an index may still list
 * it and users of Lookup must test IsDeleted. Generation rises on delete and undelete, which tells
 * a recordset that its view is out of date; appending does not raise it.
 */
#include "data/RowSet.h"

#include <algorithm>

#include "core/Convert.h"
#include "core/Text.h"
#include "data/Types.h"

namespace data {

const std::vector<std::uint32_t> RowSet::s_none;

std::size_t RowSet::AppendRow(std::vector<core::Variant> values) {
    std::size_t row = m_deleted.size();
    // Each row must take exactly Columns.size() cells, since Cell finds them by multiplication;
    // short rows are padded with empty values.
    values.resize(Columns.size());
    for (auto& v : values) m_cells.push_back(std::move(v));
    m_deleted.push_back(0);
    for (auto& [col, ix] : m_indexes) IndexAdd(ix, col, static_cast<std::uint32_t>(row), Cell(row, col));
    return row;
}

std::size_t RowSet::AppendRowFrom(std::vector<core::Variant>& values) {
    const std::size_t row = m_deleted.size();
    const std::size_t n = Columns.size();
    for (std::size_t c = 0; c < n; ++c) m_cells.push_back(c < values.size() ? std::move(values[c]) : core::Variant());
    m_deleted.push_back(0);
    for (auto& [col, ix] : m_indexes) IndexAdd(ix, col, static_cast<std::uint32_t>(row), Cell(row, col));
    return row;
}

void RowSet::SetCell(std::size_t row, std::size_t col, core::Variant value) {
    auto it = m_indexes.find(col);
    if (it != m_indexes.end()) {
        // The old entry can be found only through the old value, so the index is changed before
        // the cell is overwritten.
        IndexRemove(it->second, static_cast<std::uint32_t>(row), Cell(row, col));
        IndexAdd(it->second, col, static_cast<std::uint32_t>(row), value);
    }
    m_cells[row * Columns.size() + col] = std::move(value);
}

void RowSet::MarkDeleted(std::size_t row) {
    if (!m_deleted[row]) ++m_deletedCount;
    m_deleted[row] = 1;
    ++Generation;
}

void RowSet::Undelete(std::size_t row) {
    if (m_deleted[row]) --m_deletedCount;
    m_deleted[row] = 0;
    ++Generation;
}

void RowSet::ReleaseDeleted(std::size_t row, int keyIndex) {
    if (!m_deleted[row]) return;
    for (std::size_t c = 0; c < Columns.size(); ++c) {
        // A keyIndex of -1 matches no column, so then every cell is cleared.
        if (static_cast<int>(c) == keyIndex) continue;
        core::Variant& cell = m_cells[row * Columns.size() + c];
        if (cell.IsEmpty()) continue;
        auto it = m_indexes.find(c);
        if (it != m_indexes.end()) IndexRemove(it->second, static_cast<std::uint32_t>(row), cell);
        cell = core::Variant();
    }
}

int RowSet::TableIndex(const std::string& name) const {
    for (std::size_t i = 0; i < Tables.size(); ++i)
        if (NameEqual(Tables[i].Name, name)) return static_cast<int>(i);
    return -1;
}

bool RowSet::IsNumericType(long type) {
    return type == adInteger || type == adSmallInt || type == adDouble || type == adSingle || type == adBoolean;
}

void RowSet::IndexAdd(Index& ix, std::size_t col, std::uint32_t row, const core::Variant& v) {
    if (v.IsNull() || v.IsEmpty()) return;
    bool numericColumn = IsNumericType(Columns[col].Type);
    std::vector<std::uint32_t>* bucket = nullptr;
    if (numericColumn && v.IsNumber())
        bucket = &ix.numbers[core::CDbl(v)];
    else if (!numericColumn && v.IsString())
        bucket = &ix.texts[core::FoldCase(v.StringRef())];
    else {
        // A value of the wrong kind spoils the index until ClearIndexes drops it: Lookup then
        // returns nullptr and callers scan.
        ix.usable = false;
        return;
    }
    // Rows stay ascending: adding 5 to {2, 9} gives {2, 5, 9}.
    bucket->insert(std::lower_bound(bucket->begin(), bucket->end(), row), row);
}

void RowSet::IndexRemove(Index& ix, std::uint32_t row, const core::Variant& v) {
    std::vector<std::uint32_t>* bucket = nullptr;
    if (v.IsNumber()) {
        auto it = ix.numbers.find(core::CDbl(v));
        if (it != ix.numbers.end()) bucket = &it->second;
    } else if (v.IsString()) {
        auto it = ix.texts.find(core::FoldCase(v.StringRef()));
        if (it != ix.texts.end()) bucket = &it->second;
    }
    if (!bucket) return;
    auto pos = std::lower_bound(bucket->begin(), bucket->end(), row);
    if (pos != bucket->end() && *pos == row) bucket->erase(pos);
}

RowSet::Index& RowSet::BuildIndex(std::size_t col) {
    Index& ix = m_indexes[col];
    for (std::size_t r = 0; r < RowCount() && ix.usable; ++r) IndexAdd(ix, col, static_cast<std::uint32_t>(r), Cell(r, col));
    return ix;
}

const std::vector<std::uint32_t>* RowSet::Lookup(std::size_t col, const core::Variant& key) {
    bool numericColumn = IsNumericType(Columns[col].Type);
    // Key and column must be of the same kind: a text key on an adInteger column gives nullptr, so
    // the caller compares row by row.
    if (numericColumn != key.IsNumber() || (!numericColumn && !key.IsString())) return nullptr;
    auto it = m_indexes.find(col);
    Index& ix = it != m_indexes.end() ? it->second : BuildIndex(col);
    if (!ix.usable) return nullptr;
    if (numericColumn) {
        auto b = ix.numbers.find(core::CDbl(key));
        // s_none says that no row matches; nullptr would say that the index cannot tell.
        return b == ix.numbers.end() ? &s_none : &b->second;
    }
    auto b = ix.texts.find(core::FoldCase(key.StringRef()));
    return b == ix.texts.end() ? &s_none : &b->second;
}

}  // namespace data
