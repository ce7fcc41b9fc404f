/*
 * Checks the subclassed window procedure of the editor, the pause that keeps its handlers quiet
 * while a dialog is open, and the placing of the window inside the studio. A message sent to the
 * window goes to the installed procedure, which may run handlers on the registered form and then
 * passes it on to the procedure saved at hooking. The form, the saved procedure and the pause
 * depth are shared state, so tests have to unhook and let their pauses end. The embedding tests
 * use plain windows and a host that offers only an editor area.
 */
#include "foundation/MWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Error.h"
#include "forms/App.h"
#include "forms/Form.h"
#include "forms/ScriptedModal.h"
#include "foundation/MWindowEditorSpecific.h"
#include "studio/host/StudioAddInHost.h"
#include "win32/Window.h"

namespace pnalarm {
namespace {

// The main window as the activation handlers see it: every call is logged.
class FakeMain : public forms::Form, public EditorForm {
public:
    // One object serves as the window and as the interface the handlers call, so EditorWindow
    // hands back the object itself.
    FakeMain() : Form("frmtabGrid") {}
    forms::Form& EditorWindow() override { return *this; }
    void CloseMessageGrid() override { Log("Close"); }
    void RequeryMessageTable() override {
        Log("Requery");
        // Thrown after logging, so the log shows how far the handler came. The two flags raise
        // different kinds of exception, a core::Error and a standard one, which the window
        // procedure treats differently.
        if (failRequery) throw core::Error(3021, "Either BOF or EOF is True");
        if (faultRequery) throw std::out_of_range("vector::at");
    }
    void ReBindMessageGrid() override { Log("ReBind"); }
    bool VerifyAdds() override {
        Log("VerifyAdds");
        return true;
    }
    void CloseOutputRecordset() override { Log("CloseOutput"); }

    // Empties the log as it reads it, so each check sees just the calls made since the one before.
    std::string TakeLog() {
        std::string s = m_log;
        m_log.clear();
        return s;
    }
    bool failRequery = false;
    bool faultRequery = false;

private:
    void Log(const char* what) { m_log += (m_log.empty() ? "" : ",") + std::string(what); }
    std::string m_log;
};

// Answers boxes and forms from a script set up beforehand. Whatever the script object complains
// about becomes a test failure.
struct Modal : forms::ScriptedModal {
    Modal() : forms::ScriptedModal([](const std::string& m) { ADD_FAILURE() << m; }) {}
};

// The main window with a procedure of its own before subclassing, which logs what reaches it and
// answers 42 (so that tests see the answer come back through EditorWindowProc).
class WindowProcTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The form needs a shared owner, because SetEditorForm refuses one without.
        frm = forms::New<FakeMain>();
        hWnd = frm->hWnd();
        oldProc = win32::RegisterWindowProc([this](win32::HWND, unsigned msg, win32::WPARAM w, win32::LPARAM l) -> long {
            reached.push_back(std::to_string(msg) + ":" + std::to_string(w) + ":" + std::to_string(l));
            return 42;
        });
        // Must happen before Hook, which saves the procedure it finds here as the one to pass
        // messages on to.
        win32::SetWindowLong(hWnd, win32::GWL_WNDPROC, oldProc);
        // EditorMsgBox shows this title when the caller gives none.
        forms::App::SetTitle("PNAlarmEditor");
    }
    void TearDown() override {
        // A test that unhooks by itself clears the flag, so the window is not unhooked twice. The
        // depth check catches a pause that was never lowered in the very test that left it.
        if (hooked) UnhookEditorWindow(*frm);
        EXPECT_EQ(ActivationPauseDepth(), 0);
    }
    void Hook() {
        HookEditorWindow(*frm);
        hooked = true;
    }
    // Goes through SendMessage, so the installed procedure runs as a whole and its answer comes
    // back.
    long Activate(win32::WPARAM wParam) { return win32::SendMessage(hWnd, win32::WM_ACTIVATE, wParam, 0); }
    // Lists the messages that got through to the old procedure as msg:wParam:lParam and forgets
    // them; an activation with wParam 1 reads 6:1:0.
    std::string Reached() {
        std::string s;
        for (auto& r : reached) s += (s.empty() ? "" : " ") + r;
        reached.clear();
        return s;
    }

    std::shared_ptr<FakeMain> frm;
    win32::HWND hWnd = 0;
    long oldProc = 0;
    bool hooked = false;
    std::vector<std::string> reached;
};

