/*
 * Shows a tabbed dialog as a tab row laid over the top of a framed area. A click on a tab goes to
 * the runtime as a choice of page, and the tabs are then set again from the control's state. When
 * the page changes, Update has the peers of the contained controls work out their visibility anew.
 */
#include "qt/TabbedDialogPeer.h"

#include <QFrame>

#include "forms/UserInput.h"
#include "qt/FormPeer.h"
#include "qt/QtConvert.h"

namespace qtpeer {

namespace {

// The page frame under the tabs; the tab row sits on top of it.
class TabArea : public QFrame {
public:
    explicit TabArea(QTabBar*& bar) : m_bar(bar) { setFrameShape(QFrame::StyledPanel); }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QFrame::resizeEvent(e);
        if (m_bar) m_bar->setGeometry(0, 0, width(), m_bar->sizeHint().height());
    }

private:
    // A reference to the peer's own pointer, because the bar is created after the area, as its
    // child.
    QTabBar*& m_bar;
};

}  // namespace

TabbedDialogPeer::TabbedDialogPeer(FormPeer& form, forms::TabbedDialog& tabs)
    : WidgetPeer(form, tabs), m_area(new TabArea(m_bar)), m_bar(new QTabBar(m_area)) {
    m_bar->setExpanding(true);
    m_bar->setDrawBase(false);
    m_bar->setFocusPolicy(Qt::NoFocus);
    SetWidget(m_area);
    QObject::connect(m_bar, &QTabBar::tabBarClicked, m_bar, [this](int page) {
        if (m_form.Updating() || page < 0) return;
        Act([page](forms::Control& c) { forms::UserInput::Choose(c, page); });
        // Puts the runtime's Tab back in front whatever the choice led to; if the control was
        // destroyed meanwhile, SyncAll does nothing.
        Guard([this] { SyncAll(); });
    });
}

void TabbedDialogPeer::Update(std::string_view p) {
    auto& t = static_cast<forms::TabbedDialog&>(*m_control);
    if (p.empty() || p == "Tabs" || p == "TabCaption") {
        while (m_bar->count() > t.Tabs()) m_bar->removeTab(m_bar->count() - 1);
        while (m_bar->count() < t.Tabs()) m_bar->addTab(QString());
        for (int i = 0; i < t.Tabs(); ++i) m_bar->setTabText(i, Q(t.TabCaption(i)));
        // New captions can change the row's height without a resize of the area, so the row is
        // placed here too.
        m_bar->setGeometry(0, 0, m_area->width(), m_bar->sizeHint().height());
    }
    if (p.empty() || p == "Tab") {
        m_bar->setCurrentIndex(t.Tab());
        // The controls of the other pages hide, those of this page show.
        if (forms::Form* f = t.Parent())
            for (forms::Control* c : f->Controls())
                if (c->Container() == &t)
                    if (WidgetPeer* peer = m_form.PeerOfControl(*c)) peer->PropertyChanged(*c, "Visible");
    }
}

}  // namespace qtpeer
