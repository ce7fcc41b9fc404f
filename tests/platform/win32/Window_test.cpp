/*
 * Checks the Win32-style calls for windows, posted calls, module names and language names against
 * fixed results. The window tests build small parent and child trees and end them with
 * DestroyWindow, which takes children along. The window listener and the queue of pending calls
 * outlive a single test, so a test that sets a listener puts the old one back, and tests that
 * depend on the queue's content clear it first. Sent messages reach the window procedure before
 * the call returns, while posted ones wait for DoEvents.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Error.h"
#include "win32/LocaleInfo.h"
#include "win32/MessageQueue.h"
#include "win32/Module.h"
#include "win32/Window.h"

namespace {

using namespace win32;

TEST(Window, SetParentReturnsThePreviousParentAndRefusesCycles) {
    HWND studio = CreateWindow("Studio");
    HWND area = CreateWindow("EditorArea", studio, {10, 20, 810, 620});
    HWND editor = CreateWindow("Editor");
    // The editor starts without a parent, so the first call returns 0; repeating it returns the
    // area, which is by then the parent.
    EXPECT_EQ(SetParent(editor, area), 0);
    EXPECT_EQ(SetParent(editor, area), area);
    EXPECT_EQ(GetParent(editor), area);
    // The chain is studio, area, editor, so putting the studio under the editor would close a
    // loop.
    EXPECT_THROW(SetParent(studio, editor), core::Error);
    EXPECT_THROW(SetParent(editor, 12345), core::Error);
    DestroyWindow(studio);
    EXPECT_FALSE(IsWindow(editor));  // children go with their parent
}

TEST(Window, ADisplayLayerHearsOfEveryChange) {
    std::string log;
    // The lambda writes to the local log by reference, so it must not stay installed after this
    // test. Creating the two windows below adds no digit to the log.
    auto old = SetWindowListener([&](HWND, WindowChange c) { log += std::to_string(static_cast<int>(c)); });
    HWND host = CreateWindow("Host");
    HWND w = CreateWindow("Editor");
    SetParent(w, host);
    MoveWindow(w, 1, 2, 3, 4);
    SetWindowLong(w, GWL_STYLE, WS_POPUP);
    DestroyWindow(host);
    SetWindowListener(old);
    EXPECT_EQ(log, "01233");  // parent, bounds, style, then both windows end
}

TEST(Window, PlacementIsInPixelsRelativeToTheParentsClientArea) {
    HWND studio = CreateWindow("Studio", 0, {100, 50, 1100, 850});
    HWND area = CreateWindow("EditorArea", studio, {10, 20, 810, 620});
    HWND editor = CreateWindow("Editor", area, {0, 0, 400, 300});
    RECT r, p;
    ASSERT_TRUE(GetWindowRect(editor, r));
    ASSERT_TRUE(GetWindowRect(area, p));
    // Offsets add up through the parents: left 100 + 10 + 0 = 110, top 50 + 20 + 0 = 70, and the
    // 400 by 300 size gives right 510 and bottom 370.
    EXPECT_EQ(r, (RECT{110, 70, 510, 370}));
    ASSERT_TRUE(MoveWindow(editor, 25, 5, 400, 300));
    GetWindowRect(editor, r);
    EXPECT_EQ(r.Left - p.Left, 25);  // what was set reads back the same way
    EXPECT_EQ(r.Top - p.Top, 5);
    EXPECT_FALSE(MoveWindow(99999, 0, 0, 1, 1));
    RECT none;
    EXPECT_FALSE(GetWindowRect(99999, none));
    DestroyWindow(studio);
}

TEST(Window, SubclassingChainsWindowProcedures) {
    HWND w = CreateWindow("Editor");
    std::string log;
    long original = GetWindowLong(w, GWL_WNDPROC);
    // Declared before the lambda, which reads it by reference at call time; it gets its real value
    // only when SetWindowLong returns the replaced procedure.
    long saved = 0;
    long mine = RegisterWindowProc([&](HWND h, unsigned msg, WPARAM wp, LPARAM lp) -> LRESULT {
        log += "mine(" + std::to_string(msg) + "," + std::to_string(wp) + "),";
        // The added 1 shows that the result passes through both procedures: the original returns
        // 0, so the sender sees 1.
        return CallWindowProc(saved, h, msg, wp, lp) + 1;
    });
    saved = SetWindowLong(w, GWL_WNDPROC, mine);
    EXPECT_EQ(saved, original);
    EXPECT_EQ(SendMessage(w, WM_ACTIVATE, WA_CLICKACTIVE, 0), 1);
    ActivateFromOutside(w, false);
    EXPECT_EQ(log, "mine(6,2),mine(6,0),");
    SetWindowLong(w, GWL_WNDPROC, saved);
    SendMessage(w, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(log, "mine(6,2),mine(6,0),");
    EXPECT_THROW(SetWindowLong(w, GWL_WNDPROC, 0), core::Error);
    // Style bits are kept as given.
    SetWindowLong(w, GWL_STYLE, GetWindowLong(w, GWL_STYLE) | WS_POPUP | WS_BORDER | WS_SYSMENU);
    // 0x80000000 for WS_POPUP, 0x00800000 for WS_BORDER and 0x00080000 for WS_SYSMENU make
    // 0x80880000, so the new window had no other bits set.
    EXPECT_EQ(static_cast<unsigned long>(GetWindowLong(w, GWL_STYLE)), 0x80880000ul);
    DestroyWindow(w);
}

TEST(Window, RegisteredMessagesAreBroadcastAndPostedLater) {
    unsigned id = RegisterWindowMessage("PN_EDITORS");
    EXPECT_GE(id, 0xC000u);
    EXPECT_EQ(RegisterWindowMessage("pn_editors"), id);
    EXPECT_NE(RegisterWindowMessage("OTHER"), id);
    HWND a = CreateWindow("A"), b = CreateWindow("B");
    std::string log;
    auto listen = [&](const char* name) {
        // The name is captured by value because the parameter is gone once listen returns; log and
        // id are locals of the test and can be references.
        return RegisterWindowProc([&, name](HWND, unsigned msg, WPARAM wp, LPARAM lp) -> LRESULT {
            if (msg == id) log += std::string(name) + "(" + std::to_string(wp) + "," + std::to_string(lp) + "),";
            return 0;
        });
    };
    SetWindowLong(a, GWL_WNDPROC, listen("a"));
    SetWindowLong(b, GWL_WNDPROC, listen("b"));
    SendMessage(HWND_BROADCAST, id, 1, 2);
    EXPECT_EQ(log, "a(1,2),b(1,2),");
    // Leaves the message posted next as the only pending call for DoEvents.
    ClearPendingCalls();
    EXPECT_TRUE(PostMessage(a, id, 3, 4));
    EXPECT_EQ(log, "a(1,2),b(1,2),");
    DoEvents();
    EXPECT_EQ(log, "a(1,2),b(1,2),a(3,4),");
    DestroyWindow(a);
    DestroyWindow(b);
}

TEST(MessageQueue, CallsPostedWhileRunningRunInTheSameDoEvents) {
    ClearPendingCalls();
    std::string log;
    PostCall([&] {
        log += "1";
        PostCall([&] { log += "3"; });
    });
    PostCall([&] { log += "2"; });
    // The call that logs 3 does not count yet, as it is posted only when the first one runs; it
    // then queues behind the one that logs 2.
    EXPECT_EQ(PendingCalls(), 2u);
    DoEvents();
    EXPECT_EQ(log, "123");
    EXPECT_EQ(PendingCalls(), 0u);
}

TEST(Module, FileNameOfTheLibraryHoldingAnAddress) {
    std::string name = GetModuleFileName(reinterpret_cast<const void*>(&CreateWindow));
    EXPECT_NE(name.find("libpnplatform"), std::string::npos) << name;
    EXPECT_EQ(name.front(), '/');
    EXPECT_THROW(GetModuleFileName(nullptr), core::Error);
}

TEST(LocaleInfo, EnglishNamesOfCommonLanguagesAndAnErrorForOthers) {
    EXPECT_EQ(GetLocaleInfo(1031), "German (Germany)");
    EXPECT_EQ(GetLocaleInfo(1033), "English (United States)");
    EXPECT_EQ(GetLocaleInfo(1036), "French (France)");
    EXPECT_THROW(GetLocaleInfo(4711), core::Error);
    EXPECT_THROW(GetLocaleInfo(1031, 3), core::Error);
    // In a German user interface (any German sublanguage) the names are German.
    EXPECT_EQ(GetLocaleInfo(1033, LOCALE_SLANGUAGE, 1031), "Englisch (Vereinigte Staaten)");
    // 3079 is 0x0C07 and 2055 is 0x0807; both have primary language 7 in the low ten bits, like
    // 1031 (0x0407), so the name comes out in German.
    EXPECT_EQ(GetLocaleInfo(3079, LOCALE_SLANGUAGE, 2055), "Deutsch (Österreich)");
    EXPECT_EQ(GetLocaleInfo(1036, LOCALE_SLANGUAGE, 1036), "French (France)");
    EXPECT_THROW(GetLocaleInfo(4711, LOCALE_SLANGUAGE, 1031), core::Error);
}

}  // namespace
