/*
 * Holds one status-bar panel: its index, text, key and width, available both to C++ callers and by
 * name. Text and width changes are reported as a change of "Panels"; the index and key are stored
 * without a notice.
 */
#pragma once
#include "forms/Item.h"

namespace forms {

// A status-bar panel.
class Panel : public Item {
public:
    Panel(Control* owner, int index) : Item(owner), m_index(index) {}
    std::string TypeName() const override { return "Panel"; }
    const MemberTable& Members() const override {
        // Index has no setter here, so by name it is read-only, while code can renumber the panel
        // through SetIndex.
        static const MemberTable t = MembersOf<Panel>()
                                         .Prop("Index", &Panel::Index)
                                         .Prop("Text", &Panel::Text, &Panel::SetText)
                                         .Prop("Key", &Panel::Key, &Panel::SetKey)
                                         .Prop("Width", &Panel::Width, &Panel::SetWidth)
                                         .Table();
        return t;
    }
    int Index() const { return m_index; }
    void SetIndex(int i) { m_index = i; }
    const std::string& Text() const { return m_text; }
    void SetText(const std::string& v) {
        m_text = v;
        Changed("Panels");
    }
    const std::string& Key() const { return m_key; }
    void SetKey(const std::string& v) { m_key = v; }
    float Width() const { return m_width; }
    void SetWidth(float v) {
        // Checked before the assignment, so a refused value leaves the old width in place and
        // reports no change. Zero is accepted.
        if (v < 0) throw core::Error(380, "Invalid property value: a panel width cannot be negative");
        m_width = v;
        Changed("Panels");
    }

private:
    int m_index;
    std::string m_text;
    std::string m_key;
    float m_width = 1440;
};

}  // namespace forms
