#include "studio/app/ProjectTreeView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "forms/Keys.h"
#include "qt/QtConvert.h"

namespace studio {

namespace {
// Each item carries its node's key, so that a Qt event on the item finds the node.
constexpr int KeyRole = Qt::UserRole + 1;
constexpr int ImageRole = Qt::UserRole + 2;  // the image key shown, so that a sync sets only changes
}

ProjectTreeView::ProjectTreeView(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setExpandsOnDoubleClick(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    setMouseTracking(true);
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        if (m_syncing || !m_host || item->childCount() == 0) return;
        const std::string key = KeyOf(item);
        Guarded([&] { Run([this, key] { m_host->Expand(key); }); });
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (m_syncing || !m_host) return;
        const std::string key = KeyOf(item);
        Guarded([&] { Run([this, key] { m_host->Collapse(key); }); });
    });
}

// Starts again from nothing: items and icons go by the keys of the host that supplied them, so
// none may outlast it. A null host leaves an empty tree.
void ProjectTreeView::SetHost(std::shared_ptr<StudioHost> host) {
    m_host = std::move(host);
    ++m_syncing;
    clear();
    m_items.clear();
    m_icons.clear();
    --m_syncing;
    Sync();
}

void ProjectTreeView::Run(const std::function<void()>& action) {
    if (m_run)
        m_run(action);
    else
        action();
    Guarded([this] { Sync(); });
}

void ProjectTreeView::Guarded(const std::function<void()>& code) {
    if (m_moveRun)
        m_moveRun(code);
    else
        code();
}

std::string ProjectTreeView::KeyOf(const QTreeWidgetItem* item) const {
    return item ? qtpeer::U(item->data(0, KeyRole).toString()) : std::string();
}

QTreeWidgetItem* ProjectTreeView::ItemOf(const std::string& key) const {
    auto it = m_items.find(key);
    return it == m_items.end() ? nullptr : it->second;
}

// Keeps each icon after its first use. An image that is not in the list yet is not remembered as
// missing, so a later call can still find it.
QIcon ProjectTreeView::IconOf(const std::string& imageKey) {
    if (imageKey.empty() || !m_host) return {};
    auto it = m_icons.find(imageKey);
    if (it != m_icons.end()) return it->second;
    const forms::ImageList& images = m_host->Images();
    if (!images.Exists(imageKey)) return {};
    QIcon icon(qtpeer::ListImagePixmap(images, core::Variant(imageKey)));
    m_icons[imageKey] = icon;
    return icon;
}

// Brings the items into line with the host's tree in three steps: remove what is gone, place and
// update the rest, then take over the selection. m_syncing is a counter, so nested use does not
// end the protection early.
void ProjectTreeView::Sync() {
    ++m_syncing;
    if (!m_host) {
        clear();
        m_items.clear();
        --m_syncing;
        return;
    }
    const StudioTree& tree = m_host->Tree();
    // Items whose node is gone go first, with the items below them.
    std::vector<std::string> gone;
    // Collected first, because erasing from m_items inside this loop would break the iteration.
    for (const auto& [key, item] : m_items)
        if (!tree.Exists(key)) gone.push_back(key);
    for (const std::string& key : gone) {
        QTreeWidgetItem* item = ItemOf(key);
        // Already deleted together with an item above it.
        if (!item) continue;
        // Deleting an item also deletes those below it, so their keys must leave m_items first or
        // it would hold dead pointers. A node that lives on under another parent simply gets a new
        // item in SyncChildren.
        std::function<void(QTreeWidgetItem*)> forget = [&](QTreeWidgetItem* i) {
            m_items.erase(KeyOf(i));
            for (int c = 0; c < i->childCount(); ++c) forget(i->child(c));
        };
        forget(item);
        delete item;
    }
    SyncChildren(nullptr, tree.TopLevel());
    QTreeWidgetItem* selected = ItemOf(m_host->SelectedKey());
    if (selected != currentItem()) setCurrentItem(selected);
    if (!selected) clearSelection();
    --m_syncing;
}

// Works from the front: after step i, place i holds the item for keys[i]. A null parent stands for
// the top level.
void ProjectTreeView::SyncChildren(QTreeWidgetItem* parent, const std::vector<std::string>& keys) {
    const StudioTree& tree = m_host->Tree();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const StudioNode& node = tree.Node(keys[i]);
        QTreeWidgetItem* item = ItemOf(node.Key);
        QTreeWidgetItem* at = parent ? (static_cast<int>(i) < parent->childCount() ? parent->child(static_cast<int>(i)) : nullptr)
                                     : (static_cast<int>(i) < topLevelItemCount() ? topLevelItem(static_cast<int>(i)) : nullptr);
        if (!item) {
            item = new QTreeWidgetItem;
            item->setData(0, KeyRole, qtpeer::Q(node.Key));
            m_items[node.Key] = item;
        }
        // If A, B, C is to become C, A, B, then C is taken out and put in place 0; A and B are
        // then found in their places and stay. A new item has no old place and is just inserted.
        if (item != at) {
            // Take it from where it is and put it in its place in the order.
            if (QTreeWidgetItem* p = item->parent()) p->removeChild(item);
            else if (int top = indexOfTopLevelItem(item); top >= 0) takeTopLevelItem(top);
            if (parent)
                parent->insertChild(static_cast<int>(i), item);
            else
                insertTopLevelItem(static_cast<int>(i), item);
        }
        if (item->text(0) != qtpeer::Q(node.Text)) item->setText(0, qtpeer::Q(node.Text));
        const QString image = qtpeer::Q(node.ImageKey);
        // The second test tries again for an item whose image was missing from the host's list at
        // an earlier sync.
        if (item->data(0, ImageRole).toString() != image || (!image.isEmpty() && item->icon(0).isNull())) {
            item->setData(0, ImageRole, image);
            item->setIcon(0, IconOf(node.ImageKey));
        }
        // The children come before the expanded state, so the item already has them when it is
        // opened.
        SyncChildren(item, node.Children);
        if (item->isExpanded() != node.Expanded) item->setExpanded(node.Expanded);
    }
}

