#include "grid/BookmarkList.h"

#include <algorithm>
#include <string>

#include "core/Error.h"

namespace grid {

const core::Variant& BookmarkList::Item(int index) const {
    if (index < 0 || index >= Count())
        throw core::Error(core::err::SubscriptOutOfRange, "Subscript out of range: selected row " + std::to_string(index) +
                                                              " of " + std::to_string(Count()));
    return m_items[static_cast<std::size_t>(index)];
}

int BookmarkList::IndexOf(const core::Variant& bookmark) const {
    for (int i = 0; i < Count(); ++i)
        if (m_items[static_cast<std::size_t>(i)] == bookmark) return i;
    return -1;
}

bool BookmarkList::Contains(const core::Variant& bookmark) const {
    return m_keys.count(bookmark.Debug()) != 0 && IndexOf(bookmark) >= 0;
}

void BookmarkList::Add(const core::Variant& bookmark) {
    if (bookmark.IsNull() || bookmark.IsEmpty())
        throw core::Error(core::err::InvalidProcedureCall, "Invalid procedure call: a selected row needs a bookmark");
    if (Contains(bookmark)) return;
    m_items.push_back(bookmark);
    m_keys.insert(bookmark.Debug());
    Changed();
}

void BookmarkList::Remove(int index) {
    Item(index);
    m_keys.erase(m_keys.find(m_items[static_cast<std::size_t>(index)].Debug()));
    m_items.erase(m_items.begin() + index);
    Changed();
}

void BookmarkList::Clear() {
    if (m_items.empty()) return;
    m_items.clear();
    m_keys.clear();
    Changed();
}

void BookmarkList::Toggle(const core::Variant& bookmark) {
    int i = IndexOf(bookmark);
    if (i >= 0)
        Remove(i);
    else
        Add(bookmark);
}

void BookmarkList::RemoveIf(const std::function<bool(const core::Variant&)>& drop) {
    auto before = m_items.size();
    std::erase_if(m_items, drop);
    if (m_items.size() == before) return;
    m_keys.clear();
    for (const core::Variant& b : m_items) m_keys.insert(b.Debug());
    Changed();
}

}  // namespace grid