TEST_F(WindowProcTest, HookInstallsTheProcedureAndRegistersTheEditorsMessage) {
    Hook();
    EXPECT_EQ(win32::GetWindowLong(hWnd, win32::GWL_WNDPROC), EditorWindowProcId());
    EXPECT_EQ(SavedWindowProc(), oldProc);
    // The name differs in case from the PN_EDITORS used further down, and both give the same
    // message number.
    EXPECT_EQ(EditorsMessageId(), win32::RegisterWindowMessage("pn_editors"));
    EXPECT_EQ(EditorFormOfHandlers(), frm.get());
}

TEST_F(WindowProcTest, ActivationRunsOneHandlerAndEveryMessageGoesOn) {
    Hook();
    // The whole wParam decides, not its low word: 0x10001 is 65537, not 1, so it runs the
    // deactivation handlers. Only the plain values 1 and 2 count as activation.
    struct Case { win32::WPARAM wParam; const char* handlers; } cases[] = {
        {win32::WA_ACTIVE, "Close,Requery,ReBind"},
        {win32::WA_CLICKACTIVE, "Close,Requery,ReBind"},
        {win32::WA_INACTIVE, "VerifyAdds,CloseOutput"},
        {0x10001, "VerifyAdds,CloseOutput"},  // activated while minimized
        {0x10002, "VerifyAdds,CloseOutput"},
        {3, "VerifyAdds,CloseOutput"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Activate(c.wParam), 42) << c.wParam;
        EXPECT_EQ(frm->TakeLog(), c.handlers) << c.wParam;
        EXPECT_EQ(Reached(), "6:" + std::to_string(c.wParam) + ":0") << c.wParam;
    }
    // Any other message only goes on.
    EXPECT_EQ(win32::SendMessage(hWnd, 0x0010, 7, 8), 42);
    EXPECT_EQ(frm->TakeLog(), "");
    EXPECT_EQ(Reached(), "16:7:8");
}

TEST_F(WindowProcTest, FocusFromOutsideActivatesAndDeactivates) {
    Hook();
    win32::ActivateFromOutside(hWnd, false);
    win32::ActivateFromOutside(hWnd, true);
    // One log for both steps shows the order: the deactivation handlers ran first, then those of
    // the activation.
    EXPECT_EQ(frm->TakeLog(), "VerifyAdds,CloseOutput,Close,Requery,ReBind");
}

TEST_F(WindowProcTest, EditorsMessageLetsTheValueTableGoOnlyForItsCombination) {
    Hook();
    unsigned id = win32::RegisterWindowMessage("PN_EDITORS");
    // The output is closed when lParam is 2 and wParam is neither 0 nor 2; -1 qualifies. The other
    // combinations run no handler, but the old procedure still receives them.
    struct Case { win32::WPARAM wParam; win32::LPARAM lParam; const char* handlers; } cases[] = {
        {3, 2, "CloseOutput"}, {1, 2, "CloseOutput"}, {-1, 2, "CloseOutput"},
        {2, 2, ""},            {1, 1, ""},            {0, 2, ""},
        {1, 0, ""},
    };
    for (const auto& c : cases) {
        win32::SendMessage(win32::HWND_BROADCAST, id, c.wParam, c.lParam);  // as another editor sends it
        EXPECT_EQ(frm->TakeLog(), c.handlers) << c.wParam << "," << c.lParam;
        EXPECT_EQ(Reached(), std::to_string(id) + ":" + std::to_string(c.wParam) + ":" + std::to_string(c.lParam));
    }
}

TEST_F(WindowProcTest, UnhookPutsTheOldProcedureBackAndTheHandlersStop) {
    Hook();
    EXPECT_FALSE(UnhookEditorWindow(*frm));
    hooked = false;
    EXPECT_EQ(win32::GetWindowLong(hWnd, win32::GWL_WNDPROC), oldProc);
    EXPECT_EQ(SavedWindowProc(), oldProc);  // kept
    EXPECT_EQ(EditorFormOfHandlers(), nullptr);
    // The message now goes straight to the old procedure: it still answers 42, and nothing is
    // logged.
    EXPECT_EQ(Activate(win32::WA_ACTIVE), 42);
    EXPECT_EQ(frm->TakeLog(), "");
    EXPECT_EQ(Reached(), "6:1:0");
}

