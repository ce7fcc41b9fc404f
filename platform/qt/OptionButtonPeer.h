#pragma once
#include <QRadioButton>

#include "forms/OptionButton.h"
#include "qt/WidgetPeer.h"

namespace qtpeer {

// An option button. The runtime clears the others of the container, so Qt's own grouping is off.
class OptionButtonPeer : public WidgetPeer {
public:
    OptionButtonPeer(FormPeer& form, forms::OptionButton& button);

    // The whole control takes the click, as on the platform, not only Qt's box and text.
    bool Filter(QObject*, QEvent* event) override { return ClickFilter(event); }

protected:
    void Update(std::string_view property) override;
    bool ShowsColours() const override { return false; }

private:
    QRadioButton* m_button;
};

}  // namespace qtpeer
