#pragma once
#include <QTreeWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "studio/host/StudioHost.h"

namespace studio {

// The studio's project tree on screen: shows the host's tree (texts, images from the host's image
// list, expanded nodes, the selection) and turns what the person does into the host's calls, which
// raise the add-ins' tree events: a press selects (Click), a right press is RightPress, opening a
// node is Expand, the pointer over a node is MouseMove, keys go to PressKey (arrows then move the
// selection as a click would).
class ProjectTreeView : public QTreeWidget {
public:
    explicit ProjectTreeView(QWidget* parent = nullptr);

    // The host whose tree is shown (nullptr: none, the view is empty).
    void SetHost(std::shared_ptr<StudioHost> host);
    // Shows the host's tree as it is now.
    void Sync();
    // Runs a person's action on the host; a failure goes to the handler.
    // move: for mouse moves, which happen often (no windows synced afterwards); it also runs the
    // whole of each event the view takes, so that nothing thrown there reaches Qt.
    void SetActionRunner(std::function<void(const std::function<void()>&)> run,
                         std::function<void(const std::function<void()>&)> move = {}) {
        m_run = std::move(run);
        m_moveRun = std::move(move);
    }
    QTreeWidgetItem* ItemOf(const std::string& key) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void Run(const std::function<void()>& action);
    // What an event of the view does, through the move runner.
    void Guarded(const std::function<void()>& code);
    void SyncChildren(QTreeWidgetItem* parent, const std::vector<std::string>& keys);
    QIcon IconOf(const std::string& imageKey);
    std::string KeyOf(const QTreeWidgetItem* item) const;
    void Neighbour(int step);

    std::shared_ptr<StudioHost> m_host;
    std::map<std::string, QTreeWidgetItem*> m_items;
    std::map<std::string, QIcon> m_icons;
    std::function<void(const std::function<void()>&)> m_run;
    std::function<void(const std::function<void()>&)> m_moveRun;
    int m_syncing = 0;
};

}  // namespace studio
