#pragma once
#include "win32/Window.h"

namespace forms {
class Form;
}

namespace pnalarm {

// What the activation handlers do on the main window. The main window implements it; the
// handlers below call it while the window is subclassed (between SetEditorForm and
// ReleaseEditorForm).
class EditorForm {
public:
    virtual ~EditorForm() = default;
    // The window that is subclassed.
    virtual forms::Form& EditorWindow() = 0;
    // The message grid tdbM lets go of its rows without repainting.
    virtual void CloseMessageGrid() = 0;
    // The message view runs again for the group of the current node and the name set "Msg" is
    // rebuilt (group ID 0 when the class node is current).
    virtual void RequeryMessageTable() = 0;
    // tdbM is bound again and shows the rows just read.
    virtual void ReBindMessageGrid() = 0;
    // Writes a pending cell edit or changed row of the grid in front; reports its own failures.
    virtual bool VerifyAdds() = 0;
    // The free-parameter value table is closed and let go (CChannels.CloseOutputRecordset); it is
    // opened again when next needed.
    virtual void CloseOutputRecordset() = 0;
};

// Keeps frm for the handlers. The window is held weakly: once it is gone the handlers do nothing.
void SetEditorForm(EditorForm& frm);
void ReleaseEditorForm();
// The form the handlers act on, or nullptr.
EditorForm* EditorFormOfHandlers();

// The window was activated: the message grid re-reads its rows.
void OnEditorActivate();
// The window was deactivated: a pending grid edit is written, the value table let go.
void OnEditorDeactivate();
// Another editor sent "PN_EDITORS": bit 0 of wParam set and lParam 2 lets the value table go.
void OnEditorsMessage(win32::WPARAM& wParam, win32::LPARAM& lParam);

}  // namespace pnalarm