TEST_F(WindowProcTest, HandlersDoNothingWithoutAFormOrOnceItIsGone) {
    OnEditorActivate();
    OnEditorDeactivate();
    // 1 and 2 form the combination that closes the output when a form is set, so the silence here
    // is due to the missing form.
    win32::WPARAM w = 1;
    win32::LPARAM l = 2;
    OnEditorsMessage(w, l);
    EXPECT_EQ(frm->TakeLog(), "");

    auto other = forms::New<FakeMain>();
    SetEditorForm(*other);
    EXPECT_EQ(EditorFormOfHandlers(), other.get());
    // The handlers do not keep the form alive: once its last owner lets go, the lookup gives null
    // instead of a dangling pointer. Releasing afterwards is still allowed.
    other.reset();  // the window went without being unhooked
    EXPECT_EQ(EditorFormOfHandlers(), nullptr);
    OnEditorActivate();
    ReleaseEditorForm();
}

TEST_F(WindowProcTest, AFormWithoutSharedOwnerIsRefused) {
    // Lives on the stack, so no shared pointer owns it and its end could not be noticed. The
    // refusal names the form and leaves the handlers without one.
    FakeMain local;
    try {
        SetEditorForm(local);
        ADD_FAILURE();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.Number, core::err::InvalidProcedureCall);
        EXPECT_NE(e.Description.find("frmtabGrid"), std::string::npos);
    }
    EXPECT_EQ(EditorFormOfHandlers(), nullptr);
}

TEST_F(WindowProcTest, AFailingHandlerReachesTheSenderAndTheWindowStillGetsTheMessage) {
    Hook();
    frm->failRequery = true;
    try {
        // A core::Error travels out through SendMessage to the caller. ReBind is skipped, yet the
        // old procedure has received the message by then.
        Activate(win32::WA_ACTIVE);
        ADD_FAILURE();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.Number, 3021);
    }
    EXPECT_EQ(frm->TakeLog(), "Close,Requery");
    EXPECT_EQ(Reached(), "6:1:0");
}

TEST_F(WindowProcTest, AFaultInAHandlerIsReportedAndTheSenderGoesOn) {
    Hook();
    frm->faultRequery = true;
    Modal modal;
    // The script has to be in place before the activation, because the box opens inside it. Unlike
    // a core::Error, a standard exception ends in this box, and the sender gets the usual 42.
    modal.ExpectBox(forms::vbOK);
    EXPECT_EQ(Activate(win32::WA_ACTIVE), 42);
    ASSERT_EQ(modal.Boxes().size(), 1u);
    EXPECT_EQ(modal.Boxes()[0].prompt, "Unexpected error: vector::at");
    EXPECT_EQ(modal.Boxes()[0].title, "EditorWindowProc");
    EXPECT_EQ(frm->TakeLog(), "Close,Requery");
    EXPECT_EQ(Reached(), "6:1:0");
}

// ---- the message box and the activation pause

TEST_F(WindowProcTest, MessageBoxButtonsTitleHelpAndAnswers) {
    Modal modal;
    struct Case { long buttons; int answer; const char* title; const char* shownTitle; } cases[] = {
        {0, forms::vbOK, "", "PNAlarmEditor"},
        {4, forms::vbYes, "", "PNAlarmEditor"},
        {4, forms::vbNo, "VerifyAdds", "VerifyAdds"},
        {257, forms::vbOK, "", "PNAlarmEditor"},
        {257, forms::vbCancel, "Delete", "Delete"},
    };
    for (const auto& c : cases) {
        modal.ExpectBox(c.answer);
        // The buttons value must reach the box unchanged, and an empty title is replaced by that
        // of the application. The check after each answer shows that the pause ends with the box.
        EXPECT_EQ(EditorMsgBox("Sure?", c.buttons, c.title), c.answer) << c.buttons;
        const forms::MessageBoxRequest& b = modal.Boxes().back();
        EXPECT_EQ(b.prompt, "Sure?");
        EXPECT_EQ(b.buttons, c.buttons);
        EXPECT_EQ(b.title, c.shownTitle);
        EXPECT_FALSE(ActivationPaused());
    }
    modal.ExpectBox(forms::vbOK);
    EditorMsgBox("Help?", 0, "", "PNAlarm.chm", 20025);
    EXPECT_EQ(modal.Boxes().back().helpFile, "PNAlarm.chm");
    EXPECT_EQ(modal.Boxes().back().context, 20025);
}

