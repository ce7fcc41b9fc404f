#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "core/Variant.h"

namespace data {

class Recordset;

// One field of the current row of a recordset (a handle: it reads and writes through the recordset).
class Field {
public:
    Field(Recordset& rs, std::size_t index) : m_rs(&rs), m_index(index) {}

    const std::string& Name() const;
    core::Variant Value() const;
    void SetValue(const core::Variant& value);  // starts a pending edit
    core::Variant OriginalValue() const;        // as read, before the pending edit
    core::Variant UnderlyingValue() const;      // as stored, ignoring the pending edit
    long Type() const;
    long DefinedSize() const;
    std::size_t Index() const { return m_index; }

private:
    Recordset* m_rs;
    std::size_t m_index;
};

// The fields of a recordset, 0-based, by index or by name ignoring case.
class Fields {
public:
    explicit Fields(Recordset& rs) : m_rs(&rs) {}
    long Count() const;
    Field Item(long index) const;
    Field Item(std::string_view name) const;
    Field operator()(long index) const { return Item(index); }
    Field operator()(std::string_view name) const { return Item(name); }

private:
    Recordset* m_rs;
};

}  // namespace data
