#pragma once
#include <QCheckBox>

#include "forms/CheckBox.h"
#include "qt/WidgetPeer.h"

namespace qtpeer {

// A check box with its three states; a click is UserInput::Click, and the box shows the Value the
// runtime then holds.
class CheckBoxPeer : public WidgetPeer {
public:
    CheckBoxPeer(FormPeer& form, forms::CheckBox& box);

    // The whole control takes the click, as on the platform, not only Qt's box and text.
    bool Filter(QObject*, QEvent* event) override { return ClickFilter(event); }

protected:
    void Update(std::string_view property) override;
    bool ShowsColours() const override { return false; }

private:
    QCheckBox* m_box;
};

}  // namespace qtpeer
