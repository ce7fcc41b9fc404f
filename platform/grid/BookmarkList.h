#pragma once
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/Variant.h"

namespace grid {

// The selected rows of a grid (SelBookmarks), in the order they were selected, 0-based.
class BookmarkList {
public:
    explicit BookmarkList(std::function<void()> changed = {}) : m_changed(std::move(changed)) {}

    int Count() const { return static_cast<int>(m_items.size()); }
    const core::Variant& Item(int index) const;  // error 9 outside
    const core::Variant& operator()(int index) const { return Item(index); }
    // Adding a bookmark that is already selected does nothing.
    void Add(const core::Variant& bookmark);
    void Remove(int index);
    void Clear();
    // A bookmark not selected is told apart at once, so that selecting n rows costs n steps.
    bool Contains(const core::Variant& bookmark) const;
    int IndexOf(const core::Variant& bookmark) const;
    // Adds a missing bookmark, removes a present one.
    void Toggle(const core::Variant& bookmark);
    const std::vector<core::Variant>& Items() const { return m_items; }
    // Keeps only the bookmarks that keep returns true for.
    void RemoveIf(const std::function<bool(const core::Variant&)>& drop);

private:
    void Changed() {
        if (m_changed) m_changed();
    }
    std::vector<core::Variant> m_items;
    // The Debug() texts of m_items: bookmarks of equal text may still differ (a byte array shows
    // only its size), so a hit is confirmed by comparing.
    std::unordered_multiset<std::string> m_keys;
    std::function<void()> m_changed;
};

}  // namespace grid
