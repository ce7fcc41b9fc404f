#pragma once
#include "forms/Control.h"
#include "forms/Picture.h"

namespace forms {

// An image control. Picture is never null: "no picture" is an empty picture (Handle 0).
class Image : public Control {
public:
    Image();
    std::string TypeName() const override { return "Image"; }
    const MemberTable& Members() const override;
    std::shared_ptr<Control> Clone() const override { return std::make_shared<Image>(*this); }

    const PicturePtr& Picture() const { return m_picture; }
    void SetPicture(const PicturePtr& v);  // nullptr stores an empty picture
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool v) { m_stretch = v; }

private:
    PicturePtr m_picture;
    bool m_stretch = false;
};

}  // namespace forms
