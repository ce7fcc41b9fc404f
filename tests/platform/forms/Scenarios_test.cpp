/*
 * Drives whole forms through simulated user input and checks the combined result: text and caret,
 * page and focus, window geometry, peer creation, and nested modal dialogs. Each test builds its
 * own form, shows it, subscribes handlers that record into local variables, acts through UserInput
 * or win32 calls, then compares the record. Handlers capture those locals by reference, so the
 * actions have to run while the test body is still active. Modal boxes and forms need their
 * expectation queued on TestModal before the call that opens them.
 */
#include "DemoForm.h"
#include "forms/Keys.h"
#include "forms/TabbedDialog.h"
#include "forms/UserInput.h"
#include "win32/Window.h"

using forms::UserInput;

namespace {

class ScenariosTest : public FormsTest {};

// A filter in Change that drops blanks and keeps the caret, as an input filter does.
TEST_F(ScenariosTest, ChangeHandlerRewritingTheTextKeepsTheCaret) {
    auto f = forms::New<FDemo>();
    f->Show();
    std::vector<long> carets;
    f->txtName.Change.Subscribe([&] {
        auto& t = f->txtName;
        carets.push_back(t.SelStart());
        std::string filtered;
        for (char c : t.Text())
            if (c != ' ') filtered += c;
        // Ends the recursion: SetText raises Change again, and that nested call finds nothing left
        // to filter.
        if (filtered != t.Text()) {
            // The caret is read before SetText, which resets it to 0. After the blank, the outer
            // call records 6 and the nested one 0; restoring 6 on the five characters of "Motor"
            // leaves the caret at the end, so "1" lands there and records 6.
            long caret = t.SelStart();
            t.SetText(filtered);
            t.SetSelStart(caret);
        }
    });
    UserInput::Type(f->txtName, "Motor 1");
    EXPECT_EQ(f->txtName.Text(), "Motor1");
    EXPECT_EQ(carets, (std::vector<long>{1, 2, 3, 4, 5, 6, 0, 6}));
    EXPECT_EQ(f->txtName.SelStart(), 6);
}

// A dialog whose KeyDown sends Ctrl+Tab and Tab to its tab control, as the dialogs do.
class FPaged : public forms::Form {
public:
    FPaged()
        : Form("FPaged"),
          txtName(Add<forms::TextBox>("txtName")),
          tabClass(Add<forms::TabbedDialog>("tabClass")),
          txtSign(Add<forms::TextBox>("txtSign", &tabClass)) {
        tabClass.SetTabs(2);
        txtSign.SetContainerPage(1);
        SetKeyPreview(true);
        KeyDown.Subscribe([this](int& code, int& shift) {
            // KeyPreview brings the sent Ctrl+Tab through this handler too. The focus test lets it
            // pass once the tab control is active; otherwise the keys would be sent again without
            // end.
            if (code == forms::vbKeyTab && (shift & forms::vbCtrlMask) && ActiveControl() != &tabClass) {
                tabClass.SetFocus();
                // Ctrl+Tab turns to page 1, then the plain Tab moves on to txtSign, which sits on
                // that page.
                forms::SendKeys("^{TAB}{TAB}");
            }
        });
    }
    // tabClass has to stay declared before txtSign, because members initialize in declaration
    // order and txtSign's initializer takes its address.
    forms::TextBox& txtName;
    forms::TabbedDialog& tabClass;
    forms::TextBox& txtSign;
};

TEST_F(ScenariosTest, CtrlTabFromATextBoxShowsTheOtherPageAndMovesOn) {
    auto f = forms::New<FPaged>();
    f->Show();
    UserInput::PressKey(f->txtName, forms::vbKeyTab, forms::vbCtrlMask);
    EXPECT_EQ(f->tabClass.Tab(), 1);
    EXPECT_EQ(f->ActiveControl(), &f->txtSign);
}

TEST_F(ScenariosTest, FormWindowFollowsMoveWindowAndHearsActivationFromOutside) {
    auto f = forms::New<FDemo>();
    f->Show();
    win32::HWND host = win32::CreateWindow("EditorArea", 0, {0, 0, 800, 600});
    EXPECT_EQ(win32::SetParent(f->hWnd(), host), 0);
    std::string resizes;
    f->Resize.Subscribe([&] { resizes += "Resize,"; });
    win32::MoveWindow(f->hWnd(), 10, 20, 400, 300);
    // Windows are placed in pixels and forms in twips, 15 to the pixel: 10 * 15 = 150 and 400 * 15
    // = 6000.
    EXPECT_EQ(f->Left(), 150);
    EXPECT_EQ(f->Width(), 6000);
    EXPECT_EQ(resizes, "Resize,");
    f->SetLeft(300);  // 20 pixels
    win32::RECT r;
    win32::GetWindowRect(f->hWnd(), r);
    EXPECT_EQ(r.Left, 20);

    std::string activations;
    // Captured by reference because the procedure must be registered before SetWindowLong can
    // return the previous one to forward to.
    long saved = 0;
    long proc = win32::RegisterWindowProc([&](win32::HWND h, unsigned m, win32::WPARAM w, win32::LPARAM l) -> win32::LRESULT {
        if (m == win32::WM_ACTIVATE) activations += std::to_string(w) + ",";
        return win32::CallWindowProc(saved, h, m, w, l);
    });
    saved = win32::SetWindowLong(f->hWnd(), win32::GWL_WNDPROC, proc);
    UserInput::FocusFromOutside(*f, false);
    UserInput::FocusFromOutside(*f, true);
    // A modal box of its own sends nothing.
    TestModal modal;
    modal.ExpectBox(forms::vbOK);
    forms::MsgBox("Hello");
    EXPECT_EQ(activations, "0,1,");
    // Puts the former procedure back before the strings and variables the lambda refers to go out
    // of scope.
    win32::SetWindowLong(f->hWnd(), win32::GWL_WNDPROC, saved);
    win32::DestroyWindow(host);
}

TEST_F(ScenariosTest, PeerFactoryIsAskedWhenAFormWithoutPeerIsShown) {
    std::vector<std::string> asked;
    struct NoPeer : forms::ControlPeer {
        void PropertyChanged(forms::Control&, std::string_view) override {}
        void ControlDestroyed(forms::Control&) override {}
    } peer;
    // The factory is global state, so the previous one is kept and restored below for later tests.
    auto old = forms::SetPeerFactory([&](forms::Form& f) {
        asked.push_back(f.Name());
        f.SetPeer(&peer);
    });
    auto f = forms::New<FDemo>();
    f->Show();
    f->Hide();
    f->Show();  // has its peer now
    forms::SetPeerFactory(old);
    EXPECT_EQ(asked, (std::vector<std::string>{"FDemo"}));
    f->SetPeer(nullptr);
}

TEST_F(ScenariosTest, ThreeModalFormsDeepAndUnloadFromInsideAHandler) {
    TestModal modal;
    std::vector<std::shared_ptr<FDemo>> dlg{forms::New<FDemo>(), forms::New<FDemo>(), forms::New<FDemo>()};
    // Show(1) blocks inside the click handler, so each click returns only after the next dialog
    // has closed. The index is copied because the handler runs after the loop has ended.
    for (int i = 0; i < 2; ++i)
        dlg[i]->chkFlag.Click.Subscribe([&, i] { dlg[i + 1]->Show(1, dlg[i].get()); });
    std::string order;
    for (int i = 0; i < 3; ++i)
        modal.ExpectForm("FDemo", [&, i](forms::Form& f) {
            EXPECT_EQ(&f, dlg[i].get());
            order += "in" + std::to_string(i) + ",";
            if (i < 2) UserInput::Click(dlg[i]->chkFlag);
            order += "out" + std::to_string(i) + ",";
            // The handler unloads its own form.
            dlg[i]->cmdOk.Click.Subscribe([&, i] { dlg[i]->Unload(); });
            UserInput::Click(dlg[i]->cmdOk);
        });
    // Runs the whole chain: each script enters, clicks to open the next form, and continues only
    // once that one is unloaded, which gives in0,in1,in2 and then out2,out1,out0.
    dlg[0]->Show(1);
    EXPECT_EQ(order, "in0,in1,in2,out2,out1,out0,");
    for (auto& d : dlg) EXPECT_FALSE(d->Loaded());
}

}  // namespace
