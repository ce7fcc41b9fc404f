/*
 * Mirrors an option button's caption and value into a QRadioButton. With auto-exclusion off,
 * setChecked(false) can clear the checked button, which Qt would refuse in an exclusive group.
 */
#include "qt/OptionButtonPeer.h"

#include "qt/QtConvert.h"

namespace qtpeer {

OptionButtonPeer::OptionButtonPeer(FormPeer& form, forms::OptionButton& button)
    : WidgetPeer(form, button), m_button(new QRadioButton) {
    SetWidget(m_button);
    m_button->setAutoExclusive(false);
}

void OptionButtonPeer::Update(std::string_view p) {
    auto& b = static_cast<forms::OptionButton&>(*m_control);
    if (p.empty() || p == "Caption") m_button->setText(Q(b.Caption()));
    if (p.empty() || p == "Value") m_button->setChecked(b.Value());
}

}  // namespace qtpeer
