#include "studio/app/StudioWindow.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QSplitter>
#include <QStatusBar>
#include <cstdio>

#include "com/CreateObject.h"
#include "data/Connection.h"
#include "forms/Form.h"
#include "help/Help.h"
#include "qt/QtConvert.h"
#include "qt/QtRuntime.h"
#include "studio/app/AddInCatalog.h"
#include "studio/project/ProjectDatabase.h"
#include "studio/services/StudioSession.h"
#include "win32/Registry.h"

namespace studio {

StudioWindow::StudioWindow(bool interactive) : m_interactive(interactive) {
    setWindowTitle("Pelnova Studio");
    auto* split = new QSplitter(this);
    m_tree = new ProjectTreeView(split);
    m_area = new EditorArea(split);
    split->addWidget(m_tree);
    split->addWidget(m_area);
    // Gives extra width to the editor area when the window grows; the tree has stretch factor 0.
    split->setStretchFactor(1, 1);
    split->setSizes({260, 760});
    setCentralWidget(split);
    m_status = new QLabel;
    statusBar()->addWidget(m_status, 1);
    BuildMenu();
    resize(1024, 700);

    auto* rt = qtpeer::QtRuntime::Current();
    // The second runner passes false to Act, which spares frequent mouse moves the syncing of
    // windows.
    m_tree->SetActionRunner([rt](const std::function<void()>& action) { rt->Act(action); },
                            [rt](const std::function<void()>& action) { rt->Act(action, false); });
    rt->SetErrorHandler([this](const core::Error& e) {
        Report("Error " + std::to_string(e.Number) + ": " + e.Description + (e.Source.empty() ? "" : " (" + e.Source + ")"));
    });
    rt->SetAfterAction([this] { Refresh(); });
    // A press into an editor window: the host moves the focus there (WM_ACTIVATE to the editor).
    rt->SetEmbeddedActivation([this](forms::Form& f) {
        // The callback stays registered between projects, when there is no host.
        if (m_host) m_host->FocusEditor(f.hWnd());
    });
}

StudioWindow::~StudioWindow() {
    // Runs while the tree and the area still exist, since Qt deletes child widgets only after this
    // body. The callbacks are cleared afterwards because they capture this window.
    CloseProject();
    if (auto* rt = qtpeer::QtRuntime::Current()) {
        rt->SetAfterAction({});
        rt->SetErrorHandler({});
        rt->SetEmbeddedActivation({});
    }
}

void StudioWindow::BuildMenu() {
    QMenu* file = menuBar()->addMenu("&File");
    file->addAction("&Open project...", QKeySequence::Open, this, [this] { ChooseProjectToOpen(); });
    file->addAction("&New project...", QKeySequence::New, this, [this] { ChooseProjectToCreate(); });
    file->addAction("&Close project", this, [this] { qtpeer::QtRuntime::Current()->Act([this] { CloseProject(); }); });
    file->addSeparator();
    file->addAction("E&xit", QKeySequence::Quit, this, [this] { close(); });
}

void StudioWindow::Report(const std::string& text) {
    std::fprintf(stderr, "pnstudio: %s\n", text.c_str());
    m_reports.push_back(text);
    m_status->setText(qtpeer::Q(text));
    if (m_interactive) QMessageBox::warning(this, "Pelnova Studio", qtpeer::Q(text));
}

void StudioWindow::Refresh() {
    m_tree->Sync();
    const auto& log = help::Help::Log();
    // Only a grown log changes the status text, so a later action does not bring an old topic
    // back. If the log grows from 2 to 4 entries, the fourth is shown and 4 is remembered.
    if (log.size() > m_helpSeen) {
        m_status->setText("Help: " + qtpeer::Q(log.back()));
        m_helpSeen = log.size();
    }
}

void StudioWindow::OpenProject(const std::string& path) {
    CloseProject();
    {
        // A file that is no project database is refused before any add-in sees it.
        data::Connection cnn;
        OpenProjectDatabase(cnn, path);
        cnn.Close();
    }
    m_host = StudioHost::Create();
    m_host->SetFailureHandler([this](const AddInFailure& f) {
        Report(f.AddIn + " " + f.Event + ": " + f.Error.Description);
    });
    m_area->SetWindow(m_host->GetEditorParentWindow());
    m_project = path;
    // The studio's companion components (variable browser, configuration) work on the open project.
    StudioSession::SetProjectDatabase(path);
    m_tree->SetHost(m_host);
    ConnectAddIns();
    setWindowTitle("Pelnova Studio - " + qtpeer::Q(path));
    Refresh();
}

void StudioWindow::NewProject(const std::string& path) {
    CreateProjectDatabase(path);
    OpenProject(path);
}

void StudioWindow::ConnectAddIns() {
    auto* rt = qtpeer::QtRuntime::Current();
    std::vector<std::string> names = RegisteredClasses();
    int connected = 0;
    for (const std::string& progId : names) {
        // One Act for each class, so a failure is reported for that add-in and the loop goes on
        // with the next. The count rises only after Connect has returned.
        rt->Act([&] {
            com::ComPtr<CPN4Extensibility> addIn;
            try {
                addIn = com::CreateObjectAs<CPN4Extensibility>(progId);
            } catch (const core::Error& e) {
                // A registered class of that name that is no add-in is left alone.
                if (e.Number == 430) return;
                throw;
            }
            m_host->Connect(progId, std::move(addIn), m_project);
            ++connected;
        });
    }
    // Sent once, after the connection of every registered class has been tried.
    rt->Act([&] { m_host->StartupComplete(); });
    m_status->setText(qtpeer::Q(m_project) + ": " + QString::number(connected) + " add-in(s) loaded");
    if (connected == 0) std::fprintf(stderr, "pnstudio: no add-in is registered in %s\n", win32::Registry::DefaultPath().c_str());
}

void StudioWindow::CloseProject() {
    if (!m_host) return;
    auto* rt = qtpeer::QtRuntime::Current();
    for (const std::string& name : m_host->AddInNames()) rt->Act([&] { m_host->Disconnect(name); });
    m_tree->SetHost(nullptr);
    m_area->SetWindow(0);
    m_host.reset();
    m_project.clear();
    StudioSession::SetProjectDatabase("");
    setWindowTitle("Pelnova Studio");
}

void StudioWindow::ChooseProjectToOpen() {
    QString path = QFileDialog::getOpenFileName(this, "Open project", QString(), "Projects (*.pns);;All files (*)");
    if (path.isEmpty()) return;
    // Inside Act an error from OpenProject reaches the runtime's error handler; thrown from a Qt
    // slot it would have no catch around it.
    qtpeer::QtRuntime::Current()->Act([&] { OpenProject(qtpeer::U(path)); });
}

void StudioWindow::ChooseProjectToCreate() {
    QString path = QFileDialog::getSaveFileName(this, "New project", QString(), "Projects (*.pns)");
    if (path.isEmpty()) return;
    // A name typed as "plant" becomes "plant.pns".
    if (!path.endsWith(".pns")) path += ".pns";
    qtpeer::QtRuntime::Current()->Act([&] { NewProject(qtpeer::U(path)); });
}

void StudioWindow::closeEvent(QCloseEvent* event) {
    qtpeer::QtRuntime::Current()->Act([this] { CloseProject(); });
    event->accept();
}

}  // namespace studio
