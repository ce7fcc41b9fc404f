/*
 * Searches the shown forms for a window handle; 0 is answered first, so it matches no form.
 */
#include "studio/services/OwnerForm.h"

#include "forms/Form.h"
#include "forms/Screen.h"

namespace studio {

forms::Form* OwnerForm(long hWnd) {
    if (hWnd == 0) return nullptr;
    for (forms::Form* f : forms::Screen::ShownForms())
        if (f->hWnd() == hWnd) return f;
    return nullptr;
}

}  // namespace studio
