#pragma once
#include <QComboBox>
#include <string>
#include <vector>

#include "forms/ComboBox.h"
#include "qt/WidgetPeer.h"

namespace qtpeer {

// A combo box: the entries, the selection and, in the styles with a text of their own, that text.
// Choosing in the drop-down is UserInput::Choose; typing goes through the form's keys.
class ComboBoxPeer : public WidgetPeer {
public:
    ComboBoxPeer(FormPeer& form, forms::ComboBox& combo);
    bool WantsQtFocus() const override;
    QWidget* FocusWidget() const override;

protected:
    void Update(std::string_view property) override;

private:
    QComboBox* m_combo;
    std::vector<std::string> m_shown;
};

}  // namespace qtpeer
