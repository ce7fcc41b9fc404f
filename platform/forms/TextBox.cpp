#include "forms/TextBox.h"

#include <algorithm>

#include "core/Text.h"
#include "forms/Clipboard.h"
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
    // Code that sets the text starts a new undo history, unless it rewrites the person's own edit
    // (a Change handler filtering what was typed).
    if (!m_personEditing) m_undo.Clear();
    m_caretAtStart = false;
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
    m_caretAtStart = false;
    m_undo.Typing = false;
    Changed("SelStart");
}

void TextBox::SetSelLength(long v) {
    if (v < 0) throw core::Error(380, "Invalid property value: SelLength");
    m_selLength = std::min(v, core::Len(m_text) - m_selStart);
    m_caretAtStart = false;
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

void TextBox::Select(const LineSelection& sel) {
    const long len = core::Len(m_text);
    const long anchor = std::clamp(sel.Anchor, 0L, len), caret = std::clamp(sel.Caret, 0L, len);
    const long start = std::min(anchor, caret), length = std::max(anchor, caret) - start;
    m_undo.Typing = false;
    m_caretAtStart = caret < anchor;
    if (start == m_selStart && length == m_selLength) return;
    m_selStart = start;
    m_selLength = length;
    Changed("SelStart");
}

void TextBox::InputSelect(long anchor, long caret) { Select({anchor, caret}); }

void TextBox::InputSelectWord(long position) { Select(WordAt(m_text, position)); }

std::string TextBox::Typed(const std::string& text) {
    const long room = m_maxLength > 0 ? std::max(0L, m_maxLength - (core::Len(m_text) - m_selLength)) : -1;
    auto self = weak_from_this().lock();
    return PastedText(text, m_multiLine, room, [this](int ascii) { return InputKeyPress(ascii); });
}

void TextBox::PersonEdit(const std::string& replacement, bool typing) {
    m_undo.Record(m_text, m_selStart, m_selLength, typing);
    const std::string text = core::Left(m_text, m_selStart) + replacement + core::Mid(m_text, m_selStart + m_selLength + 1);
    Touch();
    m_caretAtStart = false;
    struct Editing {
        int& depth;
        explicit Editing(int& d) : depth(d) { ++depth; }
        ~Editing() { --depth; }
    } editing(m_personEditing);
    Assign(text, m_selStart + core::Len(replacement));
}

bool TextBox::InputKey(int keyCode, int shift) {
    LineSelection sel = Selection();
    switch (LineEditKey(m_text, sel, keyCode, shift)) {
        case LineCommand::None: return false;
        case LineCommand::Moved: Select(sel); return true;
        case LineCommand::SelectAll: Select({0, core::Len(m_text)}); return true;
        case LineCommand::Copy:
            if (m_selLength) Clipboard::SetText(SelText());
            return true;
        case LineCommand::Cut:
            if (!m_selLength) return true;
            Clipboard::SetText(SelText());
            if (!m_locked) PersonEdit("", false);
            return true;
        case LineCommand::Paste: {
            if (m_locked) return true;
            const std::string typed = Typed(Clipboard::GetText());
            if (!typed.empty() || m_selLength) PersonEdit(typed, false);
            return true;
        }
        case LineCommand::Undo: {
            if (m_locked || !m_undo.Before) return true;
            const LineUndo::Step back = *m_undo.Before;
            m_undo.Before = LineUndo::Step{m_text, m_selStart, m_selLength};
            m_undo.Typing = false;
            Touch();
            struct Editing {
                int& depth;
                explicit Editing(int& d) : depth(d) { ++depth; }
                ~Editing() { --depth; }
            } editing(m_personEditing);
            Assign(back.Text, back.SelStart);
            m_selLength = std::min(back.SelLength, core::Len(m_text) - m_selStart);
            if (m_selLength) Changed("SelLength");
            return true;
        }
        case LineCommand::Delete:
            if (m_locked) return true;
            if (m_selLength == 0) {
                if (m_selStart >= core::Len(m_text)) return true;
                m_selLength = 1;
            }
            PersonEdit("", false);
            return true;
    }
    return false;
}

void TextBox::InputChar(int keyAscii) {
    if (m_locked) return;
    if (keyAscii == vbKeyBack) {
        if (m_selLength == 0) {
            if (m_selStart == 0) return;
            --m_selStart;
            m_selLength = 1;
        }
        PersonEdit("", false);
        return;
    }
    if (keyAscii == vbKeyReturn && !m_multiLine) return;
    if (keyAscii < 32 && keyAscii != vbKeyReturn && keyAscii != vbKeyTab) return;
    if (m_maxLength > 0 && core::Len(m_text) - m_selLength >= m_maxLength) return;
    PersonEdit(keyAscii == vbKeyReturn ? std::string("\r\n") : core::CharFromCode(keyAscii), true);
}

}  // namespace forms
