#pragma once
#include "forms/Control.h"
#include "forms/LineEditing.h"

namespace forms {

// A text box. Change is raised whenever the text changes, also when code sets Text (and again
// when a Change handler rewrites it). MaxLength limits typing only, as on the platform. Setting
// Text puts the caret at 0; typing leaves it after the typed character, already during Change.
// The person edits as in any text entry: caret keys with Shift and Ctrl, select all, cut, copy,
// paste (each pasted character passes KeyPress, as typed ones do), undo.
class TextBox : public Control {
public:
    std::string TypeName() const override { return "TextBox"; }
    const MemberTable& Members() const override;
    std::shared_ptr<Control> Clone() const override { return std::make_shared<TextBox>(*this); }
    bool TakesFocus() const override { return true; }

    const std::string& Text() const { return m_text; }
    void SetText(const std::string& v);
    long MaxLength() const { return m_maxLength; }
    void SetMaxLength(long v);
    // Character positions (code points); SelStart is clamped to the text, SelLength to its rest.
    long SelStart() const { return m_selStart; }
    void SetSelStart(long v);
    long SelLength() const { return m_selLength; }
    void SetSelLength(long v);
    std::string SelText() const;
    void SetSelText(const std::string& v);  // replaces the selection
    bool Locked() const { return m_locked; }
    void SetLocked(bool v) { m_locked = v; }
    bool MultiLine() const { return m_multiLine; }
    void SetMultiLine(bool v) { m_multiLine = v; }
    int Alignment() const { return m_alignment; }
    void SetAlignment(int v);

    bool InputKey(int keyCode, int shift) override;
    void InputChar(int keyAscii) override;
    // What the person's mouse selected: a caret placed (length 0), a dragged or double-clicked range.
    void InputSelect(long anchor, long caret);
    // The word at a position, as a double click selects it.
    void InputSelectWord(long position);

    Event<> Change;

private:
    void Assign(const std::string& text, long caret);
    // A change by the person: the undo step is recorded, Change raised.
    void PersonEdit(const std::string& replacement, bool typing);
    void Select(const LineSelection& sel);
    // Pasted text as the box takes it: each character through KeyPress (those zeroed stay out),
    // line breaks only in a multi-line box, no more than MaxLength leaves room for.
    std::string Typed(const std::string& text);
    LineSelection Selection() const { return LineSelection::Of(m_selStart, m_selLength, m_caretAtStart); }
    std::string m_text;
    long m_maxLength = 0;
    long m_selStart = 0;
    long m_selLength = 0;
    bool m_locked = false;
    bool m_multiLine = false;
    int m_alignment = 0;
    bool m_caretAtStart = false;  // a selection made leftwards
    LineUndo m_undo;
    int m_personEditing = 0;  // Change handlers of the person's edit run
};

}  // namespace forms
