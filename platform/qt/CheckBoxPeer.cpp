#include "qt/CheckBoxPeer.h"

#include "forms/UserInput.h"
#include "qt/FormPeer.h"
#include "qt/QtConvert.h"

namespace qtpeer {

CheckBoxPeer::CheckBoxPeer(FormPeer& form, forms::CheckBox& box) : WidgetPeer(form, box), m_box(new QCheckBox) {
    SetWidget(m_box);
    m_box->setTristate(true);
    QObject::connect(m_box, &QCheckBox::clicked, m_box, [this] {
        if (m_form.Updating()) return;
        Act([](forms::Control& c) { forms::UserInput::Click(c); });
        // Qt toggled the box already; show what the runtime decided.
        SyncAll();
    });
}

void CheckBoxPeer::Update(std::string_view p) {
    auto& b = static_cast<forms::CheckBox&>(*m_control);
    if (p.empty() || p == "Caption") m_box->setText(Q(b.Caption()));
    if (p.empty() || p == "Value")
        m_box->setCheckState(b.Value() == forms::vbChecked  ? Qt::Checked
                             : b.Value() == forms::vbGrayed ? Qt::PartiallyChecked
                                                            : Qt::Unchecked);
}

}  // namespace qtpeer
