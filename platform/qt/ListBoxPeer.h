#pragma once
#include <QListWidget>
#include <string>
#include <vector>

#include "forms/ListBox.h"
#include "qt/WidgetPeer.h"

namespace qtpeer {

// A list box: the entries and the selection. A press on an entry is UserInput::Choose, a double
// click UserInput::DoubleClick; Qt never changes the selection itself.
class ListBoxPeer : public WidgetPeer {
public:
    ListBoxPeer(FormPeer& form, forms::ListBox& list);
    bool Filter(QObject* watched, QEvent* event) override;

protected:
    void Update(std::string_view property) override;

private:
    QListWidget* m_list;
    std::vector<std::string> m_shown;
};

}  // namespace qtpeer
