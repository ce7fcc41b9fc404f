/*
 * Runs the main window's reactions to activation, deactivation and a message from another editor.
 * SetEditorForm stores a plain form pointer beside a weak reference to the form's window, and each
 * handler fetches the form through EditorFormOfHandlers, which gives nullptr once either is gone.
 */
#include "foundation/MWindowEditorSpecific.h"

#include <memory>

#include "core/Error.h"
#include "forms/Form.h"

namespace pnalarm {

namespace {

struct Handlers {
    EditorForm* form = nullptr;
    std::weak_ptr<const void> alive;  // the window's own lifetime
};

Handlers& S() {
    static Handlers s;
    return s;
}

}  // namespace

void SetEditorForm(EditorForm& frm) {
    std::weak_ptr<const void> alive = frm.EditorWindow().weak_from_this();
    // Without a shared owner the weak reference is expired from the start and the handlers would
    // silently do nothing. Raising here leaves the form set earlier in place.
    if (alive.expired())
        throw core::Error(core::err::InvalidProcedureCall,
                          "SetEditorForm: the window " + frm.EditorWindow().Name() + " is not held by a shared owner (forms::New)");
    S().form = &frm;
    S().alive = std::move(alive);
}

void ReleaseEditorForm() {
    S().form = nullptr;
    S().alive.reset();
}

EditorForm* EditorFormOfHandlers() {
    if (!S().form || S().alive.expired()) return nullptr;
    return S().form;
}

void OnEditorActivate() {
    EditorForm* frm = EditorFormOfHandlers();
    if (!frm) return;
    frm->CloseMessageGrid();
    frm->RequeryMessageTable();
    frm->ReBindMessageGrid();
}

void OnEditorDeactivate() {
    EditorForm* frm = EditorFormOfHandlers();
    if (!frm) return;
    frm->VerifyAdds();
    frm->CloseOutputRecordset();
}

void OnEditorsMessage(win32::WPARAM& wParam, win32::LPARAM& lParam) {
    EditorForm* frm = EditorFormOfHandlers();
    if (!frm) return;
    // Only bit 0 of wParam counts: 3 with lParam 2 closes the table, 2 with lParam 2 does not.
    if ((wParam & 1) != 0 && lParam == 2) frm->CloseOutputRecordset();
}

}  // namespace pnalarm
