#pragma once
#include "forms/Control.h"
#include "forms/Picture.h"

namespace forms {

// A push button. Default: Enter anywhere on the form clicks it; Cancel: Esc does. Setting one
// button Default clears it on the others of the form (Cancel likewise).
class CommandButton : public Control {
public:
    CommandButton();
    std::string TypeName() const override { return "CommandButton"; }
    const MemberTable& Members() const override;
    std::shared_ptr<Control> Clone() const override { return std::make_shared<CommandButton>(*this); }
    bool TakesFocus() const override { return true; }

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& v);
    bool Default() const { return m_default; }
    void SetDefault(bool v);
    bool Cancel() const { return m_cancel; }
    void SetCancel(bool v);
    const PicturePtr& Picture() const { return m_picture; }
    void SetPicture(const PicturePtr& v);
    // Value = True in code clicks the button.
    bool Value() const { return false; }
    void SetValue(bool v);

    bool InputKey(int keyCode, int shift) override;

private:
    std::string m_caption;
    bool m_default = false;
    bool m_cancel = false;
    PicturePtr m_picture;
};

}  // namespace forms
