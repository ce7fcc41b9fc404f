#pragma once
#include <QPushButton>

#include "forms/CommandButton.h"
#include "qt/WidgetPeer.h"

namespace qtpeer {

// A command button: caption, picture, Default shown as the default button; a click is
// UserInput::Click.
class ButtonPeer : public WidgetPeer {
public:
    ButtonPeer(FormPeer& form, forms::CommandButton& button);

protected:
    void Update(std::string_view property) override;
    bool ShowsColours() const override { return false; }

private:
    QPushButton* m_button;
};

}  // namespace qtpeer
