#pragma once
#include <QWidget>

#include "forms/Toolbar.h"
#include "qt/WidgetPeer.h"

namespace qtpeer {

// A toolbar: a row of buttons with the pictures of its image list; a click on one is
// UserInput::Choose with its index.
class ToolbarPeer : public WidgetPeer {
public:
    ToolbarPeer(FormPeer& form, forms::Toolbar& toolbar);

protected:
    void Update(std::string_view property) override;
    bool ShowsColours() const override { return false; }

private:
    void Rebuild();
    QWidget* m_bar;
};

}  // namespace qtpeer