TEST_F(WindowProcTest, WhileABoxIsOpenActivationReachesTheWindowButNoHandler) {
    Hook();
    Modal modal;
    // Runs while the box is open, so the two activations arrive in the middle of the pause.
    // Without it they would log VerifyAdds,CloseOutput,Close,Requery,ReBind.
    modal.ExpectBox([&](const forms::MessageBoxRequest&) {
        EXPECT_TRUE(ActivationPaused());
        Activate(win32::WA_INACTIVE);  // the box takes the focus
        Activate(win32::WA_ACTIVE);    // and gives it back
        return forms::vbOK;
    });
    EditorMsgBox("Saved.");
    EXPECT_EQ(frm->TakeLog(), "");
    EXPECT_EQ(Reached(), "6:0:0 6:1:0");
    EXPECT_FALSE(ActivationPaused());
    // After the box has closed the same message runs the handlers again.
    Activate(win32::WA_ACTIVE);
    EXPECT_EQ(frm->TakeLog(), "Close,Requery,ReBind");
}

TEST_F(WindowProcTest, ABoxInsideADialogKeepsTheDialogsPause) {
    Hook();
    Modal modal;
    auto dialog = forms::New<forms::Form>("FMessage");
    std::vector<int> depths;
    modal.ExpectForm("FMessage", [&](forms::Form& dlg) {
        // The depth is recorded before, during and after the inner box: 1 from the command, 2 with
        // the box open, 1 again. A plain flag would be cleared by the closing box and let the two
        // activations below reach the handlers.
        depths.push_back(ActivationPauseDepth());
        EditorMsgBox("Name already in use.");
        depths.push_back(ActivationPauseDepth());
        Activate(win32::WA_INACTIVE);
        Activate(win32::WA_ACTIVE);
        dlg.Hide();
    });
    modal.ExpectBox([&](const forms::MessageBoxRequest&) {
        depths.push_back(ActivationPauseDepth());
        return forms::vbOK;
    });
    {
        // The inner block ends the pause at its closing brace, before the depth is checked for 0.
        ActivationPause pause;  // as a command does around its dialog
        dialog->Show(1, frm.get());
    }
    EXPECT_EQ(depths, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(frm->TakeLog(), "");
    EXPECT_EQ(ActivationPauseDepth(), 0);
    Activate(win32::WA_INACTIVE);
    EXPECT_EQ(frm->TakeLog(), "VerifyAdds,CloseOutput");
}

TEST_F(WindowProcTest, AnErrorPassingThroughLowersThePause) {
    // With no driver there is nobody to show the box, so EditorMsgBox throws while its pause is
    // raised. The driver is shared state and is put back below.
    forms::ModalDriver* before = forms::SetModalDriver(nullptr);
    try {
        EditorMsgBox("No one to show this");
        ADD_FAILURE();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.Number, core::err::InvalidProcedureCall);
    }
    EXPECT_EQ(ActivationPauseDepth(), 0);
    forms::SetModalDriver(before);

    try {
        ActivationPause outer;
        {
            ActivationPause inner;
            EXPECT_EQ(ActivationPauseDepth(), 2);
            // Leaves both pauses by unwinding: their destructors take the depth from 2 back to 0.
            throw core::Error(5, "the dialog failed");
        }
    } catch (const core::Error&) {
    }
    EXPECT_FALSE(ActivationPaused());
}

// ---- embedding and position

// The studio as the embedding sees it: only its editor area.
class FakeHost : public studio::StudioAddInHost {
public:
    // 0 stands for a studio without an editor area, and asking for the window then throws.
    long editorArea = 0;
    long GetEditorParentWindow() override {
        if (!editorArea) throw core::Error(core::err::InvalidProcedureCall, "The studio has no editor area window");
        return editorArea;
    }
    void AddImageFromClipboard(const std::string&) override { Unused(); }
    void AddNode(const std::string&, const std::string&, const std::string&, const std::string&, const std::string&,
                 long, long, long, long) override {
        Unused();
    }
    void RemoveNode(const std::string&) override { Unused(); }
    void SelectNode(const std::string&) override { Unused(); }
    void GetSelectedNode(std::string&, std::string&, std::string&) override { Unused(); }
    core::Variant GetChildNodeKeys(const std::string&, long) override { Unused(); }
    std::string GetParentNodeKey(const std::string&, long) override { Unused(); }
    core::Variant GetNodeProperty(const std::string&, long) override { Unused(); }
    void SetNodeProperty(const std::string&, long, const core::Variant&) override { Unused(); }
    void ReturnFocus() override { Unused(); }

private:
    // Being noreturn, it lets the overrides above that have a result type do without a return
    // statement.
    [[noreturn]] static void Unused() { throw core::Error(core::err::InvalidProcedureCall, "not used by the embedding"); }
};

