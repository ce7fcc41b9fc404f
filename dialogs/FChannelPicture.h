#pragma once
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/Image.h"

namespace pnalarm {

// Shows the picture value of a free parameter and loads another one from a file. The caller
// presets the picture of img, shows the dialog modally and, when Cancel is False, takes it back.
// Its captions are the same in every language.
class FChannelPicture : public forms::Form {
public:
    FChannelPicture();

    bool Cancel = true;

    forms::Frame& fra;
    forms::Image& img;
    forms::CommandButton& cmdSearch;
    forms::CommandButton& cmdOk;
    forms::CommandButton& cmdCancel;

private:
    void Form_Load();
    void cmdSearch_Click();
    void cmdOk_Click();
    void cmdCancel_Click();
};

}  // namespace pnalarm
