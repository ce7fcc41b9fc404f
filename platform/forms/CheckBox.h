#pragma once
#include <cstdint>

#include "forms/Control.h"

namespace forms {

constexpr int vbUnchecked = 0;
constexpr int vbChecked = 1;
constexpr int vbGrayed = 2;

// A check box with Value 0, 1 or 2. A change of Value, by code or by the person, raises Click.
class CheckBox : public Control {
public:
    std::string TypeName() const override { return "CheckBox"; }
    const MemberTable& Members() const override;
    std::shared_ptr<Control> Clone() const override { return std::make_shared<CheckBox>(*this); }
    bool TakesFocus() const override { return true; }

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& v);
    std::int16_t Value() const { return m_value; }
    void SetValue(std::int16_t v);  // error 380 outside 0..2

    void InputClick() override;  // unchecked and grayed become checked, checked unchecked
    bool InputKey(int keyCode, int shift) override;

private:
    std::string m_caption;
    std::int16_t m_value = 0;
};

}  // namespace forms
