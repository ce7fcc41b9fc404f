#pragma once
#include "forms/Control.h"

namespace forms {

// An option button: setting it clears the other option buttons of its container.
class OptionButton : public Control {
public:
    std::string TypeName() const override { return "OptionButton"; }
    const MemberTable& Members() const override;
    std::shared_ptr<Control> Clone() const override { return std::make_shared<OptionButton>(*this); }
    bool TakesFocus() const override { return true; }

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& v);
    bool Value() const { return m_value; }
    void SetValue(bool v);

    void InputClick() override;

private:
    std::string m_caption;
    bool m_value = false;
};

}  // namespace forms
