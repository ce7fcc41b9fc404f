#pragma once
#include "forms/Control.h"

namespace forms {

// A frame: a captioned container for other controls.
class Frame : public Control {
public:
    std::string TypeName() const override { return "Frame"; }
    const MemberTable& Members() const override;
    std::shared_ptr<Control> Clone() const override { return std::make_shared<Frame>(*this); }

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& v);

private:
    std::string m_caption;
};

}  // namespace forms
