#pragma once
#include <memory>
#include <vector>

#include "forms/Control.h"
#include "forms/ImageList.h"
#include "forms/ToolbarButton.h"

namespace forms {

// A toolbar: buttons numbered from 1, pictures from an image list; a click raises ButtonClick.
class Toolbar : public Control {
public:
    Toolbar();
    ~Toolbar() override;
    std::string TypeName() const override { return "Toolbar"; }
    const MemberTable& Members() const override;

    ToolbarButton& AddButton(const std::string& key = "", const core::Variant& image = {}, int style = tbrDefault,
                             const std::string& toolTip = "");
    int ButtonCount() const { return static_cast<int>(m_buttons.size()); }
    // By 1-based index or key; error 35601 when missing.
    ToolbarButton& Buttons(const core::Variant& indexOrKey) const;
    ImageList* ImageListRef() const { return m_imageList; }
    void SetImageList(ImageList* list);

    // A click on a button (1-based); separators, hidden and disabled buttons refuse (error 5).
    void InputChoose(int index) override;
    void InputChooseText(std::string_view key) override;

    Event<ToolbarButton&> ButtonClick;

private:
    std::vector<std::shared_ptr<ToolbarButton>> m_buttons;
    ImageList* m_imageList = nullptr;
};

}  // namespace forms
