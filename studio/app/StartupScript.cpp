#include "studio/app/StartupScript.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "qt/QtConvert.h"
#include "qt/QtRuntime.h"
#include "studio/app/StudioWindow.h"

namespace studio {

namespace {

// Closes what waits for a person: a message box with its default button, other dialogs and modal
// forms with Esc (their Cancel).
void DismissModal() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    // QMessageBox is itself a QDialog, so it must be tested first; otherwise the dialog branch
    // would reject the box instead of pressing its default button.
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
        std::printf("pnstudio: message box \"%s\" answered with its default button\n", box->text().toUtf8().constData());
        if (QAbstractButton* b = box->defaultButton()) b->click();
        else box->reject();
        return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(w)) {
        dialog->reject();
        return;
    }
    std::printf("pnstudio: modal window \"%s\" closed\n", w->windowTitle().toUtf8().constData());
    w->close();
}

}  // namespace

StartupScript::StartupScript(StudioWindow& window, std::string screenshot)
    : m_window(window), m_screenshot(std::move(screenshot)) {}

void StartupScript::Start() {
    // The timer also fires in the nested event loop of a modal window, while the step that opened
    // it waits for it to close. Each tick dismisses one window, so two stacked ones take two
    // ticks, 1500 ms apart.
    auto* guard = new QTimer(&m_window);
    guard->setInterval(1500);
    QObject::connect(guard, &QTimer::timeout, guard, [] { DismissModal(); });
    guard->start();
    Later(200, [this] { Step(0); });
}

void StartupScript::Later(int ms, std::function<void()> next) {
    QTimer::singleShot(ms, &m_window, [next = std::move(next)] { qtpeer::QtRuntime::Current()->Act(next); });
}

void StartupScript::Step(int n) {
    StudioHost* host = m_window.Host();
    ProjectTreeView& tree = m_window.Tree();
    auto* rt = qtpeer::QtRuntime::Current();
    if (!host || host->Tree().TopLevel().empty()) {
        std::printf("pnstudio: no project tree to click (is the add-in registered?)\n");
        Save();
        return;
    }
    // A copy, because the host calls below run add-in code that can change the tree.
    const std::string root = host->Tree().TopLevel().front();
    if (n == 0) {
        std::printf("pnstudio: click %s\n", root.c_str());
        rt->Act([&] { host->Click(root); });
        tree.Sync();
        Later(300, [this] { Step(1); });
        return;
    }
    if (n == 1) {
        const StudioNode& node = host->Tree().Node(root);
        if (!node.Children.empty()) {
            std::printf("pnstudio: expand %s\n", root.c_str());
            rt->Act([&] { host->Expand(root); });
            tree.Sync();
            // The first child that has children of its own is a group; else the first child.
            std::string group = node.Children.front();
            for (const std::string& k : host->Tree().Node(root).Children)
                if (!host->Tree().Node(k).Children.empty()) {
                    group = k;
                    break;
                }
            // Open the group root and go down the first branch two levels, to a group with messages.
            for (int depth = 0; depth < 2 && !host->Tree().Node(group).Children.empty(); ++depth) {
                // With G holding A and A holding B, the first pass opens G and moves to A, the
                // second opens A and moves to B; B is then clicked but not expanded here.
                std::printf("pnstudio: expand %s (%s)\n", group.c_str(), host->Tree().Node(group).Text.c_str());
                rt->Act([&] { host->Click(group); });
                rt->Act([&] { host->Expand(group); });
                tree.Sync();
                group = host->Tree().Node(group).Children.front();
            }
            std::printf("pnstudio: click %s (%s)\n", group.c_str(), host->Tree().Node(group).Text.c_str());
            rt->Act([&] { host->Click(group); });
            tree.Sync();
            // A double click opens the node's editor window, as a person opens it.
            std::printf("pnstudio: double-click %s\n", group.c_str());
            rt->Act([&] { host->DoubleClick(group); });
            tree.Sync();
        }
        // Outside the check for children, so a root without any still leads to the picture and the
        // exit.
        Later(800, [this] { Save(); });
    }
}

void StartupScript::Save() {
    QApplication::processEvents();
    const bool ok = m_window.grab().save(qtpeer::Q(m_screenshot));
    std::printf(ok ? "pnstudio: screenshot saved to %s\n" : "pnstudio: cannot save the screenshot to %s\n",
                m_screenshot.c_str());
    // The code given here is what exec returns in main, so a failed save makes the process end
    // with 1.
    QApplication::exit(ok ? 0 : 1);
}

}  // namespace studio
