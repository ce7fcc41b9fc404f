#pragma once
#include "forms/PictureBox.h"
#include "qt/PictureWidget.h"
#include "qt/WidgetPeer.h"

namespace qtpeer {

// A picture box: a framed container showing its picture. The mouse goes to UserInput::MouseDown,
// MouseMove and MouseUp in twips; the runtime keeps the capture from press to release.
class PictureBoxPeer : public WidgetPeer {
public:
    PictureBoxPeer(FormPeer& form, forms::PictureBox& box);
    bool Filter(QObject* watched, QEvent* event) override;

protected:
    void Update(std::string_view property) override;

private:
    PictureWidget* m_picture;
};

}  // namespace qtpeer
