#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Text.h"
#include "core/Variant.h"

namespace pnalarm {

struct CInitItem;

// Ordered collection of settings nodes keyed by Name (keys ignore case); enumerates in insertion order.
class CInitItems {
public:
    CInitItems();
    ~CInitItems();
    CInitItems(const CInitItems&) = delete;
    CInitItems& operator=(const CInitItems&) = delete;

    // A new item with that name, or the present one with only its val replaced (its children stay).
    CInitItem& Add(std::string_view Name, const core::Variant& Value = {}, std::int16_t itp = 0);
    // Index: a key, or a 1-based position. Raises core::Error (5) when there is no such item.
    void Delete(const core::Variant& Index);
    // The item, or nullptr when the index is missing.
    CInitItem* Item(const core::Variant& Index) const;
    CInitItem* ItemByKey(std::string_view key) const;  // Item with a key
    long Count() const { return static_cast<long>(m_items.size()); }
    void Clear();

    using const_iterator = std::vector<std::unique_ptr<CInitItem>>::const_iterator;
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }

private:
    // The 0-based position of Index, or -1.
    long Position(const core::Variant& Index) const;

    std::vector<std::unique_ptr<CInitItem>> m_items;
    std::unordered_map<std::string, CInitItem*, core::TextHash, core::TextEq> m_byName;
};

}  // namespace pnalarm
