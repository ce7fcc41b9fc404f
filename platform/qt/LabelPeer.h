#pragma once
#include <QLabel>

#include "forms/Label.h"
#include "qt/WidgetPeer.h"

namespace qtpeer {

// A label: caption (access keys shown plain), alignment; clicks go to UserInput.
class LabelPeer : public WidgetPeer {
public:
    LabelPeer(FormPeer& form, forms::Label& label);
    bool Filter(QObject*, QEvent* event) override { return ClickFilter(event); }

protected:
    void Update(std::string_view property) override;

private:
    QLabel* m_label;
};

}  // namespace qtpeer
