/*
 * Mirrors a label's caption and alignment into a word-wrapping QLabel; an empty property name
 * refreshes both, a named one only its own part.
 */
#include "qt/LabelPeer.h"

#include "qt/QtConvert.h"

namespace qtpeer {

LabelPeer::LabelPeer(FormPeer& form, forms::Label& label) : WidgetPeer(form, label), m_label(new QLabel) {
    m_label->setWordWrap(true);
    SetWidget(m_label);
}

void LabelPeer::Update(std::string_view p) {
    auto& l = static_cast<forms::Label&>(*m_control);
    if (p.empty() || p == "Caption") m_label->setText(PlainCaption(l.Caption()));
    if (p.empty() || p == "Alignment") m_label->setAlignment(TextAlignment(l.Alignment()));
}

}  // namespace qtpeer
