/*
 * Keeps an ordered list of entries that are found by position or, where they were added with a
 * key, by that key. Entries and keys lie in two parallel vectors, and each method that adds or
 * removes changes both, so that one index means the same entry in either. An entry holds a
 * collection of its own children, which makes the whole a tree that Clear empties recursively.
 */
#include "alarmdata/CHNds.h"

#include <limits>

#include "alarmdata/CHNd.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"

namespace pnalarm {

CHNds::CHNds() = default;
CHNds::~CHNds() = default;

CHNd& CHNds::Add(std::string_view Name, std::int32_t ID, long NodeType, bool IsIn, std::int32_t NdDBIdent) {
    auto nd = std::make_shared<CHNd>();
    nd->Name = std::string(Name);
    nd->ID = ID;
    // Stored as an Integer.
    if (NodeType < std::numeric_limits<std::int16_t>::min() || NodeType > std::numeric_limits<std::int16_t>::max())
        throw core::Error(core::err::Overflow, "Overflow: the node type " + std::to_string(NodeType) + " is no Integer");
    nd->NodeType = static_cast<std::int16_t>(NodeType);
    nd->IsIn = IsIn;
    nd->NodeDBIdent = NdDBIdent;
    // The reference is taken before nd is moved away. It refers to the heap object, so growth of
    // the vector does not affect it.
    CHNd& entry = *nd;
    m_items.push_back(std::move(nd));
    // The empty key keeps both vectors at the same length; the key searches pass over it.
    m_keys.emplace_back();
    return entry;
}

CHNd& CHNds::AddCollection(std::int32_t ID) {
    const std::string key = std::to_string(ID);
    for (const std::string& k : m_keys)
        if (!k.empty() && core::TextEqual(k, key))
            throw core::Error(457, "This key is already associated with an element of this collection: " + key);
    auto nd = std::make_shared<CHNd>();
    nd->ID = ID;
    m_items.push_back(nd);
    m_keys.push_back(key);
    return *nd;
}

// The kind of value decides: the text "12" looks for the key of ID 12, while the number 12 means
// the twelfth entry and gives index 11.
std::size_t CHNds::PositionOf(const core::Variant& Index) const {
    if (Index.IsString()) {
        for (std::size_t i = 0; i < m_keys.size(); ++i)
            if (!m_keys[i].empty() && core::TextEqual(m_keys[i], Index.StringRef())) return i;
        throw core::Error(core::err::InvalidProcedureCall, "The collection holds no entry under the key '" +
                                                               Index.StringRef() + "'");
    }
    const long position = core::CLng(Index);
    if (position < 1 || position > Count())
        throw core::Error(core::err::InvalidProcedureCall,
                          "The collection holds no entry at position " + std::to_string(position));
    return static_cast<std::size_t>(position - 1);
}

void CHNds::Delete(const core::Variant& Index) {
    const std::size_t i = PositionOf(Index);
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
    m_keys.erase(m_keys.begin() + static_cast<std::ptrdiff_t>(i));
}

CHNd& CHNds::Item(const core::Variant& Index) const { return *m_items[PositionOf(Index)]; }

void CHNds::Clear() {
    // First entry first, each emptied before it goes; dropped together at the end.
    for (const auto& nd : m_items) nd->ndsToAdd.Clear();
    m_items.clear();
    m_keys.clear();
}

}  // namespace pnalarm
