#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Object.h"
#include "core/Variant.h"
#include "grid/Constants.h"

namespace grid {

// One entry of a column's value list: the stored value and the text shown for it.
struct ValueItem {
    core::Variant Value;
    core::Variant DisplayValue;
};

// A column's value list. With Translate a cell shows the DisplayValue of the item whose Value it
// holds, and an entry is stored as the Value of the item it names; Validate limits entries to the
// list. CycleOnClick steps a cell to the next item on a click.
class ValueItems : public core::Object {
public:
    std::string TypeName() const override { return "ValueItems"; }
    core::Variant GetMember(std::string_view name, const std::vector<core::Variant>& args) override;
    void SetMember(std::string_view name, const std::vector<core::Variant>& args, const core::Variant& value) override;
    core::Variant CallMember(std::string_view name, std::vector<core::Variant>& args) override;

    int Presentation() const { return m_presentation; }
    void SetPresentation(int v);  // 0..4, error 380 otherwise
    bool Translate() const { return m_translate; }
    void SetTranslate(bool v) { m_translate = v; }
    bool Validate() const { return m_validate; }
    void SetValidate(bool v) { m_validate = v; }
    bool CycleOnClick() const { return m_cycleOnClick; }
    void SetCycleOnClick(bool v) { m_cycleOnClick = v; }
    // 0-based index of the item that a translated cell shows for a value the list does not hold;
    // -1 for none.
    int DefaultItem() const { return m_defaultItem; }
    void SetDefaultItem(int v);

    int Count() const { return static_cast<int>(m_items.size()); }
    void Clear();
    void Add(const core::Variant& value, const core::Variant& displayValue);
    const ValueItem& Item(int index) const;  // 0-based; error 9 outside
    void Remove(int index);

    // The item holding value (numbers numerically, texts exactly), -1 when none.
    int FindValue(const core::Variant& value) const;
    // The item shown as text (ignoring case), -1 when none.
    int FindDisplay(const std::string& text) const;

private:
    int m_presentation = presNormal;
    bool m_translate = false;
    bool m_validate = false;
    bool m_cycleOnClick = false;
    int m_defaultItem = -1;
    std::vector<ValueItem> m_items;
};

using ValueItemsPtr = std::shared_ptr<ValueItems>;

}  // namespace grid
