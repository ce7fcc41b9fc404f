/*
 * Shows the list control's entries and selection in a QListWidget and turns mouse events into
 * UserInput calls. Update carries state from the control to the widget, with m_shown remembering
 * which entries the widget holds. Filter carries input the other way and swallows the mouse
 * events, so the selection is set from ListIndex and not by Qt.
 */
#include "qt/ListBoxPeer.h"

#include <QMouseEvent>

#include "forms/UserInput.h"
#include "qt/FormPeer.h"
#include "qt/ListSync.h"
#include "qt/QtConvert.h"

namespace qtpeer {

ListBoxPeer::ListBoxPeer(FormPeer& form, forms::ListBox& list) : WidgetPeer(form, list), m_list(new QListWidget) {
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setUniformItemSizes(true);
    SetWidget(m_list);
}

void ListBoxPeer::Update(std::string_view p) {
    auto& l = static_cast<forms::ListBox&>(*m_control);
    if (p.empty() || p == "Items") {
        std::vector<std::string> now;
        for (int i = 0; i < l.ListCount(); ++i) now.push_back(l.List(i));
        // With a, b, c shown and a, c wanted, this is one removal at row 1. takeItem only detaches
        // the entry and leaves it to the caller, hence the delete.
        SyncEntries(
            m_shown, now, [this](int i, const std::string& t) { m_list->insertItem(i, Q(t)); },
            [this](int i) { delete m_list->takeItem(i); }, [this] { m_list->clear(); });
    }
    // Also runs after a change of the entries, since inserting, removing or refilling can move or
    // lose Qt's current row.
    if (p.empty() || p == "Items" || p == "ListIndex") {
        m_list->setCurrentRow(l.ListIndex());
        if (l.ListIndex() < 0) m_list->clearSelection();
    }
}

bool ListBoxPeer::Filter(QObject* watched, QEvent* event) {
    if (watched != m_list->viewport()) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(event);
            const int row = m_list->indexAt(me->position().toPoint()).row();
            if (me->button() == Qt::LeftButton) {
                // indexAt gives row -1 below the last entry; a press there takes the focus but
                // chooses nothing.
                if (row >= 0)
                    Act([row](forms::Control& c) { forms::UserInput::Choose(c, row); });
                else
                    Act([](forms::Control& c) { forms::UserInput::Focus(c); });
            }
            return true;
        }
        case QEvent::MouseButtonRelease: return true;
        case QEvent::MouseMove: return true;
        case QEvent::MouseButtonDblClick: {
            // The entry under the pointer is the one double-clicked, chosen first if it was not.
            auto* me = static_cast<QMouseEvent*>(event);
            const int row = m_list->indexAt(me->position().toPoint()).row();
            Act([row](forms::Control& c) {
                // Qt sends a normal press before the double click, so the row is usually chosen
                // already and is not chosen twice.
                if (row >= 0 && static_cast<forms::ListBox&>(c).ListIndex() != row) forms::UserInput::Choose(c, row);
                forms::UserInput::DoubleClick(c);
            });
            return true;
        }
        default: return false;
    }
}

}  // namespace qtpeer
