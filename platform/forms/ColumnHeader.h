/*
 * Stores one column's index, key, text and width, and reports changes of text and width to the
 * owner's side under the name of the whole column collection.
 */
#pragma once
#include "forms/Item.h"

namespace forms {

// A column of a list view's report view; Left in twips relative to the list view.
class ColumnHeader : public Item {
public:
    ColumnHeader(Control* owner, int index) : Item(owner), m_index(index) {}
    std::string TypeName() const override { return "ColumnHeader"; }
    const MemberTable& Members() const override;
    int Index() const { return m_index; }
    // Left hands this index to the list view, so it must follow the column when columns are added,
    // removed or moved.
    void SetIndex(int i) { m_index = i; }
    const std::string& Key() const { return m_key; }
    void SetKey(const std::string& v) { m_key = v; }
    const std::string& Text() const { return m_text; }
    void SetText(const std::string& v) {
        m_text = v;
        Changed("ColumnHeaders");
    }
    float Width() const { return m_width; }
    void SetWidth(float v) {
        // Checked before storing, so a refused width leaves the old one; zero is accepted.
        if (v < 0) throw core::Error(380, "Invalid property value: a column width cannot be negative");
        m_width = v;
        Changed("ColumnHeaders");
    }
    float Left() const;

private:
    int m_index;
    std::string m_key;
    std::string m_text;
    float m_width = 1440;
};

}  // namespace forms
