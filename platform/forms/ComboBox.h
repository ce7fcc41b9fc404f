#pragma once
#include "forms/ListControl.h"

namespace forms {

constexpr int vbComboDropdown = 0;
constexpr int vbComboSimple = 1;
constexpr int vbComboDropdownList = 2;

// A combo box. In the drop-down list style (2) Text is the selected entry and setting it selects
// the entry of that text (error 383 when there is none); the other styles have a text of their
// own, changed by typing, which raises Change.
class ComboBox : public ListControl {
public:
    std::string TypeName() const override { return "ComboBox"; }
    const MemberTable& Members() const override;
    std::shared_ptr<Control> Clone() const override { return std::make_shared<ComboBox>(*this); }

    int Style() const { return m_style; }
    void SetStyle(int v);
    std::string Text() const override;
    void SetText(const std::string& v);
    void InputChar(int keyAscii) override;
    void InputChoose(int index) override;

    Event<> Change;

private:
    int m_style = vbComboDropdown;
    std::string m_text;
};

}  // namespace forms
