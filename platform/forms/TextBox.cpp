/*
 * Edits a text with a caret and a selection, both counted in characters. Keys and typed characters
 * are turned into a selection and a replacement for it, so typing and deleting go through
 * SetSelText. That method and SetText both end in Assign, the one place where the text is replaced
 * and Change is raised.
 */
#include "forms/TextBox.h"

#include <algorithm>

#include "core/Text.h"
#include "forms/Keys.h"

namespace forms {

const MemberTable& TextBox::Members() const {
    static const MemberTable table = MembersOf<TextBox>(&Control::ClassMembers())
                                         .Prop("Text", &TextBox::Text, &TextBox::SetText)
                                         .Prop("MaxLength", &TextBox::MaxLength, &TextBox::SetMaxLength)
                                         .Prop("SelStart", &TextBox::SelStart, &TextBox::SetSelStart)
                                         .Prop("SelLength", &TextBox::SelLength, &TextBox::SetSelLength)
                                         .Prop("SelText", &TextBox::SelText, &TextBox::SetSelText)
                                         .Prop("Locked", &TextBox::Locked, &TextBox::SetLocked)
                                         .Prop("MultiLine", &TextBox::MultiLine, &TextBox::SetMultiLine)
                                         .Prop("Alignment", &TextBox::Alignment, &TextBox::SetAlignment)
                                         .Table();
    return table;
}

void TextBox::SetText(const std::string& v) {
    Touch();
    Assign(v, 0);
}

// Sets text and caret together and clears the selection. Equal text only moves the caret and
// raises nothing, which also ends the recursion when a Change handler sets the same text again.
void TextBox::Assign(const std::string& text, long caret) {
    if (text == m_text) {
        m_selStart = std::min(caret, core::Len(m_text));
        m_selLength = 0;
        return;
    }
    m_text = text;
    // The caret is in place before Change, so that a Change handler sees where typing goes on.
    m_selStart = std::min(caret, core::Len(m_text));
    m_selLength = 0;
    Changed("Text");
    Fire(Change);
}

// 0 means no limit. Text already longer than the new limit is kept.
void TextBox::SetMaxLength(long v) {
    if (v < 0) throw core::Error(380, "Invalid property value: MaxLength");
    m_maxLength = v;
}

void TextBox::SetSelStart(long v) {
    if (v < 0) throw core::Error(380, "Invalid property value: SelStart");
    m_selStart = std::min(v, core::Len(m_text));
    m_selLength = 0;
    Changed("SelStart");
}

void TextBox::SetSelLength(long v) {
    if (v < 0) throw core::Error(380, "Invalid property value: SelLength");
    // Cut to what follows the caret: with 6 characters and the caret at 4, a length of 10 becomes
    // 2.
    m_selLength = std::min(v, core::Len(m_text) - m_selStart);
    Changed("SelLength");
}

// SelStart counts from 0 and Mid from 1, hence the + 1.
std::string TextBox::SelText() const { return core::Mid(m_text, m_selStart + 1, m_selLength); }

void TextBox::SetSelText(const std::string& v) {
    // With "abcdef", start 2 and length 3, inserting "X" joins "ab", "X" and "f"; the caret then
    // goes to 3.
    std::string text = core::Left(m_text, m_selStart) + v + core::Mid(m_text, m_selStart + m_selLength + 1);
    Touch();
    Assign(text, m_selStart + core::Len(v));
}

void TextBox::SetAlignment(int v) {
    if (v < 0 || v > 2) throw core::Error(380, "Invalid property value: Alignment");
    m_alignment = v;
    Changed("Alignment");
}

bool TextBox::InputKey(int keyCode, int shift) {
    long len = core::Len(m_text);
    switch (keyCode) {
        case vbKeyLeft:
            SetSelStart(std::max(0L, m_selStart - 1));
            return true;
        case vbKeyRight:
            // A selection collapses to its end (start 2, length 3 gives 5); without one the caret
            // moves one character, at most to the end.
            SetSelStart(std::min(len, m_selStart + m_selLength + (m_selLength ? 0 : 1)));
            return true;
        case vbKeyHome:
            SetSelStart(0);
            return true;
        case vbKeyEnd:
            SetSelStart(len);
            return true;
        case vbKeyDelete:
            // The key counts as used although nothing changes, so the form does not act on it.
            if (m_locked) return true;
            // Selects the character after the caret for SetSelText to remove. At the end of the
            // text nothing is selected, the text stays equal and Assign raises no Change.
            if (m_selLength == 0 && m_selStart < len) m_selLength = 1;
            SetSelText("");
            return true;
        default:
            (void)shift;
            return false;
    }
}

void TextBox::InputChar(int keyAscii) {
    if (m_locked) return;
    if (keyAscii == vbKeyBack) {
        if (m_selLength == 0) {
            if (m_selStart == 0) return;
            // Selects the character before the caret. The fields are set directly because
            // SetSelStart and SetSelLength would each report a change of their own.
            --m_selStart;
            m_selLength = 1;
        }
        SetSelText("");
        return;
    }
    if (keyAscii == vbKeyReturn && !m_multiLine) return;
    if (keyAscii < 32 && keyAscii != vbKeyReturn && keyAscii != vbKeyTab) return;
    // Selected characters are about to be replaced and do not count: at a limit of 5, a full text
    // with 2 selected still takes a character.
    if (m_maxLength > 0 && core::Len(m_text) - m_selLength >= m_maxLength) return;
    SetSelText(keyAscii == vbKeyReturn ? std::string("\r\n") : core::CharFromCode(keyAscii));
}

}  // namespace forms
