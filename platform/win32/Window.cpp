/*
 * Keeps windows as plain records in a process-wide table, next to a list of numbered window
 * procedures, so that calls on handles work without native windows behind them. A message goes
 * from SendMessage through the procedure id stored in the window to CallWindowProc; PostMessage
 * takes the same path later, from the deferred-call queue. Changes of parent, bounds and style,
 * and the end of a window, are reported to one listener after the table has been updated. All
 * functions share the State behind S(), which takes no lock, so the calls belong on one thread.
 */
#include "win32/Window.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

#include "core/Error.h"
#include "core/Text.h"
#include "win32/MessageQueue.h"

namespace win32 {

namespace {

struct WindowData {
    std::string className;
    HWND parent = 0;
    RECT bounds;  // relative to the parent
    long style = 0;
    long proc = 0;
    WindowOwner owner;
};

struct State {
    std::map<HWND, WindowData> windows;  // ordered by handle = creation order
    std::vector<WindowProc> procs;       // id = index + 1
    std::unordered_map<std::string, unsigned, core::TextHash, core::TextEq> messages;
    // Incremented before use: the first window gets 0x10001, so no handle is 0 (no window) or
    // equals HWND_BROADCAST (0xFFFF).
    HWND next = 0x10000;
    long defaultProc = 0;
    WindowListener listener;
};

State& S() {
    static State s;
    return s;
}

// The reference stays valid while other windows come and go, because map nodes do not move; it
// ends when this window is erased.
WindowData& Data(HWND h, const char* what) {
    auto it = S().windows.find(h);
    if (it == S().windows.end())
        throw core::Error(core::err::InvalidProcedureCall, std::string(what) + ": invalid window handle " + std::to_string(h));
    return it->second;
}

void Tell(HWND h, WindowChange change);

// Registered on first need and then shared; 0 can mean "not yet" because ids start at 1.
long DefaultProc() {
    if (!S().defaultProc) S().defaultProc = RegisterWindowProc([](HWND, unsigned, WPARAM, LPARAM) -> LRESULT { return 0; });
    return S().defaultProc;
}

// Screen position of a window's origin.
void Origin(HWND h, long& x, long& y) {
    x = y = 0;
    // Adds up the offsets to the top level. A window at 10 in a parent at 100 gives 110. The loop
    // ends because SetParent refuses cycles.
    for (HWND w = h; w;) {
        auto it = S().windows.find(w);
        if (it == S().windows.end()) break;
        x += it->second.bounds.Left;
        y += it->second.bounds.Top;
        w = it->second.parent;
    }
}

void Tell(HWND h, WindowChange change) {
    if (S().listener) S().listener(h, change);
}

}  // namespace

WindowListener SetWindowListener(WindowListener listener) {
    WindowListener old = std::move(S().listener);
    S().listener = std::move(listener);
    return old;
}

HWND CreateWindow(std::string_view className, HWND parent, RECT bounds) {
    if (parent) Data(parent, "CreateWindow");
    HWND h = ++S().next;
    WindowData d;
    d.className = std::string(className);
    d.parent = parent;
    d.bounds = bounds;
    d.proc = DefaultProc();
    S().windows.emplace(h, std::move(d));
    return h;
}

void DestroyWindow(HWND hWnd) {
    // The handles are collected first because the recursive calls erase from the map being walked.
    // Children go before their parent, and the listener is told after the erase, when IsWindow
    // already answers false.
    std::vector<HWND> children;
    for (auto& [h, d] : S().windows)
        if (d.parent == hWnd) children.push_back(h);
    for (HWND c : children) DestroyWindow(c);
    if (S().windows.erase(hWnd)) Tell(hWnd, WindowChange::Destroyed);
}

bool IsWindow(HWND hWnd) { return S().windows.count(hWnd) > 0; }

std::string WindowClassName(HWND hWnd) { return Data(hWnd, "WindowClassName").className; }

HWND SetParent(HWND hWnd, HWND newParent) {
    WindowData& d = Data(hWnd, "SetParent");
    if (newParent) {
        Data(newParent, "SetParent");
        // Climbs from the new parent to the top. Meeting hWnd on the way means the new parent is
        // hWnd or lies below it, and such a ring would keep Origin looping for ever.
        for (HWND p = newParent; p; p = S().windows.count(p) ? S().windows[p].parent : 0)
            if (p == hWnd) throw core::Error(core::err::InvalidProcedureCall, "SetParent: a window cannot become its own child");
    }
    HWND old = d.parent;
    d.parent = newParent;
    Tell(hWnd, WindowChange::Parent);
    return old;
}

HWND GetParent(HWND hWnd) { return Data(hWnd, "GetParent").parent; }

long GetWindowLong(HWND hWnd, int index) {
    WindowData& d = Data(hWnd, "GetWindowLong");
    if (index == GWL_WNDPROC) return d.proc;
    if (index == GWL_STYLE) return d.style;
    throw core::Error(core::err::InvalidProcedureCall, "GetWindowLong: unknown index " + std::to_string(index));
}

long SetWindowLong(HWND hWnd, int index, long value) {
    WindowData& d = Data(hWnd, "SetWindowLong");
    long old;
    if (index == GWL_WNDPROC) {
        // Ids run from 1 to the number of procedures: with three registered, 0 and 4 are refused.
        if (value <= 0 || value > static_cast<long>(S().procs.size()))
            throw core::Error(core::err::InvalidProcedureCall, "SetWindowLong: not a window procedure");
        old = d.proc;
        d.proc = value;
    } else if (index == GWL_STYLE) {
        old = d.style;
        d.style = value;
        Tell(hWnd, WindowChange::Style);
    } else {
        throw core::Error(core::err::InvalidProcedureCall, "SetWindowLong: unknown index " + std::to_string(index));
    }
    return old;
}

long RegisterWindowProc(WindowProc proc) {
    // The id is the position plus one. Entries are not removed, so an id handed out keeps its
    // meaning.
    S().procs.push_back(std::move(proc));
    return static_cast<long>(S().procs.size());
}

LRESULT CallWindowProc(long procId, HWND hWnd, unsigned msg, WPARAM wParam, LPARAM lParam) {
    if (procId <= 0 || procId > static_cast<long>(S().procs.size()))
        throw core::Error(core::err::InvalidProcedureCall, "CallWindowProc: not a window procedure");
    WindowProc proc = S().procs[procId - 1];  // a copy: the procedure may register others
    return proc(hWnd, msg, wParam, lParam);
}

LRESULT SendMessage(HWND hWnd, unsigned msg, WPARAM wParam, LPARAM lParam) {
    if (hWnd == HWND_BROADCAST) {
        // Works on a copy of the handles, since a procedure may create or destroy windows; the
        // IsWindow test skips those destroyed by an earlier one.
        std::vector<HWND> all;
        for (auto& [h, d] : S().windows) all.push_back(h);
        for (HWND h : all)
            if (IsWindow(h)) CallWindowProc(S().windows[h].proc, h, msg, wParam, lParam);
        return 0;
    }
    return CallWindowProc(Data(hWnd, "SendMessage").proc, hWnd, msg, wParam, lParam);
}

bool PostMessage(HWND hWnd, unsigned msg, WPARAM wParam, LPARAM lParam) {
    if (hWnd != HWND_BROADCAST && !IsWindow(hWnd)) return false;
    PostCall([=] {
        // Tested again because the window may be destroyed between queueing and running;
        // SendMessage would then raise from the queue.
        if (hWnd == HWND_BROADCAST || IsWindow(hWnd)) SendMessage(hWnd, msg, wParam, lParam);
    });
    return true;
}

unsigned RegisterWindowMessage(std::string_view name) {
    if (name.empty()) throw core::Error(core::err::InvalidProcedureCall, "RegisterWindowMessage: empty name");
    auto& m = S().messages;
    auto it = m.find(name);
    if (it != m.end()) return it->second;
    // Names are not removed, so the count yields a new number each time: 0xC000, then 0xC001.
    unsigned id = 0xC000u + static_cast<unsigned>(m.size());
    m.emplace(std::string(name), id);
    return id;
}

bool GetWindowRect(HWND hWnd, RECT& rect) {
    auto it = S().windows.find(hWnd);
    if (it == S().windows.end()) return false;
    long x, y;
    // Starts at the parent because the bounds are relative to it: left 10 in a parent at 100 gives
    // 110; parent 0 adds nothing.
    Origin(it->second.parent, x, y);
    const RECT& b = it->second.bounds;
    rect = {b.Left + x, b.Top + y, b.Right + x, b.Bottom + y};
    return true;
}

bool MoveWindow(HWND hWnd, long x, long y, long width, long height, bool) {
    auto it = S().windows.find(hWnd);
    if (it == S().windows.end() || width < 0 || height < 0) return false;
    it->second.bounds = {x, y, x + width, y + height};
    // A copy, so that a callback that sets a new owner does not destroy the function while it
    // runs.
    auto moved = it->second.owner.moved;
    if (moved) moved(it->second.bounds);
    Tell(hWnd, WindowChange::Bounds);
    return true;
}

RECT WindowBoundsInParent(HWND hWnd) { return Data(hWnd, "WindowBoundsInParent").bounds; }

void SetWindowOwner(HWND hWnd, WindowOwner owner) { Data(hWnd, "SetWindowOwner").owner = std::move(owner); }

void SetWindowBounds(HWND hWnd, const RECT& boundsInParent) {
    // Takes edges, where MoveWindow takes a width and a height.
    Data(hWnd, "SetWindowBounds").bounds = boundsInParent;
    Tell(hWnd, WindowChange::Bounds);
}

void ActivateFromOutside(HWND hWnd, bool active) {
    SendMessage(hWnd, WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE, 0);
}

}  // namespace win32
