#pragma once
#include <QRadioButton>

#include "forms/OptionButton.h"
#include "qt/WidgetPeer.h"

namespace qtpeer {

// An option button. The runtime clears the others of the container, so Qt's own grouping is off.
class OptionButtonPeer : public WidgetPeer {
public:
    OptionButtonPeer(FormPeer& form, forms::OptionButton& button);

protected:
    void Update(std::string_view property) override;
    bool ShowsColours() const override { return false; }

private:
    QRadioButton* m_button;
};

}  // namespace qtpeer
