#pragma once
#include <string>

#include "core/Variant.h"
#include "forms/ComboBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/TabbedDialog.h"
#include "forms/TextBox.h"

namespace pnalarm {

// Edits the definition of one free parameter: its name and data type. The caller presets txtName,
// orgName, UsedNames (and ChannelNames), fills cmbDataType, shows the dialog modally and, when
// Cancel is False, takes txtName and cmbDataType.
class FChannel : public forms::Form {
public:
    FChannel();

    bool Cancel = true;
    // Names a changed name must not take (an array of texts; the captions and data-field names of
    // the message grid's columns).
    core::Variant UsedNames;
    // The names of the free parameters (an array of texts; this one's own may be among them).
    core::Variant ChannelNames;
    std::string orgName;

    forms::TabbedDialog& tabGroup;
    forms::Label& lblName;
    forms::TextBox& txtName;
    forms::Label& lblDatatype;
    forms::ComboBox& cmbDataType;
    forms::CommandButton& cmdOk;
    forms::CommandButton& cmdCancel;
    forms::CommandButton& cmdHelp;

private:
    void Form_Load();
    void cmdOk_Click();
    void cmdCancel_Click();
    // True when name, changed from orgName, equals another name in use (ignoring letter case).
    bool NameInUse(const std::string& name) const;
};

}  // namespace pnalarm
