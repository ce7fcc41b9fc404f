#pragma once
#include <QWidget>

#include "forms/StatusBar.h"
#include "qt/WidgetPeer.h"

namespace qtpeer {

// A status bar: its panels side by side at their widths, each with its text.
class StatusBarPeer : public WidgetPeer {
public:
    StatusBarPeer(FormPeer& form, forms::StatusBar& bar);
    bool Filter(QObject* watched, QEvent* event) override { return watched == m_bar ? ClickFilter(event) : false; }

protected:
    void Update(std::string_view property) override;
    bool ShowsColours() const override { return false; }

private:
    QWidget* m_bar;
};

}  // namespace qtpeer