class EmbeddingTest : public ::testing::Test {
protected:
    void SetUp() override {
        forms::App::SetTitle("PNAlarmEditor");
        // The numbers are left, top, right and bottom. The editor area is 700 by 700 and sits at
        // 200,50 inside the studio window, which itself sits at 10,20.
        studioWindow = win32::CreateWindow("Studio", 0, {10, 20, 1010, 820});
        area = win32::CreateWindow("EditorArea", studioWindow, {200, 50, 900, 750});
        host = std::make_shared<FakeHost>();
        host->editorArea = area;
        frm = forms::New<forms::Form>("frmtabGrid");
    }
    void TearDown() override { win32::DestroyWindow(studioWindow); }
    // Gives left,top widthxheight in the parent's coordinates: {30, 40, 330, 240} reads 30,40
    // 300x200.
    std::string Bounds(win32::HWND h) {
        win32::RECT r = win32::WindowBoundsInParent(h);
        return std::to_string(r.Left) + "," + std::to_string(r.Top) + " " + std::to_string(r.Right - r.Left) + "x" +
               std::to_string(r.Bottom - r.Top);
    }

    win32::HWND studioWindow = 0, area = 0;
    std::shared_ptr<FakeHost> host;
    std::shared_ptr<forms::Form> frm;
};

TEST_F(EmbeddingTest, SetParentFromMeEmbedsAndGetParentFromMeGivesBack) {
    win32::HWND h = frm->hWnd();
    // Gives the window a known style beforehand, so the value compared after embedding does not
    // depend on what the form started with.
    win32::SetWindowLong(h, win32::GWL_STYLE, win32::WS_CHILD);
    EXPECT_EQ(SetParentFromMe(*frm, *host), 0);  // it was a top-level window
    EXPECT_EQ(win32::GetParent(h), area);
    // The top bit is set, so the style is compared as an unsigned number.
    EXPECT_EQ(static_cast<unsigned long>(win32::GetWindowLong(h, win32::GWL_STYLE)), 0xC0880000ul);
    // Passing 0 makes it a top-level window again. -1 reports success; a failure gives 0.
    EXPECT_EQ(GetParentFromMe(*frm, 0), -1);
    EXPECT_EQ(win32::GetParent(h), 0);
}

TEST_F(EmbeddingTest, FailuresAreShownWithTheProcedureNameAndGiveZero) {
    Modal modal;
    host->editorArea = 0;  // a studio without an editor area
    modal.ExpectBox(forms::vbOK);
    // 0 is also the answer for a window that had no parent before, so only the box tells a failure
    // from that case.
    EXPECT_EQ(SetParentFromMe(*frm, *host), 0);
    ASSERT_EQ(modal.Boxes().size(), 1u);
    EXPECT_EQ(modal.Boxes()[0].title, "SetParentFromMe");
    EXPECT_EQ(modal.Boxes()[0].prompt, "The studio has no editor area window");
    EXPECT_EQ(modal.Boxes()[0].buttons, forms::vbOKOnly);
    EXPECT_EQ(win32::GetParent(frm->hWnd()), 0);

    modal.ExpectBox(forms::vbOK);
    // 987654 is not the handle of a window; the error is shown and not thrown to the caller.
    EXPECT_EQ(GetParentFromMe(*frm, 987654), 0);
    EXPECT_EQ(modal.Boxes()[1].title, "GetParentFromMe");
    EXPECT_NE(modal.Boxes()[1].prompt.find("invalid window handle"), std::string::npos);
}

