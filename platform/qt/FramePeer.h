#pragma once
#include <QGroupBox>

#include "forms/Frame.h"
#include "qt/WidgetPeer.h"

namespace qtpeer {

// A frame: a captioned box; the controls it contains are placed inside it, relative to its corner.
class FramePeer : public WidgetPeer {
public:
    FramePeer(FormPeer& form, forms::Frame& frame);
    bool Filter(QObject* watched, QEvent* event) override;

protected:
    void Update(std::string_view property) override;

private:
    QGroupBox* m_box;
};

}  // namespace qtpeer
