#pragma once
#include "forms/Control.h"

namespace forms {

// A text box. Change is raised whenever the text changes, also when code sets Text (and again
// when a Change handler rewrites it). MaxLength limits typing only, as on the platform. Setting
// Text puts the caret at 0; typing leaves it after the typed character, already during Change.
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

    Event<> Change;

private:
    void Assign(const std::string& text, long caret);
    std::string m_text;
    long m_maxLength = 0;
    long m_selStart = 0;
    long m_selLength = 0;
    bool m_locked = false;
    bool m_multiLine = false;
    int m_alignment = 0;
};

}  // namespace forms
