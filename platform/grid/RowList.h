#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/Variant.h"

namespace grid {

// The grid's rows in order, by bookmark. Finding a row is a map look-up for Long bookmarks (a
// recordset's) and a scan for any other kind, with the same matches as comparing the bookmarks
// one by one: the first row whose bookmark is equal, type and value.
class RowList {
public:
    const std::vector<core::Variant>& Items() const { return m_items; }
    std::size_t Size() const { return m_items.size(); }
    bool Empty() const { return m_items.empty(); }
    const core::Variant& operator[](std::size_t i) const { return m_items[i]; }

    void Clear();
    void Add(const core::Variant& bookmark);
    long Find(const core::Variant& bookmark) const;  // -1 when no row has it

private:
    std::vector<core::Variant> m_items;
    std::unordered_map<std::int32_t, long> m_longRows;  // the first row of each Long bookmark
    std::size_t m_others = 0;                           // rows whose bookmark is no Long
};

}  // namespace grid
