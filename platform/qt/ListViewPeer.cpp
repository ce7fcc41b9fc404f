/*
 * Shows a list view as a flat QTreeWidget and sends its mouse buttons to UserInput. Row and header
 * heights come from the constants of forms::ListView, so positions on screen agree with the
 * control's own geometry. Update rebuilds the columns or all the rows from the control, and Filter
 * translates pixel positions into twips. Qt's own selection is switched off.
 */
#include "qt/ListViewPeer.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include "forms/UserInput.h"
#include "qt/QtConvert.h"

namespace qtpeer {

namespace {

// Forces the fixed row height and keeps the width Qt works out. As the tree has uniform row
// heights, one measured row stands for all.
class FixedRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(Px(forms::ListView::RowHeight));
        return s;
    }
};

}  // namespace

ListViewPeer::ListViewPeer(FormPeer& form, forms::ListView& view) : WidgetPeer(form, view), m_tree(new QTreeWidget) {
    m_tree->setRootIsDecorated(false);
    m_tree->setUniformRowHeights(true);
    // setItemDelegate does not take ownership, so the tree is given as parent to delete the
    // delegate.
    m_tree->setItemDelegate(new FixedRowDelegate(m_tree));
    m_tree->header()->setFixedHeight(Px(forms::ListView::HeaderHeight));
    m_tree->header()->setStretchLastSection(false);
    m_tree->setIndentation(0);
    m_tree->setSelectionMode(QAbstractItemView::NoSelection);
    SetWidget(m_tree);
}

void ListViewPeer::Update(std::string_view p) {
    auto& v = static_cast<forms::ListView&>(*m_control);
    const bool all = p.empty();
    if (all || p == "ColumnHeaders") {
        QStringList labels;
        for (int i = 1; i <= v.ColumnCount(); ++i) labels << Q(v.ColumnHeaders(i).Text());
        // At least one column stays even without headers, because the text of a row lives in
        // column 0.
        m_tree->setColumnCount(std::max(1, v.ColumnCount()));
        m_tree->setHeaderLabels(labels);
        // The control counts columns from 1 and Qt from 0: header 1 sets the width of column 0.
        for (int i = 1; i <= v.ColumnCount(); ++i) m_tree->setColumnWidth(i - 1, Px(v.ColumnHeaders(i).Width()));
    }
    if (all || p == "ListItems" || p == "SmallIcons") {
        m_tree->clear();
        for (int i = 1; i <= v.ItemCount(); ++i) {
            const forms::ListItem& item = v.ListItems(i);
            // Passing the tree as parent appends the row and makes the tree its owner, so clear()
            // above deletes it.
            auto* row = new QTreeWidgetItem(m_tree, QStringList{Q(item.Text())});
            // A row gets an icon only when an image list is set, the item names a key and the list
            // has that key.
            if (v.SmallIcons() && !item.SmallIcon().empty() && v.SmallIcons()->Exists(item.SmallIcon()))
                row->setIcon(0, QIcon(ListImagePixmap(*v.SmallIcons(), core::Variant(item.SmallIcon()))));
        }
    }
}

bool ListViewPeer::Filter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return false;
    auto* me = static_cast<QMouseEvent*>(event);
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    // The event may come from the header or the viewport, each with its own origin. Mapping to the
    // tree puts both in one system: with a viewport starting 20 pixels down, y = 5 in it becomes
    // 25.
    const QPoint at = w->mapTo(m_tree, me->position().toPoint());
    const float x = Twips(at.x()), y = Twips(at.y());
    const int button = MouseButton(me->button());
    const int shift = ShiftState(me->modifiers());
    if (type == QEvent::MouseButtonPress)
        Act([&](forms::Control& c) { forms::UserInput::MouseDown(c, button, shift, x, y); });
    else if (type == QEvent::MouseButtonRelease)
        Act([&](forms::Control& c) {
            forms::UserInput::MouseUp(c, button, shift, x, y);
            if (button == forms::vbLeftButton) forms::UserInput::Click(c);
        });
    else
        Act([](forms::Control& c) { forms::UserInput::DoubleClick(c); });
    return true;
}

}  // namespace qtpeer
