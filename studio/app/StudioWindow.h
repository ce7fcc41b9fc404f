#pragma once
#include <QLabel>
#include <QMainWindow>
#include <memory>
#include <string>
#include <vector>

#include "core/Error.h"
#include "studio/app/EditorArea.h"
#include "studio/app/ProjectTreeView.h"
#include "studio/host/StudioHost.h"

namespace studio {

// The studio window: the project tree on the left, the editor area on the right, a File menu to
// open or create a project. Opening a project connects every registered add-in to it
// (Initialize with the project's path, then StartupComplete); closing it disconnects them.
class StudioWindow : public QMainWindow {
public:
    // interactive false: failures are written to stderr and the status bar, never a message box.
    explicit StudioWindow(bool interactive);
    ~StudioWindow() override;

    // Raise core::Error when the file is no project database; the previous project stays closed.
    void OpenProject(const std::string& path);
    void NewProject(const std::string& path);
    void CloseProject();
    const std::string& Project() const { return m_project; }
    StudioHost* Host() const { return m_host.get(); }
    ProjectTreeView& Tree() { return *m_tree; }

    // Failures of the person's actions and of add-in handlers.
    void Report(const std::string& text);
    // Every failure reported so far, oldest first.
    const std::vector<std::string>& Reports() const { return m_reports; }
    // After every action: the tree and the help topics asked for.
    void Refresh();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    void ConnectAddIns();
    void ChooseProjectToOpen();
    void ChooseProjectToCreate();

    bool m_interactive;
    ProjectTreeView* m_tree;
    EditorArea* m_area;
    QLabel* m_status;
    std::shared_ptr<StudioHost> m_host;
    std::string m_project;
    std::size_t m_helpSeen = 0;
    std::vector<std::string> m_reports;
};

}  // namespace studio
