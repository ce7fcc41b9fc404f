#pragma once
#include "forms/ListControl.h"

namespace forms {

class ListBox : public ListControl {
public:
    std::string TypeName() const override { return "ListBox"; }
    const MemberTable& Members() const override;
    std::shared_ptr<Control> Clone() const override { return std::make_shared<ListBox>(*this); }
    void InputDoubleClick() override;  // DblClick on the selected entry (Choose it first)
};

}  // namespace forms
