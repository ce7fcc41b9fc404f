/*
 * Gives a combo box its text from one of two sources: the selected entry in the drop-down list
 * style, m_text in the others. Typing goes through SetText and so fires Change, while choosing an
 * entry writes m_text directly and fires no Change here.
 */
#include "forms/ComboBox.h"

#include "core/Text.h"
#include "forms/Keys.h"

namespace forms {

const MemberTable& ComboBox::Members() const {
    static const MemberTable table =
        MembersOf<ComboBox>(&ListControl::ListMembers())
            .Prop("Text", [](ComboBox& c) { return c.Text(); }, &ComboBox::SetText)
            .Prop("Style", &ComboBox::Style)
            .Table();
    return table;
}

void ComboBox::SetStyle(int v) {
    if (v < 0 || v > 2) throw core::Error(380, "Invalid property value: Style");
    m_style = v;
}

std::string ComboBox::Text() const {
    if (m_style == vbComboDropdownList) return ListControl::Text();
    return m_text;
}

void ComboBox::SetText(const std::string& v) {
    Touch();
    if (m_style == vbComboDropdownList) {
        // The first entry that TextEqual accepts wins, so later duplicates cannot be selected by
        // text.
        for (int i = 0; i < ListCount(); ++i)
            if (core::TextEqual(m_items[i].text, v)) {
                SetListIndex(i);
                return;
            }
        throw core::Error(383, "'Text' property is read-only: no entry '" + v + "' in " + QualifiedName());
    }
    if (v == m_text) return;
    m_text = v;
    Changed("Text");
    Fire(Change);
}

void ComboBox::InputChar(int keyAscii) {
    // Of the codes below 32 only backspace acts, and only where the text can be edited.
    if (m_style == vbComboDropdownList || keyAscii < 32) {
        if (keyAscii == vbKeyBack && m_style != vbComboDropdownList && !m_text.empty())
            SetText(core::Left(m_text, core::Len(m_text) - 1));
        return;
    }
    std::string ch;
    // Codes from 128 up are replaced: 65 adds "A", 233 adds "?".
    ch += static_cast<char>(keyAscii < 0x80 ? keyAscii : '?');
    SetText(m_text + ch);
}

void ComboBox::InputChoose(int index) {
    // The text is set before ListControl handles the choice, so code run from there already reads
    // it. A bad index leaves the text alone.
    if (m_style != vbComboDropdownList && index >= 0 && index < ListCount()) {
        m_text = m_items[index].text;
        Changed("Text");
    }
    ListControl::InputChoose(index);
}

}  // namespace forms
