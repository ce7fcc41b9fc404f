/*
 * Common base that ties one runtime control to one Qt widget. Runtime changes arrive in
 * PropertyChanged, which applies the shared properties in UpdateCommon and then the derived peer's
 * Update, inside the form's update bracket. Input travels the other way through Act, which hands
 * the action to the runtime with this control named for fault reports. Once the control is
 * destroyed its pointer is null, and the entry points check for that.
 */
#include "qt/WidgetPeer.h"

#include <QMouseEvent>
#include <QPalette>

#include "forms/UserInput.h"

#include "qt/FormPeer.h"
#include "qt/QtConvert.h"
#include "qt/QtRuntime.h"

namespace qtpeer {

WidgetPeer::WidgetPeer(FormPeer& form, forms::Control& control) : m_form(form), m_control(&control) {}

WidgetPeer::~WidgetPeer() {
    // Clears the link only if it still points here, so a peer set later is left in place.
    if (m_control && m_control->Peer() == this) m_control->SetPeer(nullptr);
    if (m_widget) delete m_widget.data();
}

void WidgetPeer::SetWidget(QWidget* widget) {
    m_widget = widget;
    // The default for every peer; one that wants Qt focus sets its policy after this call.
    widget->setFocusPolicy(Qt::NoFocus);
    m_form.Watch(widget);
}

void WidgetPeer::PropertyChanged(forms::Control& control, std::string_view property) {
    if (&control != m_control || !m_widget) return;
    // Slots test Updating() to tell changes made here from the person's input.
    m_form.BeginUpdate();
    UpdateCommon(property);
    Update(property);
    m_form.EndUpdate();
}

void WidgetPeer::ControlDestroyed(forms::Control& control) {
    if (&control != m_control) return;
    m_control = nullptr;
    m_form.PeerGone(*this);  // the form's peer owns this one and deletes it later
}

void WidgetPeer::SyncAll() {
    if (!m_control || !m_widget) return;
    m_form.BeginUpdate();
    UpdateCommon("");
    Update("");
    m_form.EndUpdate();
}

// Puts the widget in the child area of its container's peer, or in the form's client area when
// there is no such area.
void WidgetPeer::Place() {
    if (!m_control || !m_widget) return;
    QWidget* area = m_form.ClientArea();
    if (forms::Control* c = m_control->Container())
        if (auto* p = m_form.PeerOfControl(*c); p && p->ChildArea()) area = p->ChildArea();
    if (m_widget->parentWidget() != area) {
        m_widget->setParent(area);
        m_form.Watch(m_widget);
    }
    // setParent hides a widget, so its visibility is applied again. Passing "Visible" and not
    // "Container" also keeps UpdateCommon from calling Place without end.
    UpdateCommon("Visible");
}

bool WidgetPeer::Filter(QObject*, QEvent*) { return false; }

void WidgetPeer::Act(const std::function<void(forms::Control&)>& action, bool sync) {
    forms::Control* c = m_control;
    if (!c) return;
    // The action may unload the control; this reference holds a shared control until the action
    // and any fault report are done.
    auto keep = c->weak_from_this().lock();
    m_form.Runtime().Act([&] { action(*c); }, sync, c);
}

void WidgetPeer::Guard(const std::function<void()>& code) { m_form.Runtime().Guard(code, m_control); }

// Reports only the first of a run of failing paints, since a paint can recur many times. For fail,
// fail, success, fail, the first and the fourth are reported, because a success resets the flag.
void WidgetPeer::GuardPaint(const std::function<void()>& paint) {
    bool failed = false;
    Guard([&] {
        try {
            paint();
        } catch (...) {
            failed = true;
            if (m_paintFailed) return;
            m_paintFailed = true;
            throw;
        }
    });
    if (!failed) m_paintFailed = false;
}

float WidgetPeer::TwipsX(double px) { return Twips(px); }

bool WidgetPeer::ClickFilter(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: return true;
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(event);
            // A release outside the widget cancels the click but is still consumed, as the press
            // was.
            if (!m_widget || !m_widget->rect().contains(me->position().toPoint())) return true;
            if (me->button() == Qt::LeftButton) Act([](forms::Control& c) { forms::UserInput::Click(c); });
            if (me->button() == Qt::RightButton) {
                const float x = Twips(me->position().x()), y = Twips(me->position().y());
                // Capturing x and y by reference holds because Act runs the action before it
                // returns.
                Act([&](forms::Control& c) { forms::UserInput::RightClick(c, x, y); });
            }
            return true;
        }
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                Act([](forms::Control& c) { forms::UserInput::DoubleClick(c); });
            return true;
        default: return false;
    }
}

void WidgetPeer::UpdateCommon(std::string_view p) {
    forms::Control& c = *m_control;
    const bool all = p.empty();
    if (all || p == "Left" || p == "Top" || p == "Width" || p == "Height" || p == "Move")
        m_widget->setGeometry(PxRect(c.Left(), c.Top(), c.Width(), c.Height()));
    if (all || p == "Visible" || p == "Container" || p == "Tab") {
        // A control shows only if it is visible itself and its container shows it, which is how
        // controls on the back pages of a tabbed dialog stay hidden.
        bool shown = c.Visible() && (!c.Container() || c.Container()->ShowsChild(c));
        m_widget->setVisible(shown);
    }
    if (all || p == "Enabled") m_widget->setEnabled(c.Enabled());
    if (all || p == "ToolTipText") m_widget->setToolTip(Q(c.ToolTipText()));
    if (all || p == "Font") m_widget->setFont(QtFont(*c.Font()));
    if ((all || p == "BackColor" || p == "ForeColor") && ShowsColours()) {
        QPalette pal = m_widget->palette();
        if (c.BackColor() != 0xFFFFFF) {
            pal.setColor(QPalette::Window, Color(c.BackColor()));
            pal.setColor(QPalette::Base, Color(c.BackColor()));
            m_widget->setAutoFillBackground(true);
        }
        if (c.ForeColor() != 0) {
            pal.setColor(QPalette::WindowText, Color(c.ForeColor()));
            pal.setColor(QPalette::Text, Color(c.ForeColor()));
        }
        m_widget->setPalette(pal);
    }
    if (p == "ZOrder") m_form.Restack();
    if (p == "Refresh") m_widget->update();
    if (p == "Container") Place();
}

}  // namespace qtpeer
