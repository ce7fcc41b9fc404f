/*
 * Checks the mode, parses the filter and runs a FileOpenForm, whose result it returns. A bad mode
 * or filter raises its error before any window appears.
 */
#include "studio/services/ModalFileDialog.h"

#include "core/Error.h"
#include "studio/services/FileOpenForm.h"
#include "studio/services/OwnerForm.h"

namespace studio {

std::string ModalFileDialog::ShowOpenDialog(long mode, const std::string& title, const std::string& initial,
                                            const std::string& filter, long flags, long ownerWindow) {
    if (mode != 1)
        throw core::Error(core::err::InvalidProcedureCall,
                          "The file dialog only opens files (mode 1), not mode " + std::to_string(mode),
                          "StudioFileDialog.ShowOpenDialog");
    auto form = forms::New<FileOpenForm>(title, initial, ParseFileFilter(filter), (flags & FileMustExist) != 0);
    // Shown modally, so the result is read only after the window has closed; a cancelled dialog
    // gives "".
    form->Show(1, OwnerForm(ownerWindow));
    std::string result = form->Result();
    return result;
}

}  // namespace studio
