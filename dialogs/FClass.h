#pragma once
#include <array>
#include <memory>
#include <string>

#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/Image.h"
#include "forms/ImageList.h"
#include "forms/Label.h"
#include "forms/ListView.h"
#include "forms/TabbedDialog.h"
#include "forms/TextBox.h"
#include "studio/services/PNColorSelect.h"

namespace pnalarm {

class CCheckField;

// Edits one message class: name, acknowledgement, flags and comment on the first page; per state
// (1 appeared, 2 appeared and acknowledged, 3 disappeared, 4 acknowledged and disappeared) the
// colours, archive sign and icon on the second, with a preview of four sample messages.
// The caller touches a control (which loads the dialog), fills the controls and oldClassName,
// shows it modally and, when Cancel is False, reads the controls back. An empty image means the
// state's standard icon. OK checks the name against the class name set and renames it there.
class FClass : public forms::Form {
public:
    FClass();
    ~FClass() override;

    bool Cancel = true;
    std::string oldClassName;

    forms::TabbedDialog& tabClass;
    // page 0
    forms::Label& lblName;
    forms::TextBox& txtName;
    forms::Label& lblAcknowledge;
    forms::ComboBox& cmbAcknowledge;
    forms::CheckBox& chkSingleQuitt;
    forms::CheckBox& chkPrint;
    forms::CheckBox& chkSave;
    forms::Label& lblComment;
    forms::TextBox& txtComment;
    // page 1
    forms::Label& Label1;
    forms::Label& lblForecolor;
    forms::Label& lblBackcolor;
    forms::Label& lblSign;
    forms::Label& lblIcon;
    forms::Frame& fraState1;
    forms::Frame& fraState2;
    forms::Frame& fraState3;
    forms::Frame& fraState4;
    studio::PNColorSelect& clrForeColor1;
    studio::PNColorSelect& clrForeColor2;
    studio::PNColorSelect& clrForeColor3;
    studio::PNColorSelect& clrForeColor4;
    studio::PNColorSelect& clrBackColor1;
    studio::PNColorSelect& clrBackColor2;
    studio::PNColorSelect& clrBackColor3;
    studio::PNColorSelect& clrBackColor4;
    forms::TextBox& txtSign1;
    forms::TextBox& txtSign2;
    forms::TextBox& txtSign3;
    forms::TextBox& txtSign4;
    forms::Image& imgIcon1;
    forms::Image& imgIcon2;
    forms::Image& imgIcon3;
    forms::Image& imgIcon4;
    forms::Label& lblPreview;
    forms::ListView& lvw;
    forms::ImageList& imlIcon;
    forms::CommandButton& cmdOk;
    forms::CommandButton& cmdCancel;
    forms::CommandButton& cmdHelp;
    // Control arrays: cmdBrowseIcon(0-7) (0-3 choose a file for state index + 1, 4-7 use the
    // standard icon of state index - 3), and the preview cells txtTime, txtText, txtState (element
    // 0 a hidden template, 1-4 the rows, made at load).
    forms::CommandButton& cmdBrowseIcon(int index) const;
    forms::TextBox& txtTime(int index) const;
    forms::TextBox& txtText(int index) const;
    forms::TextBox& txtState(int index) const;

    // The controls of state n (1-4), for the driver's loops over the states.
    studio::PNColorSelect& ForeColorOf(int state) const;
    studio::PNColorSelect& BackColorOf(int state) const;
    forms::TextBox& SignOf(int state) const;
    forms::Image& IconOf(int state) const;
    forms::Frame& StateFrame(int state) const;

private:
    void Build();
    void BuildStatePage();
    void Wire();

    void Form_Load();
    void Form_Activate();
    void Form_KeyDown(int& KeyCode, int& Shift);
    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void cmdBrowseIcon_Click(int Index);
    void tabClass_Click(int PreviousTab);

    void RefreshPreview();
    void UpdateStateImage(forms::Image& image, int N);
    void PlacePreviewCell(forms::TextBox& cell, int row, int column);

    std::unique_ptr<CCheckField> m_checkField;
};

}  // namespace pnalarm
