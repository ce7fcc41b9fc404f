/*
 * Keeps the rows and column headers of a list view and hands them out by index from 1, while the
 * vectors behind them count from 0. Rows hold their own index, so an insertion must renumber them.
 * Changes to the collections are reported through Changed after the state is updated.
 */
#include "forms/ListView.h"

namespace forms {

ListView::ListView() { SetWidth(4800); SetHeight(1800); }

ListView::~ListView() {
    // Rows and headers are shared objects that a caller may still hold after the view is gone, so
    // they are detached from it first.
    for (auto& i : m_items) i->Detach();
    for (auto& c : m_columns) c->Detach();
}

const MemberTable& ListView::Members() const {
    // The indexed entries coerce their argument with CLng and return a shared reference to the row
    // or header. They have no setter, so a by-name assignment raises 383.
    static const MemberTable t =
        MembersOf<ListView>(&Control::ClassMembers())
            .Indexed("ListItems", [](ListView& l, const core::Variant& i) -> core::ObjectPtr { return l.ListItems(core::CLng(i)).shared_from_this(); })
            .Indexed("ColumnHeaders", [](ListView& l, const core::Variant& i) -> core::ObjectPtr { return l.ColumnHeaders(core::CLng(i)).shared_from_this(); })
            .Prop("View", &ListView::View, &ListView::SetView)
            .Table();
    return t;
}

ListItem& ListView::AddItem(const std::string& key, const std::string& text, const std::string& smallIcon, int index) {
    // With 3 rows, 0 to 4 is accepted; 4 means the same as 0, append. All checks come before the
    // row is made, so a refused call leaves the list as it was.
    if (index < 0 || index > ItemCount() + 1) throw core::Error(35600, "Index out of bounds");
    if (!smallIcon.empty()) {
        if (!m_smallIcons) throw core::Error(35613, "ImageList must be initialized before it can be used");
        m_smallIcons->Item(core::Variant(smallIcon));  // raises when the key is missing
    }
    if (index == 0) index = ItemCount() + 1;
    auto item = std::make_shared<ListItem>(this, index);
    item->SetKey(key);
    item->SetText(text);
    item->SetSmallIcon(smallIcon);
    // Index 2 inserts at vector position 1, before the old second row.
    m_items.insert(m_items.begin() + (index - 1), item);
    // Rows from the insertion point on have shifted, so the numbers are set again to position + 1.
    for (int i = 0; i < ItemCount(); ++i) m_items[i]->SetIndex(i + 1);
    Changed("ListItems");
    return *item;
}

void ListView::ClearItems() {
    for (auto& i : m_items) i->Detach();
    m_items.clear();
    Changed("ListItems");
}

ListItem& ListView::ListItems(int index) const {
    if (index < 1 || index > ItemCount()) throw core::Error(35600, "Index out of bounds: ListItems(" + std::to_string(index) + ")");
    return *m_items[index - 1];
}

ColumnHeader& ListView::AddColumn(const std::string& key, const std::string& text, float width) {
    auto c = std::make_shared<ColumnHeader>(this, ColumnCount() + 1);
    c->SetKey(key);
    c->SetText(text);
    c->SetWidth(width);
    m_columns.push_back(c);
    Changed("ColumnHeaders");
    return *c;
}

ColumnHeader& ListView::ColumnHeaders(int index) const {
    if (index < 1 || index > ColumnCount()) throw core::Error(35600, "Index out of bounds: ColumnHeaders(" + std::to_string(index) + ")");
    return *m_columns[index - 1];
}

float ListView::ColumnLeft(int index) const {
    float left = 0;
    // Sums the widths of the columns before index: with widths 1440 and 1000, index 3 gives 2440.
    // Index 1 gives 0, and an index past the last column gives the total width.
    for (int i = 1; i < index && i <= ColumnCount(); ++i) left += m_columns[i - 1]->Width();
    return left;
}

void ListView::SetSmallIcons(ImageList* list) {
    // A plain pointer that the view does not own; the list must stay alive while attached.
    m_smallIcons = list;
    Changed("SmallIcons");
}

std::string ListView::Describe() const {
    std::string s;
    for (auto& i : m_items) s += (s.empty() ? "" : "|") + ("[" + i->SmallIcon() + "]" + i->Text());
    return s;
}

}  // namespace forms
