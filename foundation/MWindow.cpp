/*
 * Subclasses the editor's main window, embeds it in the studio and reads or sets its position
 * there. HookEditorWindow puts EditorWindowProc in front of the window's own procedure; from then
 * on activation changes and the editors' message go to the handlers in MWindowEditorSpecific
 * before the saved procedure gets them. ActivationPause raises a shared counter that silences the
 * activation handlers, and EditorMsgBox holds one while its box is open. The position functions
 * all work from CurrentPlacement.
 */
#include "foundation/MWindow.h"

#include "core/Convert.h"
#include "core/Error.h"
#include "forms/App.h"
#include "forms/Form.h"
#include "forms/Runtime.h"
#include "foundation/MDialogs.h"
#include "foundation/MWindowEditorSpecific.h"
#include "studio/host/StudioAddInHost.h"

namespace pnalarm {

namespace {

// The one state shared by the hook, the window procedure and the pause. It has room for a single
// saved procedure, so one window can be subclassed at a time.
struct WindowState {
    long savedProc = 0;
    unsigned editorsMessage = 0;
    int pauseDepth = 0;
};

WindowState& S() {
    static WindowState s;
    return s;
}

// Whole pixels, halves to even; a value beyond a Long raises (and the move is skipped).
long Round(float v) { return core::CLng(core::Variant(v)); }

struct Placement {
    long left = 0, top = 0, width = 0, height = 0;
};

// The window in its parent's client coordinates and the size of the parent it is placed against.
Placement CurrentPlacement(win32::HWND hWnd, win32::HWND hWndParent) {
    Placement p;
    // The four values are assigned together after the bounds were read, so a failure leaves all of
    // them 0 and the parent's size is filled in below.
    core::Try([&] {
        win32::RECT r = win32::WindowBoundsInParent(hWnd);
        p = {r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top};
    });
    win32::RECT parent;
    if (win32::GetWindowRect(hWndParent, parent)) {
        if (p.width <= 0) p.width = parent.Right - parent.Left;
        if (p.height <= 0) p.height = parent.Bottom - parent.Top;
    }
    return p;
}

}  // namespace

// ---- subclassing

long EditorWindowProcId() {
    // The static registers the procedure on the first call and gives the same id ever after.
    static const long id = win32::RegisterWindowProc(&EditorWindowProc);
    return id;
}

long SavedWindowProc() { return S().savedProc; }
unsigned EditorsMessageId() { return S().editorsMessage; }

void HookEditorWindow(EditorForm& frm) {
    win32::HWND h = frm.EditorWindow().hWnd();
    // The old procedure must be read before it is replaced, since EditorWindowProc forwards every
    // message to it. Hooking twice without an unhook between would save EditorWindowProc's own id,
    // and forwarding would lead back to itself.
    S().savedProc = win32::GetWindowLong(h, win32::GWL_WNDPROC);
    win32::SetWindowLong(h, win32::GWL_WNDPROC, EditorWindowProcId());
    SetEditorForm(frm);
    S().editorsMessage = win32::RegisterWindowMessage(kEditorsMessageName);
}

bool UnhookEditorWindow(EditorForm& frm) {
    if (S().savedProc) win32::SetWindowLong(frm.EditorWindow().hWnd(), win32::GWL_WNDPROC, S().savedProc);
    ReleaseEditorForm();
    return false;
}

win32::LRESULT EditorWindowProc(win32::HWND hWnd, unsigned uMsg, win32::WPARAM wParam, win32::LPARAM lParam) {
    // A fault is reported inside GuardEntry and control goes on to the last return. A core::Error
    // leaves GuardEntry, so the handler below forwards the message itself before raising it again;
    // either way the message is forwarded once.
    try {
        // A fault of a handler is the editor's to report; the window still gets its message.
        GuardEntry("EditorWindowProc", [&] {
            if (uMsg == win32::WM_ACTIVATE && !ActivationPaused()) {
                if (wParam == win32::WA_ACTIVE || wParam == win32::WA_CLICKACTIVE)
                    OnEditorActivate();
                else
                    OnEditorDeactivate();  // WA_INACTIVE, or an activation with the minimized state in the high word
            }
            // The id is 0 until it is registered, and 0 is also a valid message number (WM_NULL),
            // hence the first test. OnEditorsMessage takes both parameters by reference, so what
            // it changes is what the saved procedure receives.
            if (S().editorsMessage != 0 && uMsg == S().editorsMessage) OnEditorsMessage(wParam, lParam);
        });
    } catch (const core::Error&) {
        // The handlers have no trap of their own; the window still gets its message.
        win32::CallWindowProc(S().savedProc, hWnd, uMsg, wParam, lParam);
        throw;
    }
    return win32::CallWindowProc(S().savedProc, hWnd, uMsg, wParam, lParam);
}

// ---- activation pause

ActivationPause::ActivationPause() { ++S().pauseDepth; }
ActivationPause::~ActivationPause() { --S().pauseDepth; }
// With a dialog open the depth is 1 and a box above it makes it 2; closing the box gives 1, so the
// activation stays paused until the dialog ends too.
bool ActivationPaused() { return S().pauseDepth > 0; }
int ActivationPauseDepth() { return S().pauseDepth; }

// ---- message box

long EditorMsgBox(const std::string& prompt, long buttons, const std::string& title, const std::string& helpFile,
                  long context) {
    std::string caption = title.empty() ? forms::App::Title() : title;
    // Released by its destructor, so the pause also ends when MsgBox raises.
    ActivationPause pause;
    return forms::MsgBox(prompt, static_cast<int>(buttons), caption, helpFile, context);
}

// ---- embedding

win32::HWND SetParentFromMe(forms::Form& frm, studio::StudioAddInHost& host) {
    win32::HWND result = 0;
    try {
        win32::HWND h = frm.hWnd();
        long style = win32::GetWindowLong(h, win32::GWL_STYLE);
        // The new bits are joined to the present style with OR, so the styles the form already has
        // are kept.
        win32::SetWindowLong(h, win32::GWL_STYLE, style | win32::WS_POPUP | win32::WS_BORDER | win32::WS_SYSMENU);
        win32::HWND parent = host.GetEditorParentWindow();
        // The last step sets the result, so an error raised in any step before it leaves 0.
        result = win32::SetParent(h, parent);
    } catch (const core::Error& e) {
        forms::MsgBox(e.Description, forms::vbOKOnly, "SetParentFromMe");
    }
    return result;
}

long GetParentFromMe(forms::Form& frm, win32::HWND parent) {
    try {
        win32::SetParent(frm.hWnd(), parent);
        return -1;
    } catch (const core::Error& e) {
        forms::MsgBox(e.Description, forms::vbOKOnly, "GetParentFromMe");
        return 0;
    }
}

// ---- position

float GetWindowLeftInParent(win32::HWND hWnd, win32::HWND hWndParent) {
    return static_cast<float>(CurrentPlacement(hWnd, hWndParent).left);
}

float GetWindowTopInParent(win32::HWND hWnd, win32::HWND hWndParent) {
    return static_cast<float>(CurrentPlacement(hWnd, hWndParent).top);
}

void SetWindowLeftInParent(win32::HWND hWnd, win32::HWND hWndParent, float newLeft) {
    core::Try([&] {
        Placement p = CurrentPlacement(hWnd, hWndParent);
        // MoveWindow sets position and size together, so the values that should stay are read
        // first and passed back. With top at -3 and newLeft 12.5 the window goes to left 12, top
        // 0.
        long top = p.top < 0 ? 0 : p.top;
        long left = newLeft < 0 ? 0 : Round(newLeft);
        win32::MoveWindow(hWnd, left, top, p.width, p.height, true);
    });
}

void SetWindowTopInParent(win32::HWND hWnd, win32::HWND hWndParent, float newTop) {
    core::Try([&] {
        Placement p = CurrentPlacement(hWnd, hWndParent);
        long left = p.left < 0 ? 0 : p.left;
        // The sign is tested before rounding, so -0.4 gives 0 without a call of Round.
        long top = newTop < 0 ? 0 : Round(newTop);
        win32::MoveWindow(hWnd, left, top, p.width, p.height, true);
    });
}

}  // namespace pnalarm
