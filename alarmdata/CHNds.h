#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Variant.h"

namespace pnalarm {

class CHNd;

// An ordered collection of hierarchy entries. Positions are 1-based; an entry added by
// AddCollection can also be reached by the decimal text of its ID. A returned entry stays valid
// until it is removed from the collection.
class CHNds {
public:
    CHNds();
    ~CHNds();
    CHNds(const CHNds&) = delete;
    CHNds& operator=(const CHNds&) = delete;

    // Appends an entry with an empty ndsToAdd (without a key).
    CHNd& Add(std::string_view Name, std::int32_t ID, long NodeType, bool IsIn, std::int32_t NdDBIdent = 0);
    // Removes the entry at a 1-based position (a number) or under a key (a text); error 5 when
    // there is none.
    void Delete(const core::Variant& Index);
    // The entry at a 1-based position or under a key; error 5 when there is none.
    CHNd& Item(const core::Variant& Index) const;
    long Count() const { return static_cast<long>(m_items.size()); }
    // An entry holding only ID, stored under the key of its decimal text; error 457 when the key is taken.
    CHNd& AddCollection(std::int32_t ID);
    // Empties every level, first entry first.
    void Clear();

    // Iteration in insertion order (the collection's enumerator).
    class iterator {
    public:
        explicit iterator(std::vector<std::shared_ptr<CHNd>>::const_iterator it) : m_it(it) {}
        CHNd& operator*() const { return **m_it; }
        CHNd* operator->() const { return m_it->get(); }
        iterator& operator++() {
            ++m_it;
            return *this;
        }
        bool operator==(const iterator& o) const { return m_it == o.m_it; }
        bool operator!=(const iterator& o) const { return m_it != o.m_it; }

    private:
        std::vector<std::shared_ptr<CHNd>>::const_iterator m_it;
    };
    iterator begin() const { return iterator(m_items.begin()); }
    iterator end() const { return iterator(m_items.end()); }

private:
    std::size_t PositionOf(const core::Variant& Index) const;

    std::vector<std::shared_ptr<CHNd>> m_items;
    std::vector<std::string> m_keys;  // one per entry, empty for entries added without a key
};

}  // namespace pnalarm
