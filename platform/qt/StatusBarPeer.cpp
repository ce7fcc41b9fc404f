#include "qt/StatusBarPeer.h"

#include <QHBoxLayout>
#include <QLabel>

#include "qt/FormPeer.h"
#include "qt/QtConvert.h"

namespace qtpeer {

StatusBarPeer::StatusBarPeer(FormPeer& form, forms::StatusBar& bar) : WidgetPeer(form, bar), m_bar(new QWidget) {
    auto* layout = new QHBoxLayout(m_bar);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(2);
    SetWidget(m_bar);
}

void StatusBarPeer::Update(std::string_view p) {
    if (!p.empty() && p != "Panels") return;
    auto& s = static_cast<forms::StatusBar&>(*m_control);
    auto* layout = static_cast<QHBoxLayout*>(m_bar->layout());
    while (QLayoutItem* item = layout->takeAt(0)) {
        // A handler of the old button or panel may be what changed them: they go after its event.
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    for (int i = 1; i <= s.PanelCount(); ++i) {
        const forms::Panel& panel = s.Panels(i);
        auto* label = new QLabel(Q(panel.Text()));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setFixedWidth(Px(panel.Width()));
        layout->addWidget(label);
    }
    layout->addStretch(1);
    m_form.Watch(m_bar);  // the new buttons and panels report presses like the rest of the window
}

}  // namespace qtpeer
