#pragma once
#include <QTreeWidget>

#include "forms/ListView.h"
#include "qt/WidgetPeer.h"

namespace qtpeer {

// A list view in report view: column headers and rows with their small icons, drawn at the
// runtime's fixed metrics so that a point the person presses is the point the runtime's metrics
// name. The mouse goes to UserInput in twips relative to the control (header included).
class ListViewPeer : public WidgetPeer {
public:
    ListViewPeer(FormPeer& form, forms::ListView& view);
    bool Filter(QObject* watched, QEvent* event) override;

protected:
    void Update(std::string_view property) override;

private:
    QTreeWidget* m_tree;
};

}  // namespace qtpeer
