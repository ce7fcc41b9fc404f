#pragma once
#include "qt/PictureWidget.h"
#include "qt/WidgetPeer.h"
#include "studio/services/PNColorSelect.h"

namespace studio {

// The colour selection control on screen: a framed swatch of its colour; a click is
// UserInput::Click (the control then runs the colour dialog).
class ColorSelectPeer : public qtpeer::WidgetPeer {
public:
    ColorSelectPeer(qtpeer::FormPeer& form, PNColorSelect& control);
    bool Filter(QObject*, QEvent* event) override { return ClickFilter(event); }
    // Makes peers for the studio's own controls (for qtpeer::AddPeerMaker).
    static std::unique_ptr<qtpeer::WidgetPeer> Make(qtpeer::FormPeer& form, forms::Control& control);

protected:
    void Update(std::string_view property) override;
    bool ShowsColours() const override { return false; }

private:
    qtpeer::PictureWidget* m_swatch;
};

}  // namespace studio
