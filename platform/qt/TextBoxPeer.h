#pragma once
#include <QLineEdit>

#include "forms/TextBox.h"
#include "qt/WidgetPeer.h"

namespace qtpeer {

// A text box: shows Text, the selection and Locked. Typing reaches it through the form's keys
// (UserInput::Type and PressKey), so Qt never edits the text itself; a click gives the focus and
// puts the caret where the person clicked.
class TextBoxPeer : public WidgetPeer {
public:
    TextBoxPeer(FormPeer& form, forms::TextBox& box);
    bool Filter(QObject* watched, QEvent* event) override;
    bool WantsQtFocus() const override { return true; }

protected:
    void Update(std::string_view property) override;
    bool ShowsColours() const override { return true; }

private:
    QLineEdit* m_edit;
};

}  // namespace qtpeer
