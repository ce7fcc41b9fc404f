/*
 * Mirrors a check box's caption and value in a QCheckBox; the tick follows the control's Value
 * through Update.
 */
#include "qt/CheckBoxPeer.h"

#include "qt/QtConvert.h"

namespace qtpeer {

CheckBoxPeer::CheckBoxPeer(FormPeer& form, forms::CheckBox& box) : WidgetPeer(form, box), m_box(new QCheckBox) {
    SetWidget(m_box);
    m_box->setTristate(true);
}

void CheckBoxPeer::Update(std::string_view p) {
    auto& b = static_cast<forms::CheckBox&>(*m_control);
    if (p.empty() || p == "Caption") m_box->setText(Q(b.Caption()));
    // Any Value other than vbChecked or vbGrayed shows as an empty box.
    if (p.empty() || p == "Value")
        m_box->setCheckState(b.Value() == forms::vbChecked  ? Qt::Checked
                             : b.Value() == forms::vbGrayed ? Qt::PartiallyChecked
                                                            : Qt::Unchecked);
}

}  // namespace qtpeer
