#pragma once
#include <string>

#include "forms/CommonDialog.h"

namespace forms {

class Form;
class Menu;

// MsgBox buttons and answers.
constexpr int vbOKOnly = 0;
constexpr int vbOKCancel = 1;
constexpr int vbYesNoCancel = 3;
constexpr int vbYesNo = 4;
constexpr int vbInformation = 64;
constexpr int vbDefaultButton2 = 256;
constexpr int vbOK = 1;
constexpr int vbCancel = 2;
constexpr int vbYes = 6;
constexpr int vbNo = 7;

struct MessageBoxRequest {
    std::string prompt;
    int buttons = 0;
    std::string title;  // never empty: MsgBox puts in the component name
    std::string helpFile;
    long context = 0;
};

// Runs what waits for the person: modal forms, message boxes, popup menus. Tests install a
// scripted one (ScriptedModal); the app installs the Qt runner. Only one is current.
class ModalDriver {
public:
    virtual ~ModalDriver() = default;
    // The form is loaded, shown and active. Return once it is hidden or unloaded; a form that is
    // still shown when this returns is an error of the driver.
    virtual void RunModal(Form& form) = 0;
    // Returns the button pressed (vbOK, vbCancel, vbYes, vbNo, ...).
    virtual int MessageBox(const MessageBoxRequest& box) = 0;
    // Returns the item the person chose among menu's items, or nullptr when dismissed.
    virtual Menu* RunPopup(Form& form, Menu& menu) = 0;
    // A colour or font dialog of dialog: choice starts with the presets; return true for OK with
    // choice holding what the person chose, false for Cancel.
    virtual bool RunCommonDialog(CommonDialog& dialog, CommonDialog::Kind kind, CommonDialogChoice& choice) = 0;
};

// The current driver; without one every modal request is an error (core::Error 5).
ModalDriver* CurrentModalDriver();
// Returns the previous driver.
ModalDriver* SetModalDriver(ModalDriver* driver);

}  // namespace forms
