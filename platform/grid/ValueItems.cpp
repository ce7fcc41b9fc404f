/*
 * Keeps an ordered list of value and display pairs and searches it both ways: FindValue from a
 * stored value, FindDisplay from a text. Both scan from the start, so the first of several equal
 * items wins. The presentation, default item and flags are only stored here, for the code that
 * draws and edits cells. The member table at the end offers the same operations by name.
 */
#include "grid/ValueItems.h"

#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"
#include "forms/Members.h"

namespace grid {

void ValueItems::SetPresentation(int v) {
    if (v < presNormal || v > presCheckBox)
        throw core::Error(380, "Invalid property value: Presentation " + std::to_string(v) + " (0 to 4)");
    m_presentation = v;
}

void ValueItems::SetDefaultItem(int v) {
    // Only the lower bound is checked, so the default can be set before the items are added;
    // whoever reads it has to compare it with Count.
    if (v < -1) throw core::Error(380, "Invalid property value: DefaultItem " + std::to_string(v));
    m_defaultItem = v;
}

void ValueItems::Clear() {
    m_items.clear();
    // The default item goes with the items it pointed into; Presentation and the flags stay as
    // they are.
    m_defaultItem = -1;
}

void ValueItems::Add(const core::Variant& value, const core::Variant& displayValue) {
    m_items.push_back({value, displayValue});
}

const ValueItem& ValueItems::Item(int index) const {
    if (index < 0 || index >= Count())
        throw core::Error(core::err::SubscriptOutOfRange,
                          "Subscript out of range: value item " + std::to_string(index) + " of " + std::to_string(Count()));
    return m_items[static_cast<std::size_t>(index)];
}

void ValueItems::Remove(int index) {
    // Called only for its range check, since erasing outside the vector would be undefined
    // behaviour.
    Item(index);
    m_items.erase(m_items.begin() + index);
}

int ValueItems::FindValue(const core::Variant& value) const {
    // Null and Empty match nothing, not even an item that holds the same; the loop skips such
    // items too.
    if (value.IsNull() || value.IsEmpty()) return -1;
    for (int i = 0; i < Count(); ++i) {
        const core::Variant& v = m_items[static_cast<std::size_t>(i)].Value;
        if (v.IsNull() || v.IsEmpty()) continue;
        bool isNull = false;
        bool bothNumbers = v.IsNumber() && value.IsNumber();
        bool bothTexts = v.IsString() && value.IsString();
        if (!bothNumbers && !bothTexts) {
            // A number typed as text matches a numeric item.
            if (!core::IsNumeric(v) || !core::IsNumeric(value)) continue;
            if (core::CDbl(v) == core::CDbl(value)) return i;
            continue;
        }
        // A comparison that yields Null counts as no match, whatever number it returns.
        if (core::Compare(v, value, false, &isNull) == 0 && !isNull) return i;
    }
    return -1;
}

int ValueItems::FindDisplay(const std::string& text) const {
    for (int i = 0; i < Count(); ++i) {
        const core::Variant& d = m_items[static_cast<std::size_t>(i)].DisplayValue;
        // Such display values are passed over before CStr is called on them, so an item with an
        // Empty display value is not found by an empty text either.
        if (d.IsNull() || d.IsEmpty() || d.IsObject() || d.IsArray()) continue;
        if (core::TextEqual(core::CStr(d), text)) return i;
    }
    return -1;
}

namespace {
const forms::MemberTable& Table() {
    static const forms::MemberTable table =
        forms::MembersOf<ValueItems>()
            .Prop("Presentation", &ValueItems::Presentation, &ValueItems::SetPresentation)
            .Prop("Translate", &ValueItems::Translate, &ValueItems::SetTranslate)
            .Prop("Validate", &ValueItems::Validate, &ValueItems::SetValidate)
            .Prop("CycleOnClick", &ValueItems::CycleOnClick, &ValueItems::SetCycleOnClick)
            .Prop("DefaultItem", &ValueItems::DefaultItem, &ValueItems::SetDefaultItem)
            .Prop("Count", &ValueItems::Count)
            .Call("Clear", [](ValueItems& v, std::vector<core::Variant>&) { v.Clear(); })
            .Call("Add",
                  [](ValueItems& v, std::vector<core::Variant>& a) {
                      // The count is checked first because the next line reads both arguments by
                      // subscript.
                      if (a.size() != 2) forms::ThrowWrongArgumentCount("Add");
                      v.Add(a[0], a[1]);
                  })
            .Call("Remove", [](ValueItems& v, std::vector<core::Variant>& a) {
                if (a.size() != 1) forms::ThrowWrongArgumentCount("Remove");
                // Converts the argument to an index; Remove then does the range check.
                v.Remove(core::CInt(a[0]));
            })
            .Table();
    return table;
}
}  // namespace

core::Variant ValueItems::GetMember(std::string_view name, const std::vector<core::Variant>& args) {
    core::Variant out;
    if (!Table().Get(*this, name, args, out)) ThrowMemberNotSupported(name);
    return out;
}

void ValueItems::SetMember(std::string_view name, const std::vector<core::Variant>& args, const core::Variant& value) {
    if (!Table().Set(*this, name, args, value)) ThrowMemberNotSupported(name);
}

core::Variant ValueItems::CallMember(std::string_view name, std::vector<core::Variant>& args) {
    core::Variant out;
    if (!Table().Invoke(*this, name, args, out)) ThrowMemberNotSupported(name);
    return out;
}

}  // namespace grid
