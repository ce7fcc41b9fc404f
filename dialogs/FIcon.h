#pragma once
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/Image.h"

namespace pnalarm {

// Shows one icon and lets the person replace it by a picture file. The caller presets the picture
// of imgIcon, shows the dialog modally and, when Cancel is False, takes the picture of imgIcon.
class FIcon : public forms::Form {
public:
    FIcon();

    bool Cancel = true;

    forms::Frame& Frame1;
    forms::Image& imgIcon;
    forms::CommandButton& cmdSearch;
    forms::CommandButton& cmdOk;
    forms::CommandButton& cmdCancel;

private:
    void Form_Load();
    void Form_Activate();
    void cmdSearch_Click();
    void cmdOk_Click();
    void cmdCancel_Click();
};

}  // namespace pnalarm
