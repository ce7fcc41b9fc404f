#pragma once
#include <functional>

#include "forms/ModalDriver.h"

namespace qtpeer {

class QtRuntime;

// The modal driver of the application: a modal form runs a nested Qt event loop until it is hidden
// or unloaded; message boxes, popup menus and the colour and font dialogs are Qt's own, run modally.
class QtModalDriver : public forms::ModalDriver {
public:
    explicit QtModalDriver(QtRuntime& runtime) : m_runtime(runtime) {}

    void RunModal(forms::Form& form) override;
    int MessageBox(const forms::MessageBoxRequest& box) override;
    forms::Menu* RunPopup(forms::Form& form, forms::Menu& menu) override;
    bool RunCommonDialog(forms::CommonDialog& dialog, forms::CommonDialog::Kind kind,
                         forms::CommonDialogChoice& choice) override;

private:
    QtRuntime& m_runtime;
};

}  // namespace qtpeer