void ProjectTreeView::mousePressEvent(QMouseEvent* event) {
    Guarded([&] {
        QTreeWidgetItem* item = itemAt(event->position().toPoint());
        const QModelIndex index = indexAt(event->position().toPoint());
        const bool onIndicator = index.isValid() && event->position().x() < visualRect(index).left();
        if (!item || !m_host || onIndicator) {
            QTreeWidget::mousePressEvent(event);  // the expand indicator opens the node (itemExpanded)
            return;
        }
        const std::string key = KeyOf(item);
        const float x = qtpeer::Twips(event->position().x()), y = qtpeer::Twips(event->position().y());
        const auto shift = static_cast<std::int16_t>(qtpeer::ShiftState(event->modifiers()));
        if (event->button() == Qt::LeftButton) Run([&] { m_host->Click(key); });
        if (event->button() == Qt::RightButton) Run([&] { m_host->RightPress(key, x, y, shift); });
        setFocus(Qt::MouseFocusReason);
    });
}

void ProjectTreeView::mouseMoveEvent(QMouseEvent* event) {
    Guarded([&] {
        QTreeWidget::mouseMoveEvent(event);
        QTreeWidgetItem* item = itemAt(event->position().toPoint());
        if (!item || !m_host) return;
        const std::string key = KeyOf(item);
        const float x = qtpeer::Twips(event->position().x()), y = qtpeer::Twips(event->position().y());
        const auto button = static_cast<std::int16_t>(qtpeer::MouseButtons(event->buttons()));
        const auto shift = static_cast<std::int16_t>(qtpeer::ShiftState(event->modifiers()));
        // Moves are many: the tree is not synced after each.
        if (m_moveRun)
            m_moveRun([&] { m_host->MouseMove(key, x, y, button, shift); });
        else
            m_host->MouseMove(key, x, y, button, shift);
    });
}

void ProjectTreeView::mouseDoubleClickEvent(QMouseEvent* event) {
    Guarded([&] {
        QTreeWidgetItem* item = itemAt(event->position().toPoint());
        if (!item || !m_host || event->button() != Qt::LeftButton) return;
        const std::string key = KeyOf(item);
        // Qt delivered the first press as a click already.
        Run([&] { m_host->SecondPress(key); });
    });
}

void ProjectTreeView::keyReleaseEvent(QKeyEvent* event) { event->accept(); }  // PressKey raised KeyUp

void ProjectTreeView::keyPressEvent(QKeyEvent* event) {
    Guarded([&] {
        if (!m_host || m_host->SelectedKey().empty()) return;
        const auto code = static_cast<std::int16_t>(qtpeer::KeyCode(*event));
        if (!code) return;
        const auto shift = static_cast<std::int16_t>(qtpeer::ShiftState(event->modifiers()));
        KeyOutcome out;
        Run([&] { out = m_host->PressKey(code, shift); });
        // What the add-ins left of the key, the tree itself does.
        switch (out.KeyCode) {
            case forms::vbKeyUp: Neighbour(-1); break;
            case forms::vbKeyDown: Neighbour(1); break;
            case forms::vbKeyRight: {
                const std::string key = m_host->SelectedKey();
                if (!key.empty() && !m_host->Tree().Node(key).Children.empty())
                    Run([&] { m_host->Expand(key); });
                break;
            }
            case forms::vbKeyLeft: {
                const std::string key = m_host->SelectedKey();
                if (!key.empty()) Run([&] { m_host->Collapse(key); });
                break;
            }
            default: break;
        }
    });
}

// Moves by visible rows, so it can cross levels: below an open node comes its first child. The
// step is a Click on the host, which then sets the selection. At either end nothing happens.
void ProjectTreeView::Neighbour(int step) {
    QTreeWidgetItem* item = ItemOf(m_host->SelectedKey());
    if (!item) return;
    QTreeWidgetItem* next = step < 0 ? itemAbove(item) : itemBelow(item);
    if (!next) return;
    const std::string key = KeyOf(next);
    Run([&] { m_host->Click(key); });
}

}  // namespace studio
