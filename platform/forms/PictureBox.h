#pragma once
#include "forms/Control.h"
#include "forms/Picture.h"

namespace forms {

// A picture box: a container that can take the focus and reports the mouse (UserInput gives it
// the capture from press to release).
class PictureBox : public Control {
public:
    PictureBox();
    std::string TypeName() const override { return "PictureBox"; }
    const MemberTable& Members() const override;
    std::shared_ptr<Control> Clone() const override { return std::make_shared<PictureBox>(*this); }
    bool TakesFocus() const override { return true; }

    const PicturePtr& Picture() const { return m_picture; }
    void SetPicture(const PicturePtr& v);
    int MousePointer() const { return m_mousePointer; }
    void SetMousePointer(int v) { m_mousePointer = v; }

private:
    PicturePtr m_picture;
    int m_mousePointer = 0;
};

}  // namespace forms
