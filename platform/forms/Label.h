/*
 * A text control whose event lets code react when its caption takes a different value.
 */
#pragma once
#include "forms/Control.h"

namespace forms {

class Label : public Control {
public:
    std::string TypeName() const override { return "Label"; }
    const MemberTable& Members() const override;
    // Uses the copy constructor, so the caption, alignment and size flag carry over.
    std::shared_ptr<Control> Clone() const override { return std::make_shared<Label>(*this); }

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& v);
    int Alignment() const { return m_alignment; }
    // Accepts 0 to 2; anything else raises error 380.
    void SetAlignment(int v);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool v) { m_autoSize = v; }

    Event<> Change;  // the caption changed

private:
    std::string m_caption;
    int m_alignment = 0;
    bool m_autoSize = false;
};

}  // namespace forms
