/*
 * Holds the state of one list view row: its index from 1, key, text and small-icon key. Changes to
 * text or icon are reported under the name "ListItems", the same name ListView uses when rows are
 * added or cleared.
 */
#pragma once
#include "forms/Item.h"

namespace forms {

// A row of a list view; Top and Height in twips relative to the list view.
class ListItem : public Item {
public:
    ListItem(Control* owner, int index) : Item(owner), m_index(index) {}
    std::string TypeName() const override { return "ListItem"; }
    const MemberTable& Members() const override;
    int Index() const { return m_index; }
    // Stores the number without a notice; ListView::AddItem renumbers all rows and then reports
    // once itself.
    void SetIndex(int i) { m_index = i; }
    const std::string& Key() const { return m_key; }
    void SetKey(const std::string& v) { m_key = v; }
    const std::string& Text() const { return m_text; }
    void SetText(const std::string& v) {
        m_text = v;
        Changed("ListItems");
    }
    const std::string& SmallIcon() const { return m_smallIcon; }
    void SetSmallIcon(const std::string& key) {
        m_smallIcon = key;
        Changed("ListItems");
    }
    float Top() const;
    float Height() const;

private:
    int m_index;
    std::string m_key;
    std::string m_text;
    std::string m_smallIcon;
};

}  // namespace forms
