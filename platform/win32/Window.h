#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace win32 {

using HWND = long;
using WPARAM = long;
using LPARAM = long;
using LRESULT = long;
// A window procedure as the platform calls it.
using WindowProc = std::function<LRESULT(HWND, unsigned, WPARAM, LPARAM)>;

constexpr int GWL_WNDPROC = -4;
constexpr int GWL_STYLE = -16;
constexpr unsigned WM_ACTIVATE = 6;
constexpr WPARAM WA_INACTIVE = 0;
constexpr WPARAM WA_ACTIVE = 1;
constexpr WPARAM WA_CLICKACTIVE = 2;
constexpr HWND HWND_BROADCAST = 0xFFFF;
constexpr long WS_POPUP = static_cast<long>(0x80000000u);
constexpr long WS_BORDER = 0x00800000;
constexpr long WS_SYSMENU = 0x00080000;
constexpr long WS_CHILD = 0x40000000;

struct RECT {
    long Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const RECT&) const = default;
};

// --- windows: handles for forms and host areas. Positions are pixels relative to the parent's
// client area (the whole window: there are no borders in this stand-in); screen positions add up
// the parents.
// Creates a window (parent 0: top level). Its initial procedure is the default one, which answers 0.
HWND CreateWindow(std::string_view className, HWND parent = 0, RECT bounds = {});
void DestroyWindow(HWND hWnd);  // children are destroyed with it
bool IsWindow(HWND hWnd);
std::string WindowClassName(HWND hWnd);
// Returns the previous parent; error (core::Error 5) for an invalid handle or a parent that is
// the window itself or one of its children.
HWND SetParent(HWND hWnd, HWND newParent);
HWND GetParent(HWND hWnd);

// GWL_WNDPROC values are ids of registered procedures; GWL_STYLE the style bits, kept as given.
long GetWindowLong(HWND hWnd, int index);
long SetWindowLong(HWND hWnd, int index, long value);  // returns the previous value
// Registers a procedure so that it can be installed with SetWindowLong(GWL_WNDPROC); the id stays
// valid for the process.
long RegisterWindowProc(WindowProc proc);
LRESULT CallWindowProc(long procId, HWND hWnd, unsigned msg, WPARAM wParam, LPARAM lParam);

// Runs the window's current procedure now; HWND_BROADCAST sends to every window in creation order.
LRESULT SendMessage(HWND hWnd, unsigned msg, WPARAM wParam, LPARAM lParam);
// Queues the message on the deferred-call queue (MessageQueue.h).
bool PostMessage(HWND hWnd, unsigned msg, WPARAM wParam, LPARAM lParam);
// Names to ids from 0xC000; the same name (ignoring case) gives the same id in the process.
unsigned RegisterWindowMessage(std::string_view name);

bool GetWindowRect(HWND hWnd, RECT& rect);  // screen pixels; false for an invalid handle
bool MoveWindow(HWND hWnd, long x, long y, long width, long height, bool repaint = true);
RECT WindowBoundsInParent(HWND hWnd);

// Who owns the window (a form) hears when someone else moves it or sends it a message.
struct WindowOwner {
    std::function<void(const RECT& boundsInParent)> moved;
};
void SetWindowOwner(HWND hWnd, WindowOwner owner);
// The owner changes its own bounds without hearing about it.
void SetWindowBounds(HWND hWnd, const RECT& boundsInParent);

// What a display layer (the Qt peers) hears of every window: a new parent, new bounds (by
// MoveWindow or SetWindowBounds), a new style, the window's end. Returns the previous listener.
enum class WindowChange { Parent, Bounds, Style, Destroyed };
using WindowListener = std::function<void(HWND, WindowChange)>;
WindowListener SetWindowListener(WindowListener listener);

// Focus entering (true) or leaving (false) the window from outside: sends WM_ACTIVATE with
// WA_ACTIVE or WA_INACTIVE through the window's procedure.
void ActivateFromOutside(HWND hWnd, bool active);

}  // namespace win32
