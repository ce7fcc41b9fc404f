#pragma once
#include <memory>
#include <vector>

#include "core/Object.h"
#include "grid/Column.h"
#include "grid/ColumnKey.h"

namespace grid {

class Split;

// The columns as one split shows them, in column-index order (0-based). Adding or removing a
// column here adds or removes it in the whole grid, in every split.
class ColumnList : public core::Object {
public:
    explicit ColumnList(Split& split) : m_split(&split) {}
    std::string TypeName() const override { return "Columns"; }
    core::Variant GetMember(std::string_view name, const std::vector<core::Variant>& args) override;
    core::Variant CallMember(std::string_view name, std::vector<core::Variant>& args) override;

    int Count() const { return static_cast<int>(m_items.size()); }
    // An index (error 9 outside), or a name: the first column whose DataField, else whose Caption,
    // equals it ignoring case (error 9 when none does).
    Column& Item(const ColumnKey& key) const;
    Column& operator()(const ColumnKey& key) const { return Item(key); }
    const ColumnPtr& ItemPtr(const ColumnKey& key) const;
    int IndexOf(const ColumnKey& key) const;
    // A new column at index (0..Count); hidden in every split.
    Column& Add(int index);
    void Remove(const ColumnKey& key);

    // ---- bookkeeping of the grid
    void Insert(int index, ColumnPtr column) { m_items.insert(m_items.begin() + index, std::move(column)); }
    ColumnPtr Take(int index);
    const std::vector<ColumnPtr>& Items() const { return m_items; }

private:
    Split* m_split;
    std::vector<ColumnPtr> m_items;
};

}  // namespace grid
