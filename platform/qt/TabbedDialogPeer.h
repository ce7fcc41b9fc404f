#pragma once
#include <QTabBar>
#include <QWidget>

#include "forms/TabbedDialog.h"
#include "qt/WidgetPeer.h"

namespace qtpeer {

// The tabbed dialog control: a row of tabs over one area. The controls on the pages are children
// of the whole control (their places are relative to it) and only those of the page in front
// show. A click on a tab is UserInput::Choose with its page.
class TabbedDialogPeer : public WidgetPeer {
public:
    TabbedDialogPeer(FormPeer& form, forms::TabbedDialog& tabs);

protected:
    void Update(std::string_view property) override;
    bool ShowsColours() const override { return false; }

private:
    QWidget* m_area;
    QTabBar* m_bar;
};

}  // namespace qtpeer
