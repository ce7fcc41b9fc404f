#pragma once
#include <memory>
#include <string>

#include "core/Variant.h"
#include "forms/CheckBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/TabbedDialog.h"
#include "forms/TextBox.h"

namespace pnalarm {

class CCheckField;

// Edits one message group: name, runtime name (the group's index text in the edited language with its
// parameter names), icon, comment, help id and the enabled switch on the first page; the disable,
// state, acknowledge and priority variables with their bit numbers on the second. The caller fills the
// controls, RuntimeNameParamNames, LCID and TextRowID, calls NamesFilled, shows the dialog modally and,
// when Cancel is False, reads it back. OK checks the name against the group name set "Grp" (the
// siblings) and renames it there. While the runtime name equals the name it follows the name.
class FGroup : public forms::Form {
public:
    FGroup();
    ~FGroup() override;

    bool Cancel = true;
    core::Variant RuntimeNameParamNames;
    long LCID = 0;
    // The ID of the text row the runtime name was filled from; Empty when none was found.
    core::Variant TextRowID;

    // The name the dialog was filled with: OK compares a changed name against it, and the runtime name
    // follows the name from here on. Taken once; an activation before it takes it then.
    void NamesFilled();
    // The name the dialog was filled with.
    const std::string& OldName() const { return m_oldName; }

    forms::TabbedDialog& tabGroup;
    // page 1
    forms::Label& lblName;
    forms::TextBox& txtName;
    forms::Label& lblRuntimeName;
    forms::TextBox& txtRuntimeName;
    forms::CommandButton& cmdEditText;
    forms::Label& lblComment;
    forms::TextBox& txtComment;
    forms::Label& lblIcon;
    forms::Image& imgIcon;
    forms::CommandButton& cmdBrowseIcon;
    forms::CommandButton& cmdDeleteIcon;
    // page 2
    forms::Label& lblVarDisabled;
    forms::TextBox& txtVarEnabled;
    forms::Label& lblVarEnabledBitNo;
    forms::TextBox& txtVarEnabledBitNo;
    forms::TextBox& txtVarStatusBitNo;
    forms::TextBox& txtVarAckBitNo;
    forms::Label& lblVarState;
    forms::TextBox& txtVarStatus;
    forms::Label& lblVarAck;
    forms::TextBox& txtVarAck;
    forms::Label& lblVarPriority;
    forms::TextBox& txtVarPriority;
    forms::CommandButton& cmdBrowsePrio;
    // below the pages
    forms::Label& lblHelpID;
    forms::TextBox& txtHelpID;
    forms::CheckBox& chkEnabled;
    forms::CommandButton& cmdOk;
    forms::CommandButton& cmdCancel;
    forms::CommandButton& cmdHelp;
    // cmdBrowseVar(0) chooses the disable, (1) the state, (2) the acknowledge variable.
    forms::CommandButton& cmdBrowseVar(int index) const;

private:
    void Build();
    void BuildExtendedPage();
    void Wire();

    void Form_Load();
    void Form_Activate();
    void Form_KeyDown(int& KeyCode, int& Shift);
    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void cmdBrowseIcon_Click();
    void cmdDeleteIcon_Click();
    void cmdEditText_Click();
    void cmdBrowseVar_Click(int Index);
    void cmdBrowsePrio_Click();
    void txtName_Change();

    void ChooseVariable(forms::TextBox& box, long flags);

    std::string m_oldName;
    std::string m_prevName;
    bool m_namesTaken = false;
    std::unique_ptr<CCheckField> m_checkField;
};

}  // namespace pnalarm
