/*
 * Builds and runs the SQL that works on sets of row IDs. Long ID lists are cut into slices with a
 * matching list of placeholders, column lists are put together from the table itself, and a
 * recursive query collects a subtree. Values go to SQLite as bound parameters, while table and
 * column names enter the text through QuoteIdentifier. Nothing here begins a transaction or keeps
 * state between calls, so a caller that needs several slices to succeed together must wrap them
 * itself.
 */
#include "alarmdata/MPNAlarmHirarchFuncRows.h"

#include "core/Text.h"
#include "data/Connection.h"
#include "data/ConnectionCore.h"
#include "data/Recordset.h"
#include "data/Types.h"

namespace pnalarm::hierarchy {

std::string Marks(std::size_t n) {
    std::string s;
    // Three characters per mark cover "?, "; n = 3 gives "?, ?, ?", 7 of the 9 reserved. n = 0
    // gives an empty string.
    s.reserve(n * 3);
    for (std::size_t i = 0; i < n; ++i) s += i ? ", ?" : "?";
    return s;
}

void ForEachChunk(const std::vector<std::int32_t>& ids,
                  const std::function<void(const std::vector<core::Variant>& slice, const std::string& marks)>& fn) {
    // One vector serves all slices and is refilled for each, so fn must not keep a reference to
    // it. 900 IDs give slices of 400, 400 and 100; an empty list never calls fn.
    std::vector<core::Variant> slice;
    for (std::size_t from = 0; from < ids.size(); from += kChunk) {
        const std::size_t n = std::min(kChunk, ids.size() - from);
        slice.clear();
        for (std::size_t i = 0; i < n; ++i) slice.emplace_back(ids[from + i]);
        fn(slice, Marks(n));
    }
}

long Run(data::Connection& cnn, std::string_view sql, const std::vector<core::Variant>& params) {
    long changed = 0;
    cnn.Execute(sql, params, &changed);
    return changed;
}

std::shared_ptr<data::Recordset> Read(data::Connection& cnn, std::string_view sql,
                                      const std::vector<core::Variant>& params) {
    return cnn.Execute(sql, params);
}

std::vector<std::string> TableColumns(data::Connection& cnn, const std::string& table) {
    // WHERE 0 matches no row, yet the result still describes each column.
    auto rs = cnn.Execute("SELECT * FROM " + data::QuoteIdentifier(table) + " WHERE 0");
    std::vector<std::string> out;
    for (long i = 0; i < rs->FieldCount(); ++i) out.push_back(rs->Fields(i).Name());
    rs->Close();
    return out;
}

std::string ColumnList(const std::vector<std::string>& columns, std::initializer_list<std::string_view> except) {
    std::string list;
    for (const std::string& c : columns) {
        bool skip = false;
        for (std::string_view e : except) skip = skip || core::TextEqual(c, e);
        if (skip) continue;
        // The comma comes first, so the list can only follow something already in the statement,
        // and it is empty when each column is excepted.
        list += ", " + data::QuoteIdentifier(c);
    }
    return list;
}

SubtreeRows ReadSubtree(data::Connection& cnn, std::int32_t id) {
    // UNION, not UNION ALL: a group met a second time on a cycle adds nothing.
    const std::string sub =
        "WITH RECURSIVE sub(ID) AS (SELECT ? UNION SELECT g.ID FROM TalaGroups g JOIN sub ON g.ParentID = sub.ID) ";
    // The recursion starts from the bound id, not from a row, so id 0 works without a group of
    // that ID. The row of id itself is returned only when its own parent lies in the subtree.
    SubtreeRows rows;
    rows.groups = cnn.Execute(
        sub + "SELECT ID, ParentID, Name FROM TalaGroups WHERE ParentID IN (SELECT ID FROM sub) ORDER BY rowid",
        {core::Variant(id)});
    rows.messages = cnn.Execute(
        sub + "SELECT ID, ParentID FROM TalaMessages WHERE ParentID IN (SELECT ID FROM sub) ORDER BY rowid",
        {core::Variant(id)});
    return rows;
}

void CloseIfOpen(data::Recordset& rs) {
    if (rs.State() == data::adStateOpen) rs.Close();
}

}  // namespace pnalarm::hierarchy
