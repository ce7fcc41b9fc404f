#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "QtDemoForm.h"
#include "QtFixture.h"
#include "qt/FormPeer.h"
#include "forms/UserInput.h"
#include "win32/Window.h"

namespace {

// A host area like the studio's editor area, with a window handle of its own.
class QtEmbeddingTest : public QtTest {
protected:
    void SetUp() override {
        QtTest::SetUp();
        host = std::make_unique<QWidget>();
        host->resize(640, 480);
        host->show();
        area = win32::CreateWindow("EditorArea", 0, {0, 0, 640, 480});
        runtime->RegisterHostWindow(area, host.get());
        editor = forms::New<FQtDemo>();
        editor->Show();
        // Only WM_ACTIVATE is recorded, with WPARAM telling active from inactive; every message is
        // answered with 0.
        long proc = win32::RegisterWindowProc([this](win32::HWND, unsigned msg, win32::WPARAM w, win32::LPARAM) -> long {
            if (msg == win32::WM_ACTIVATE) messages += w == win32::WA_INACTIVE ? "WM_ACTIVATE(inactive)," : "WM_ACTIVATE(active),";
            return 0;
        });
        win32::SetWindowLong(editor->hWnd(), win32::GWL_WNDPROC, proc);
    }
    // The form goes first, while the area it may sit in still exists. The handle goes before the
    // host widget, which was registered under it as a raw pointer.
    void TearDown() override {
        editor.reset();
        Settle();
        win32::DestroyWindow(area);
        host.reset();
        QtTest::TearDown();
    }
    std::unique_ptr<QWidget> host;
    long area = 0;
    std::shared_ptr<FQtDemo> editor;
    std::string messages;
};

}  // namespace

TEST_F(QtEmbeddingTest, SetParentIntoAHostWindowMovesTheWidgetThere) {
    win32::SetParent(editor->hWnd(), area);
    runtime->AfterAction();
    QWidget* body = runtime->PeerOf(*editor)->Body();
    EXPECT_EQ(body->parentWidget(), host.get());
    EXPECT_TRUE(body->isVisible());
    // Only the body moves; the form's own window stays behind hidden until parent 0 brings the
    // body back.
    EXPECT_FALSE(WindowOf(*editor)->isVisible());

    win32::MoveWindow(editor->hWnd(), 10, 20, 300, 200);
    EXPECT_EQ(body->geometry(), QRect(10, 20, 300, 200));
    // The form measures in twips, 15 to a pixel: 300 pixels make 4500.
    EXPECT_EQ(editor->Width(), 300 * 15);

    win32::SetParent(editor->hWnd(), 0);
    runtime->AfterAction();
    EXPECT_EQ(body->window(), WindowOf(*editor));
    EXPECT_TRUE(WindowOf(*editor)->isVisible());
}

TEST_F(QtEmbeddingTest, APressIntoTheEmbeddedWindowReachesItsWindowProcedureAsActivation) {
    win32::SetParent(editor->hWnd(), area);
    runtime->AfterAction();
    // Drops what showing and embedding recorded, so the comparison sees the click alone.
    messages.clear();
    QTest::mouseClick(WidgetOf(editor->chkFlag), Qt::LeftButton);
    EXPECT_EQ(messages, "WM_ACTIVATE(active),");
    EXPECT_EQ(editor->chkFlag.Value(), 1);

    // The host may route activation itself (the studio keeps track of where the focus is).
    std::string routed;
    runtime->SetEmbeddedActivation([&](forms::Form& f) { routed += f.Name() + ","; });
    QTest::mouseClick(WidgetOf(editor->chkFlag), Qt::LeftButton);
    EXPECT_EQ(routed, "FQtDemo,");
}

TEST_F(QtEmbeddingTest, AnEmbeddedWindowTakesTheKeyboardOnlyOnceThePersonWorksInIt) {
    auto* other = new QLineEdit(host.get());  // the host's own widget, like the studio's tree
    other->setGeometry(400, 400, 100, 20);
    other->show();
    win32::SetParent(editor->hWnd(), area);
    runtime->AfterAction();
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    other->setFocus();
    runtime->AfterAction();  // after an action elsewhere the focus stays where the person put it
    EXPECT_EQ(QApplication::focusWidget(), other);

    QTest::mouseClick(WidgetOf(editor->chkFlag), Qt::LeftButton);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus && runtime->PeerOf(*editor)->Body()->isAncestorOf(focus));
    editor->log.clear();
    QTest::keyClick(focus, Qt::Key_Space);  // the key goes to the editor's focused check box
    // The click had set the box to 1, so Space takes it back to 0.
    EXPECT_EQ(editor->chkFlag.Value(), 0);
}

TEST_F(QtEmbeddingTest, AnEmbeddedWindowsInnerSizeIsTheWholeWindowLessItsMenuBar) {
    const bool menuBar = editor->mnuFile.Visible();
    const float menu = menuBar ? 300.0f : 0.0f;
    win32::SetParent(editor->hWnd(), area);
    runtime->AfterAction();
    win32::MoveWindow(editor->hWnd(), 0, 0, 300, 200);
    EXPECT_EQ(editor->ScaleWidth(), 300 * 15);
    EXPECT_EQ(editor->ScaleHeight(), 200 * 15 - menu);
    // What the form lays out at its inner size fills the client area of the widget to the pixel.
    editor->cmdOk.Move(0, editor->ScaleHeight() - 300, editor->ScaleWidth(), 300);
    QWidget* client = runtime->PeerOf(*editor)->ClientArea();
    EXPECT_EQ(WidgetOf(editor->cmdOk)->geometry().bottom(), client->height() - 1);
    EXPECT_EQ(WidgetOf(editor->cmdOk)->geometry().right(), client->width() - 1);

    // Back on its own, the window has its borders and title bar again.
    win32::SetParent(editor->hWnd(), 0);
    runtime->AfterAction();
    EXPECT_EQ(editor->ScaleWidth(), 300 * 15 - 120);
    EXPECT_EQ(editor->ScaleHeight(), 200 * 15 - 420 - menu);
}
