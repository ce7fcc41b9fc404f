/*
 * Shows a colour control as a picture widget whose background is the control's colour. Make picks
 * this peer by the control's type, and Update repaints the swatch.
 */
#include "studio/app/ColorSelectPeer.h"

#include <QPalette>

#include "qt/QtConvert.h"

namespace studio {

ColorSelectPeer::ColorSelectPeer(qtpeer::FormPeer& form, PNColorSelect& control)
    : WidgetPeer(form, control), m_swatch(new qtpeer::PictureWidget(true)) {
    m_swatch->setAutoFillBackground(true);
    SetWidget(m_swatch);
}

// Returns null for a control of another type.
std::unique_ptr<qtpeer::WidgetPeer> ColorSelectPeer::Make(qtpeer::FormPeer& form, forms::Control& control) {
    if (auto* c = dynamic_cast<PNColorSelect*>(&control)) return std::make_unique<ColorSelectPeer>(form, *c);
    return nullptr;
}

void ColorSelectPeer::Update(std::string_view p) {
    // An empty property name stands for a full refresh.
    if (!p.empty() && p != "Color") return;
    QPalette pal = m_swatch->palette();
    pal.setColor(QPalette::Window, qtpeer::Color(static_cast<PNColorSelect&>(*m_control).Color()));
    m_swatch->setPalette(pal);
    m_swatch->update();
}

}  // namespace studio
