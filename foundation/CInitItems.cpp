/*
 * Keeps settings nodes in two structures that must change together: a vector that owns them and
 * fixes their order, and a map from name to a plain pointer at the same node. Add fills both,
 * Delete empties both, and Clear is a repeated Delete of the first item. Names are looked up in
 * the map, numbers in the vector.
 */
#include "foundation/CInitItems.h"

#include <cmath>

#include "core/Convert.h"
#include "core/Error.h"
#include "foundation/CInitItem.h"

namespace pnalarm {

// Defined here because the owning pointers need the complete CInitItem, which the header only
// declares.
CInitItems::CInitItems() = default;
CInitItems::~CInitItems() = default;

CInitItem& CInitItems::Add(std::string_view Name, const core::Variant& Value, std::int16_t itp) {
    auto found = m_byName.find(Name);
    if (found != m_byName.end()) {
        found->second->val = Value;
        return *found->second;
    }
    auto item = std::make_unique<CInitItem>();
    item->Name = std::string(Name);
    item->val = Value;
    item->itp = itp;
    CInitItem& ref = *item;
    // Each node has its own heap block, so the map's pointers stay valid when the vector grows.
    m_items.push_back(std::move(item));
    m_byName.emplace(ref.Name, &ref);
    return ref;
}

long CInitItems::Position(const core::Variant& Index) const {
    if (Index.IsString()) {
        auto found = m_byName.find(Index.StringRef());
        if (found == m_byName.end()) return -1;
        for (std::size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].get() == found->second) return static_cast<long>(i);
        return -1;
    }
    if (!Index.IsNumber()) return -1;
    long pos = core::CLng(Index);
    // With three items, 3 gives 2, while 0 and 4 give -1.
    return (pos >= 1 && pos <= Count()) ? pos - 1 : -1;
}

void CInitItems::Delete(const core::Variant& Index) {
    long pos = Position(Index);
    if (pos < 0)
        throw core::Error(core::err::InvalidProcedureCall,
                          "Invalid procedure call or argument: no settings item " + Index.Debug());
    CInitItem& item = *m_items[static_cast<std::size_t>(pos)];
    item.itms.Clear();
    // The map entry goes first, since item and its Name die with the vector's element.
    m_byName.erase(item.Name);
    m_items.erase(m_items.begin() + pos);
}

CInitItem* CInitItems::Item(const core::Variant& Index) const {
    if (Index.IsString()) return ItemByKey(Index.StringRef());
    // The number conversion can raise an error; here that counts as a missing item.
    long pos = -1;
    if (!core::Try([&] { pos = Position(Index); })) return nullptr;
    return pos < 0 ? nullptr : m_items[static_cast<std::size_t>(pos)].get();
}

CInitItem* CInitItems::ItemByKey(std::string_view key) const {
    auto found = m_byName.find(key);
    return found == m_byName.end() ? nullptr : found->second;
}

void CInitItems::Clear() {
    while (!m_items.empty()) Delete(core::Variant(1));
}

}  // namespace pnalarm
