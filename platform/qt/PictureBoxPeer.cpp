/*
 * Shows a picture box's picture unstretched and passes the mouse on to UserInput with positions in
 * twips. Update sets the pixmap; Filter handles presses, moves, releases and double clicks on the
 * picture widget and leaves other events to Qt.
 */
#include "qt/PictureBoxPeer.h"

#include <QMouseEvent>

#include "forms/UserInput.h"
#include "qt/QtConvert.h"

namespace qtpeer {

PictureBoxPeer::PictureBoxPeer(FormPeer& form, forms::PictureBox& box)
    : WidgetPeer(form, box), m_picture(new PictureWidget(true)) {
    // Without tracking, Qt reports moves only while a button is held down.
    m_picture->setMouseTracking(true);
    SetWidget(m_picture);
}

void PictureBoxPeer::Update(std::string_view p) {
    auto& b = static_cast<forms::PictureBox&>(*m_control);
    // A box without a picture gets an empty pixmap, which clears the one shown before.
    if (p.empty() || p == "Picture") m_picture->SetPixmap(b.Picture() ? Pixmap(*b.Picture()) : QPixmap(), false);
}

bool PictureBoxPeer::Filter(QObject* watched, QEvent* event) {
    if (watched != m_picture) return false;
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonDblClick)
        return false;
    auto* me = static_cast<QMouseEvent*>(event);
    const float x = Twips(me->position().x()), y = Twips(me->position().y());
    const int shift = ShiftState(me->modifiers());
    if (type == QEvent::MouseButtonPress) {
        const int button = MouseButton(me->button());
        Act([&](forms::Control& c) { forms::UserInput::MouseDown(c, button, shift, x, y); });
    } else if (type == QEvent::MouseMove) {
        // A move reports all buttons held down, while a press or release reports the one that
        // changed.
        const int buttons = MouseButtons(me->buttons());
        Act([&](forms::Control& c) { forms::UserInput::MouseMove(c, buttons, shift, x, y); }, false);
    } else if (type == QEvent::MouseButtonRelease) {
        const int button = MouseButton(me->button());
        // Qt keeps sending the mouse to the pressed widget, so the release can lie outside it.
        // Released at x = 120 over a box 100 pixels wide, the button gives MouseUp but no Click.
        const bool inside = m_picture->rect().contains(me->position().toPoint());
        Act([&](forms::Control& c) {
            forms::UserInput::MouseUp(c, button, shift, x, y);
            if (button == forms::vbLeftButton && inside) forms::UserInput::Click(c);
        });
    } else {
        Act([](forms::Control& c) { forms::UserInput::DoubleClick(c); });
    }
    return true;
}

}  // namespace qtpeer
