/*
 * Shows a frame as a titled group box; only events on the box itself count as clicks on the frame,
 * not those of objects inside it.
 */
#include "qt/FramePeer.h"

#include "qt/QtConvert.h"

namespace qtpeer {

FramePeer::FramePeer(FormPeer& form, forms::Frame& frame) : WidgetPeer(form, frame), m_box(new QGroupBox) {
    SetWidget(m_box);
}

bool FramePeer::Filter(QObject* watched, QEvent* event) { return watched == m_box ? ClickFilter(event) : false; }

void FramePeer::Update(std::string_view p) {
    if (p.empty() || p == "Caption") m_box->setTitle(PlainCaption(static_cast<forms::Frame&>(*m_control).Caption()));
}

}  // namespace qtpeer
