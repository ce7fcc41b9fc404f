#pragma once
#include <QLineEdit>
#include <QPlainTextEdit>

#include "forms/TextBox.h"
#include "qt/WidgetPeer.h"

namespace qtpeer {

// A text box: shows Text, the selection and Locked, on one line or, for a multi-line box, in a
// text area (line breaks "\r\n" shown as breaks). Typing reaches it through the form's keys
// (UserInput::Type and PressKey), so Qt never edits the text itself; a click gives the focus and
// puts the caret where the person clicked.
class TextBoxPeer : public WidgetPeer {
public:
    TextBoxPeer(FormPeer& form, forms::TextBox& box);
    bool Filter(QObject* watched, QEvent* event) override;
    bool WantsQtFocus() const override { return true; }
    QWidget* FocusWidget() const override;

protected:
    void Update(std::string_view property) override;

private:
    // Runtime positions (code points of Text) to Qt positions (UTF-16 units of the shown text).
    int ToQt(long position) const;
    long FromQt(int position) const;
    void TakeSelectionFromQt();

    QLineEdit* m_edit = nullptr;
    QPlainTextEdit* m_area = nullptr;
};

}  // namespace qtpeer
