#pragma once
// What copy, paste and delete share: statements over the IDs of the rows they touch, so that each
// costs what it touches and never reads a whole table.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Variant.h"

namespace data {
class Connection;
class Recordset;
}  // namespace data

namespace pnalarm::hierarchy {

// How many IDs one "IN (...)" list holds.
inline constexpr std::size_t kChunk = 400;

// "?, ?, ..., ?" with n marks.
std::string Marks(std::size_t n);

// Runs fn(ids, marks) for consecutive slices of ids of at most kChunk entries.
void ForEachChunk(const std::vector<std::int32_t>& ids,
                  const std::function<void(const std::vector<core::Variant>& slice, const std::string& marks)>& fn);

// Runs a statement without result rows; gives the number of rows it changed.
long Run(data::Connection& cnn, std::string_view sql, const std::vector<core::Variant>& params);
// Runs a query; the rows come as an open, read-only recordset.
std::shared_ptr<data::Recordset> Read(data::Connection& cnn, std::string_view sql,
                                      const std::vector<core::Variant>& params = {});

// The table's columns in their order, as a query of all its columns names them.
std::vector<std::string> TableColumns(data::Connection& cnn, const std::string& table);
// The columns of the list that are none of the names given (compared ignoring case), each quoted
// and preceded by ", ".
std::string ColumnList(const std::vector<std::string>& columns, std::initializer_list<std::string_view> except);

// The subtree below group id: a recordset with ID, ParentID and Name of every group whose parent
// lies in the subtree (id itself included as a parent, never entered twice on a cycle), and one
// with ID and ParentID of every message of those groups and of id; both in the tables' order.
struct SubtreeRows {
    std::shared_ptr<data::Recordset> groups;
    std::shared_ptr<data::Recordset> messages;
};
SubtreeRows ReadSubtree(data::Connection& cnn, std::int32_t id);

// Closes rs when it is open (its rows are not read again first).
void CloseIfOpen(data::Recordset& rs);

}  // namespace pnalarm::hierarchy
