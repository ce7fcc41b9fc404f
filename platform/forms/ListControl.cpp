/*
 * Holds the entries, the selection and the place of the last insert for list controls, and keeps
 * both indexes in step as entries come and go. An index of -1 means no selection or no new entry.
 * Key and choose input lead to SetListIndex, which raises Click when the selection changes;
 * adding, removing and clearing adjust the selection without that event.
 */
#include "forms/ListControl.h"

#include "core/Text.h"
#include "forms/Keys.h"

namespace forms {

const MemberTable& ListControl::ListMembers() {
    // Built on the first call and then reused, also as the parent table of derived controls. Index
    // arguments arrive as Variants and go through CLng before the typed methods check their range.
    static const MemberTable table =
        MembersOf<ListControl>(&Control::ClassMembers())
            .Prop("ListCount", &ListControl::ListCount)
            .Prop("ListIndex", &ListControl::ListIndex, [](ListControl& c, int v) { c.SetListIndex(v); })
            .Prop("NewIndex", &ListControl::NewIndex)
            .Prop("Sorted", &ListControl::Sorted, &ListControl::SetSorted)
            .Indexed("List", [](ListControl& c, const core::Variant& i) { return c.List(core::CLng(i)); },
                     [](ListControl& c, const core::Variant& i, const std::string& v) { c.SetList(core::CLng(i), v); })
            .Indexed("ItemData", [](ListControl& c, const core::Variant& i) { return c.ItemData(core::CLng(i)); },
                     [](ListControl& c, const core::Variant& i, std::int32_t v) { c.SetItemData(core::CLng(i), v); })
            .Call("AddItem",
                  [](ListControl& c, std::vector<core::Variant>& a) {
                      if (a.empty() || a.size() > 2) ThrowWrongArgumentCount("AddItem");
                      // Without a second argument, -1 leaves the choice of position to AddItem.
                      c.AddItem(core::CStr(a[0]), a.size() > 1 ? core::CLng(a[1]) : -1);
                  })
            .Call("RemoveItem",
                  [](ListControl& c, std::vector<core::Variant>& a) {
                      if (a.size() != 1) ThrowWrongArgumentCount("RemoveItem");
                      c.RemoveItem(core::CLng(a[0]));
                  })
            .Call("Clear", [](ListControl& c, std::vector<core::Variant>&) { c.Clear(); })
            .Table();
    return table;
}

const MemberTable& ListControl::Members() const { return ListMembers(); }

void ListControl::AddItem(const std::string& item, int index) {
    Touch();
    int count = ListCount();
    // An index equal to the count is valid and appends.
    if (index < -1 || index > count)
        throw core::Error(core::err::InvalidProcedureCall, "Invalid procedure call: AddItem index " + std::to_string(index));
    if (m_sorted) {
        // Sorting overrides the requested position, which was still range-checked. The scan stops
        // at the first entry greater than the new text, so equal texts stay in order of insertion:
        // a second "b" added to a, b, c lands at 2.
        index = 0;
        while (index < count && !core::TextLess(item, m_items[index].text)) ++index;
    } else if (index == -1) {
        index = count;
    }
    m_items.insert(m_items.begin() + index, Item{item, 0});
    m_newIndex = index;
    // The selection follows its entry: with 1 selected, an insert at 0 or 1 makes it 2, an insert
    // at 2 leaves it. With no selection, -1 is below any insert position and stays.
    if (m_listIndex >= index) ++m_listIndex;
    Changed("Items");
}

void ListControl::RemoveItem(int index) {
    Touch();
    if (index < 0 || index >= ListCount())
        throw core::Error(core::err::InvalidProcedureCall, "Invalid procedure call: RemoveItem index " + std::to_string(index));
    m_items.erase(m_items.begin() + index);
    // Removing the selected entry clears the selection; removing an earlier one shifts it down, so
    // with 3 selected, removing 1 leaves 2.
    if (m_listIndex == index)
        m_listIndex = -1;
    else if (m_listIndex > index)
        --m_listIndex;
    m_newIndex = -1;
    Changed("Items");
}

void ListControl::Clear() {
    Touch();
    m_items.clear();
    m_listIndex = -1;
    m_newIndex = -1;
    Changed("Items");
}

std::string ListControl::List(int index) const {
    // Reading a text outside the list gives an empty string, whereas SetList and both ItemData
    // methods raise error 381.
    if (index < 0 || index >= ListCount()) return "";
    return m_items[index].text;
}

void ListControl::SetList(int index, const std::string& text) {
    if (index < 0 || index >= ListCount()) throw core::Error(381, "Invalid property array index: " + std::to_string(index));
    m_items[index].text = text;
    Changed("Items");
}

std::int32_t ListControl::ItemData(int index) const {
    if (index < 0 || index >= ListCount()) throw core::Error(381, "Invalid property array index: " + std::to_string(index));
    return m_items[index].data;
}

void ListControl::SetItemData(int index, std::int32_t value) {
    if (index < 0 || index >= ListCount()) throw core::Error(381, "Invalid property array index: " + std::to_string(index));
    m_items[index].data = value;
}

void ListControl::SetListIndex(int index) {
    Touch();
    // -1 is accepted and clears the selection.
    if (index < -1 || index >= ListCount())
        throw core::Error(380, "Invalid property value: ListIndex " + std::to_string(index));
    // Selecting the current entry raises no Click, so a handler that sets the same index again
    // doesn't recurse.
    if (index == m_listIndex) return;
    m_listIndex = index;
    Changed("ListIndex");
    // The index is stored by now, so a handler reads the new selection through Text.
    Fire(Click);
}

std::string ListControl::Text() const { return m_listIndex >= 0 ? m_items[m_listIndex].text : std::string(); }

// Joins the texts with bars and brackets the selected one: a, b, c with 1 selected gives a|[b]|c.
std::string ListControl::Describe() const {
    std::string s;
    for (int i = 0; i < ListCount(); ++i) {
        if (i) s += "|";
        s += i == m_listIndex ? "[" + m_items[i].text + "]" : m_items[i].text;
    }
    return s;
}

bool ListControl::InputKey(int keyCode, int) {
    // True means the list used the key, even at either end where the selection can't move; an
    // empty list uses none.
    if (m_items.empty()) return false;
    if (keyCode == vbKeyDown) {
        // With nothing selected, -1 + 1 = 0, so Down picks the first entry, while Up leaves the
        // list unselected.
        if (m_listIndex + 1 < ListCount()) SetListIndex(m_listIndex + 1);
        return true;
    }
    if (keyCode == vbKeyUp) {
        if (m_listIndex > 0) SetListIndex(m_listIndex - 1);
        return true;
    }
    if (keyCode == vbKeyHome) {
        SetListIndex(0);
        return true;
    }
    if (keyCode == vbKeyEnd) {
        SetListIndex(ListCount() - 1);
        return true;
    }
    return false;
}

void ListControl::InputChooseText(std::string_view text) {
    for (int i = 0; i < ListCount(); ++i)
        if (m_items[i].text == text) return InputChoose(i);
    throw core::Error(core::err::InvalidProcedureCall, QualifiedName() + " has no entry '" + std::string(text) + "'");
}

void ListControl::InputChoose(int index) {
    if (index < 0 || index >= ListCount())
        throw core::Error(core::err::InvalidProcedureCall,
                          QualifiedName() + " has no entry " + std::to_string(index) + " to choose");
    // Choosing the selected entry again still raises Click, which SetListIndex would skip for an
    // unchanged index.
    if (index == m_listIndex)
        Fire(Click);
    else
        SetListIndex(index);
}

}  // namespace forms
