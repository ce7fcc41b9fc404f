/*
 * Gives the dialogs two shared helpers, one that captions a form together with its controls and
 * one that asks the studio's file dialog for a path.
 */
#include "dialogs/DialogSupport.h"

#include <vector>

#include "forms/Form.h"
#include "foundation/MDialogs.h"
#include "foundation/MStudioServices.h"

namespace pnalarm {

void LocalizeDialog(forms::Form& dlg) {
    std::vector<core::ObjectPtr> controls;
    // shared_from_this needs each control to be owned by a shared_ptr already.
    for (forms::Control* c : dlg.Controls()) controls.push_back(c->shared_from_this());
    LocalizeForm(dlg, controls);
}

std::string ShowStudioOpenDialog(const std::string& title, const std::string& initial, const std::string& filter,
                                 long flags, long ownerWindow) {
    auto dialog = StudioServicesObject().GetFileDialog();
    return dialog->ShowOpenDialog(1, title, initial, filter, flags, ownerWindow);
}

}  // namespace pnalarm