TEST_F(EmbeddingTest, SettingOneCoordinateKeepsTheOtherAndTheSize) {
    win32::HWND h = win32::CreateWindow("Form", area, {30, 40, 330, 240});
    SetWindowLeftInParent(h, area, 100);
    EXPECT_EQ(Bounds(h), "100,40 300x200");
    SetWindowTopInParent(h, area, 60);
    EXPECT_EQ(Bounds(h), "100,60 300x200");
    EXPECT_EQ(GetWindowLeftInParent(h, area), 100.0f);
    EXPECT_EQ(GetWindowTopInParent(h, area), 60.0f);

    // Negative values become 0, and halves go to the even neighbour: 10.5 gives 10 but 11.5 gives
    // 12.
    struct Case { float value; long pixels; } cases[] = {{-5, 0}, {10.5f, 10}, {11.5f, 12}, {12.4f, 12}, {0, 0}};
    for (const auto& c : cases) {
        SetWindowLeftInParent(h, area, c.value);
        EXPECT_EQ(win32::WindowBoundsInParent(h).Left, c.pixels) << c.value;
        SetWindowTopInParent(h, area, c.value);
        EXPECT_EQ(win32::WindowBoundsInParent(h).Top, c.pixels) << c.value;
    }
}

TEST_F(EmbeddingTest, AnEmptyWindowTakesTheParentsSizeAndANegativeOtherCoordinateBecomesZero) {
    // Left equals right and top equals bottom, so both sides are empty and take the area's 700.
    // Setting the left edge also lifts the top from -30 to 0.
    win32::HWND h = win32::CreateWindow("Form", area, {-20, -30, -20, -30});
    SetWindowLeftInParent(h, area, 15);
    EXPECT_EQ(Bounds(h), "15,0 700x700");
    // Only the height is empty here: the width stays 280 - (-20) = 300, and the height becomes
    // 700.
    win32::HWND g = win32::CreateWindow("Form", area, {-20, 5, 280, 5});
    SetWindowTopInParent(g, area, 25);
    EXPECT_EQ(Bounds(g), "0,25 300x700");
}

TEST_F(EmbeddingTest, InvalidHandlesAndHugeValuesAreIgnored) {
    win32::HWND h = win32::CreateWindow("Form", area, {30, 40, 330, 240});
    EXPECT_EQ(GetWindowLeftInParent(123456, area), 0.0f);
    EXPECT_EQ(GetWindowTopInParent(123456, 654321), 0.0f);
    SetWindowLeftInParent(123456, area, 10);
    // 1e20 is far beyond any pixel coordinate; the window is left alone and the value is not
    // clamped.
    SetWindowTopInParent(h, area, 1e20f);
    EXPECT_EQ(Bounds(h), "30,40 300x200");
    SetWindowLeftInParent(h, 654321, 50);  // no parent to measure: the window keeps its own size
    EXPECT_EQ(Bounds(h), "50,40 300x200");
}

TEST_F(EmbeddingTest, APositionSavedAtShutDownLoadsWhereItWas) {
    // Start: the settings place the loaded window, then it is embedded.
    win32::HWND h = frm->hWnd();
    // Placed in the area's coordinates while still a top-level window; embedding must not shift
    // it.
    SetWindowLeftInParent(h, area, 120);
    SetWindowTopInParent(h, area, 80);
    win32::HWND previous = SetParentFromMe(*frm, *host);
    win32::RECT screen;
    win32::GetWindowRect(h, screen);
    // Adds up the left edges of studio, area and window, 10 + 200 + 120 = 330 on the screen; the
    // top is 20 + 50 + 80 = 150.
    EXPECT_EQ(screen.Left, 10 + 200 + 120);  // inside the editor area
    EXPECT_EQ(screen.Top, 20 + 50 + 80);
    EXPECT_EQ(GetWindowLeftInParent(h, area), 120.0f);
    EXPECT_EQ(frm->Left(), 120 * forms::TwipsPerPixel);

    // Shut-down: the window is handed back before its settings are saved.
    GetParentFromMe(*frm, previous);
    // Read after the window has left the area, yet the values equal those it had inside. That is
    // what lets the saved pair be used again at the next start.
    float savedLeft = GetWindowLeftInParent(h, area);
    float savedTop = GetWindowTopInParent(h, area);
    EXPECT_EQ(savedLeft, 120.0f);
    EXPECT_EQ(savedTop, 80.0f);

    // Next start with the saved values.
    auto next = forms::New<forms::Form>("frmtabGrid");
    // Keeps the order of the first start, position before embedding, and has to end at the same
    // place on the screen.
    SetWindowLeftInParent(next->hWnd(), area, savedLeft);
    SetWindowTopInParent(next->hWnd(), area, savedTop);
    SetParentFromMe(*next, *host);
    win32::GetWindowRect(next->hWnd(), screen);
    EXPECT_EQ(screen.Left, 10 + 200 + 120);
    EXPECT_EQ(screen.Top, 20 + 50 + 80);
}

}  // namespace
}  // namespace pnalarm
