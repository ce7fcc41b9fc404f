/*
 * Gives every test a live QtRuntime and finds the widgets, buttons and menu items it acts on.
 * SetUp creates the shared QApplication before the runtime. TearDown checks the collected errors,
 * drops the runtime, then lets Qt carry out the deletions still queued.
 */
#include "QtFixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <cstdlib>

#include "qt/FormPeer.h"
#include "win32/MessageQueue.h"

namespace {

QApplication& App() {
    // QApplication keeps referring to argc and argv for its whole life, so they are static.
    static int argc = 1;
    static char name[] = "test_qt";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 1);  // the tests never need a display
    // Never destroyed: Qt's teardown at process exit would run after the statics it relies on.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace

void QtTest::SetUp() {
    App();
    win32::ClearPendingCalls();
    runtime = std::make_unique<qtpeer::QtRuntime>();
    // The handler captures this, so the runtime must not outlive the fixture; TearDown resets it.
    runtime->SetErrorHandler([this](const core::Error& e) { errors.push_back(std::to_string(e.Number) + " " + e.Description); });
}

void QtTest::TearDown() {
    EXPECT_TRUE(errors.empty()) << "unexpected error: " << (errors.empty() ? "" : errors.front());
    runtime.reset();
    Settle();
    win32::ClearPendingCalls();
}

QWidget* QtTest::WidgetOf(const forms::Control& control) {
    // A form is its own window; any other control is looked up through the peer of its parent
    // form.
    forms::Form* form = dynamic_cast<forms::Form*>(const_cast<forms::Control*>(&control));
    if (!form) form = control.Parent();
    qtpeer::FormPeer* peer = form ? runtime->PeerOf(*form) : nullptr;
    QWidget* w = peer ? (form == &control ? peer->Window() : peer->WidgetOf(control)) : nullptr;
    EXPECT_NE(w, nullptr) << "no widget for " << control.Name();
    return w;
}

QWidget* QtTest::WindowOf(const forms::Form& form) { return WidgetOf(form); }

void QtTest::Settle(int ms) {
    // processEvents leaves DeferredDelete events alone, so they are sent explicitly first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    if (ms) QTest::qWait(ms);
}

// Leaves errors empty, so TearDown passes for a test that expected them.
std::vector<std::string> QtTest::TakeErrors() { return std::exchange(errors, {}); }

QPushButton* ShownButton(QWidget* window, const QString& text) {
    // isVisibleTo also accepts a button whose window is not shown itself.
    for (auto* b : window->findChildren<QPushButton*>())
        if (b->text() == text && b->isVisibleTo(window)) return b;
    return nullptr;
}

QAction* MenuAction(QWidget* window, const QString& text) {
    // Looks one level deep: items of submenus are not searched.
    for (auto* m : window->findChildren<QMenuBar*>())
        for (QAction* top : m->actions())
            if (top->menu())
                for (QAction* a : top->menu()->actions())
                    if (a->text() == text && a->isVisible()) return a;
    return nullptr;
}
