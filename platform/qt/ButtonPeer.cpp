/*
 * Shows a command button as a QPushButton and hands its clicks to the runtime.
 */
#include "qt/ButtonPeer.h"

#include "forms/UserInput.h"
#include "qt/FormPeer.h"
#include "qt/QtConvert.h"

namespace qtpeer {

ButtonPeer::ButtonPeer(FormPeer& form, forms::CommandButton& button) : WidgetPeer(form, button), m_button(new QPushButton) {
    SetWidget(m_button);
    m_button->setAutoDefault(false);
    QObject::connect(m_button, &QPushButton::clicked, m_button, [this] {
        // A click signalled while the form is being mirrored is not the person's and goes no
        // further.
        if (m_form.Updating()) return;
        Act([](forms::Control& c) { forms::UserInput::Click(c); });
    });
}

void ButtonPeer::Update(std::string_view p) {
    auto& b = static_cast<forms::CommandButton&>(*m_control);
    if (p.empty() || p == "Caption") m_button->setText(Q(b.Caption()));
    if (p.empty() || p == "Default") m_button->setDefault(b.Default());
    if (p.empty() || p == "Picture") {
        // A button without a picture gets a null pixmap, which clears the earlier icon; the icon
        // size then stays as it was.
        QPixmap pm = b.Picture() ? Pixmap(*b.Picture()) : QPixmap();
        m_button->setIcon(QIcon(pm));
        if (!pm.isNull()) m_button->setIconSize(pm.size());
    }
}

}  // namespace qtpeer
