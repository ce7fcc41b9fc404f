#pragma once
#include <string>

#include "forms/CheckBox.h"
#include "forms/CommandButton.h"
#include "forms/CommonDialog.h"
#include "forms/Form.h"
#include "forms/ImageList.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/TabbedDialog.h"
#include "forms/TextBox.h"
#include "forms/Toolbar.h"

namespace pnalarm {

struct ConfigEditorWindow;

// The options dialog: the editor font, the displayed columns of split 1 of the message and the
// class grid and their order, and the switches "save settings on exit", "request on delete" and
// the status bar. MConfigeditor fills it from the main window, shows it and writes it back; the
// dialog itself only edits its controls.
class FConfigEditor : public forms::Form {
public:
    FConfigEditor();

    // True from the load and after Cancel, False after OK.
    bool Cancel = true;
    // The window being configured; set by the fill, not read by the dialog.
    const ConfigEditorWindow* frm = nullptr;

    forms::TabbedDialog& tabConfig;
    // page 0
    forms::CheckBox& chkSaveOnExit;
    forms::Label& lblEditorFont;
    forms::TextBox& txtEditorFont;
    forms::CommandButton& cmdEditorFont;
    forms::CheckBox& chkDelQuestion;
    forms::CheckBox& chkShowStatusBar;
    // page 1
    forms::Label& lblMessageColExist;
    forms::ListBox& lstMessageColExist;
    forms::Toolbar& tbrMessageCol;
    forms::Label& lblMessageColChoosed;
    forms::ListBox& lstMessageColChoosed;
    // page 2
    forms::Label& lblMsgClasscolExist;
    forms::ListBox& lstMsgClassColExist;
    forms::Toolbar& tbrMsgClassCol;
    forms::Label& lblMsgClassColChoosed;
    forms::ListBox& lstMsgClassColChoosed;

    forms::CommandButton& cmdOk;
    forms::CommandButton& cmdCancel;
    forms::CommandButton& cmdHelp;
    forms::ImageList& iml;
    forms::CommonDialog& cdl;

private:
    void Layout();
    void CreateToolbar(forms::Toolbar& tbr);
    void Wire();

    void Form_Load();
    void Form_KeyDown(int& KeyCode, int& Shift);
    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void cmdEditorFont_Click();
    void lstMessageColExist_DblClick();
    void lstMessageColChoosed_DblClick();
    void lstMsgClassColExist_DblClick();
    void lstMsgClassColChoosed_DblClick();
    void tbrMessageCol_ButtonClick(forms::ToolbarButton& Button);
    void tbrMsgClassCol_ButtonClick(forms::ToolbarButton& Button);
    // Moves the selected entry between the two lists of a page, or up and down in the displayed list.
    void ListButtonAction(const std::string& key, forms::ListBox& lstExist, forms::ListBox& lstChoosed);
};

}  // namespace pnalarm
