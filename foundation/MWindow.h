#pragma once
#include <string>

#include "win32/Window.h"

namespace forms {
class Form;
}
namespace studio {
class StudioAddInHost;
}

namespace pnalarm {

class EditorForm;

// Name of the message the studio's editors send one another.
inline constexpr const char* kEditorsMessageName = "PN_EDITORS";

// --- subclassing of the main window (only when running from the add-in library)
// Saves the window's procedure, installs EditorWindowProc, hands frm to the activation handlers
// and registers "PN_EDITORS".
void HookEditorWindow(EditorForm& frm);
// Puts the saved procedure back (when one was saved) and releases the form of the handlers.
// Returns False, always.
bool UnhookEditorWindow(EditorForm& frm);
// Every message of the subclassed window: WM_ACTIVATE runs OnEditorActivate (wParam exactly
// WA_ACTIVE or WA_CLICKACTIVE) or OnEditorDeactivate (any other wParam) unless the activation is
// paused; "PN_EDITORS" runs OnEditorsMessage. Every message then goes on to the saved procedure,
// whose result is returned.
win32::LRESULT EditorWindowProc(win32::HWND hWnd, unsigned uMsg, win32::WPARAM wParam, win32::LPARAM lParam);
// The id SetWindowLong(GWL_WNDPROC) takes for EditorWindowProc.
long EditorWindowProcId();
// The procedure saved by HookEditorWindow (0 before) and the id of "PN_EDITORS" (0 before).
long SavedWindowProc();
unsigned EditorsMessageId();

// --- the activation pause
// Raised while a modal box, dialog or chooser of the editor is open: the window procedure then
// runs neither activation handler, so the grid under the box is neither committed nor re-read.
// It counts: a box inside a dialog keeps the dialog's pause when it closes.
class ActivationPause {
public:
    ActivationPause();
    ~ActivationPause();
    ActivationPause(const ActivationPause&) = delete;
    ActivationPause& operator=(const ActivationPause&) = delete;
};
bool ActivationPaused();
int ActivationPauseDepth();

// --- the editor's message box
// buttons 0 OK, 4 Yes/No, 257 OK/Cancel with Cancel the default; returns 1 OK, 2 Cancel, 6 Yes,
// 7 No. An empty title becomes the component's name. The activation is paused while it is open.
long EditorMsgBox(const std::string& prompt, long buttons = 0, const std::string& title = "",
                  const std::string& helpFile = "", long context = 0);

// --- embedding into the studio
// Adds WS_POPUP | WS_BORDER | WS_SYSMENU to frm's style and makes the studio's editor area its
// parent; returns the previous parent. A failure is shown in a box titled "SetParentFromMe" and
// gives 0.
win32::HWND SetParentFromMe(forms::Form& frm, studio::StudioAddInHost& host);
// Gives frm the parent back; -1, or 0 after a failure shown in a box titled "GetParentFromMe".
long GetParentFromMe(forms::Form& frm, win32::HWND parent);

// --- position inside the studio's editor area, in pixels. Read and written in the coordinates
// MoveWindow takes (the client area of the window's parent: the editor area while embedded), so
// a position read at shut-down after the window was handed back loads where it was. Failures are
// ignored (an invalid handle reads 0 and moves nothing).
float GetWindowLeftInParent(win32::HWND hWnd, win32::HWND hWndParent);
float GetWindowTopInParent(win32::HWND hWnd, win32::HWND hWndParent);
// Moves the window, keeping the other coordinate (negative ones become 0) and its size (a size of
// 0 or less takes the parent's); rounded half to even.
void SetWindowLeftInParent(win32::HWND hWnd, win32::HWND hWndParent, float newLeft);
void SetWindowTopInParent(win32::HWND hWnd, win32::HWND hWndParent, float newTop);

}  // namespace pnalarm
