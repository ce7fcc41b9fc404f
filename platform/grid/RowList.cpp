/*
 * Keeps the bookmarks in row order, beside a map for the Long ones and a count of the others. Add
 * and Clear change all three together, which lets Find skip the scan.
 */
#include "grid/RowList.h"

#include "core/Convert.h"

namespace grid {

void RowList::Clear() {
    m_items.clear();
    m_longRows.clear();
    m_others = 0;
}

void RowList::Add(const core::Variant& bookmark) {
    const long row = static_cast<long>(m_items.size());
    m_items.push_back(bookmark);
    // emplace leaves an existing key alone: if rows 2 and 5 both have bookmark 7, the map keeps
    // row 2.
    if (bookmark.Type() == core::VarType::Long)
        m_longRows.emplace(static_cast<std::int32_t>(core::CLng(bookmark)), row);
    else
        ++m_others;
}

long RowList::Find(const core::Variant& bookmark) const {
    if (bookmark.Type() == core::VarType::Long) {
        auto it = m_longRows.find(static_cast<std::int32_t>(core::CLng(bookmark)));
        return it == m_longRows.end() ? -1 : it->second;
    }
    if (m_others == 0) return -1;  // a bookmark of another kind equals no Long
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i] == bookmark) return static_cast<long>(i);
    return -1;
}

}  // namespace grid
