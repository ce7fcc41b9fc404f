#pragma once
#include <string>

#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/Menu.h"
#include "forms/OptionButton.h"
#include "forms/PictureBox.h"
#include "forms/TextBox.h"

// A dialog with the intrinsic controls placed where a person can reach them; every event a person
// can cause is appended to log.
class FQtDemo : public forms::Form {
public:
    FQtDemo();

    forms::Frame& fraMain;
    forms::Label& lblName;
    forms::TextBox& txtName;
    forms::CheckBox& chkFlag;
    forms::OptionButton& optA;
    forms::OptionButton& optB;
    forms::ComboBox& cmbKind;
    forms::ListBox& lstItems;
    forms::PictureBox& picDraw;
    forms::CommandButton& cmdOk;
    forms::CommandButton& cmdCancel;
    forms::Menu& mnuFile;
    forms::Menu& mnuFileItem0;
    forms::Menu& mnuFileItem1;

    std::string log;
};
