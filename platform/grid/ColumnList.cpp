#include "grid/ColumnList.h"

#include "core/Error.h"
#include "core/Text.h"
#include "forms/Members.h"
#include "grid/DataGrid.h"
#include "grid/Split.h"

namespace grid {

int ColumnList::IndexOf(const ColumnKey& key) const {
    if (!key.ByName) return key.Index >= 0 && key.Index < Count() ? key.Index : -1;
    for (int i = 0; i < Count(); ++i)
        if (core::TextEqual(m_items[static_cast<std::size_t>(i)]->DataField(), key.Name)) return i;
    // An unbound column answers to its caption before a bound column that happens to share it.
    for (int i = 0; i < Count(); ++i)
        if (m_items[static_cast<std::size_t>(i)]->DataField().empty() &&
            core::TextEqual(m_items[static_cast<std::size_t>(i)]->Caption(), key.Name))
            return i;
    for (int i = 0; i < Count(); ++i)
        if (core::TextEqual(m_items[static_cast<std::size_t>(i)]->Caption(), key.Name)) return i;
    return -1;
}

const ColumnPtr& ColumnList::ItemPtr(const ColumnKey& key) const {
    int i = IndexOf(key);
    if (i < 0) {
        if (key.ByName)
            throw core::Error(core::err::SubscriptOutOfRange, "The grid has no column named '" + key.Name + "'");
        throw core::Error(core::err::SubscriptOutOfRange, "The grid has no column " + std::to_string(key.Index) +
                                                              " (it has " + std::to_string(Count()) + ")");
    }
    return m_items[static_cast<std::size_t>(i)];
}

Column& ColumnList::Item(const ColumnKey& key) const { return *ItemPtr(key); }

Column& ColumnList::Add(int index) {
    m_split->Grid().AddColumn(index);
    // Relies on AddColumn having put this split's new view at index already; nothing here inserts
    // it or checks the range.
    return *m_items[static_cast<std::size_t>(index)];
}

// The key is resolved first, so an unknown column throws before the grid is asked to change
// anything.
void ColumnList::Remove(const ColumnKey& key) { m_split->Grid().RemoveColumn(ItemPtr(key)->ColIndex()); }

ColumnPtr ColumnList::Take(int index) {
    // The copy keeps the view alive past the erase. The caller must pass a valid index, and the
    // view is not detached here.
    ColumnPtr c = m_items[static_cast<std::size_t>(index)];
    m_items.erase(m_items.begin() + index);
    return c;
}

namespace {
const forms::MemberTable& Table() {
    static const forms::MemberTable table =
        forms::MembersOf<ColumnList>()
            .Prop("Count", &ColumnList::Count)
            .Indexed("Item", [](ColumnList& l, const core::Variant& k) { return l.ItemPtr(ColumnKey(k)); })
            .Call("Add",
                  [](ColumnList& l, std::vector<core::Variant>& a) {
                      if (a.size() != 1) forms::ThrowWrongArgumentCount("Add");
                      int i = core::CInt(a[0]);
                      l.Add(i);
                      return core::Variant(l.ItemPtr(i));
                  })
            .Call("Remove", [](ColumnList& l, std::vector<core::Variant>& a) {
                if (a.size() != 1) forms::ThrowWrongArgumentCount("Remove");
                // A string key is taken as a name even when it holds digits: "2" looks for a
                // column called 2, the number 2 for the third column.
                l.Remove(ColumnKey(a[0]));
            })
            .Table();
    return table;
}
}  // namespace

core::Variant ColumnList::GetMember(std::string_view name, const std::vector<core::Variant>& args) {
    core::Variant out;
    if (!Table().Get(*this, name, args, out)) ThrowMemberNotSupported(name);
    return out;
}

core::Variant ColumnList::CallMember(std::string_view name, std::vector<core::Variant>& args) {
    core::Variant out;
    if (!Table().Invoke(*this, name, args, out)) ThrowMemberNotSupported(name);
    return out;
}

}  // namespace grid
