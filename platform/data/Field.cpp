/*
 * Forwards each call to the recordset, with the stored column index where one field is meant; no
 * value is cached, so a Field follows the current row and must not outlive its recordset.
 */
#include "data/Field.h"

#include "core/Error.h"
#include "data/Recordset.h"

namespace data {

const std::string& Field::Name() const { return m_rs->Column(m_index).Name; }
core::Variant Field::Value() const { return m_rs->FieldValue(m_index); }
void Field::SetValue(const core::Variant& value) { m_rs->SetFieldValue(m_index, value); }
core::Variant Field::OriginalValue() const { return m_rs->FieldOriginal(m_index); }
core::Variant Field::UnderlyingValue() const { return m_rs->FieldUnderlying(m_index); }
long Field::Type() const { return m_rs->Column(m_index).Type; }
long Field::DefinedSize() const { return m_rs->Column(m_index).DefinedSize; }

long Fields::Count() const { return m_rs->FieldCount(); }
Field Fields::Item(long index) const { return m_rs->Fields(index); }
Field Fields::Item(std::string_view name) const { return m_rs->Fields(name); }

}  // namespace data
