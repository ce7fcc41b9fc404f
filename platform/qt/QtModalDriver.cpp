/*
 * Runs the runtime's blocking requests with Qt: modal forms, message boxes, popup menus, and
 * colour and font dialogs. Each method returns when the person has finished, and turns Qt's result
 * into the runtime's own answer numbers, menu item or choice fields. Events go on being handled
 * meanwhile, so forms and menu items may be unloaded during a call; the code holds them by shared
 * or weak references across the wait.
 */
#include "qt/QtModalDriver.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QFontDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <map>

#include "forms/Form.h"
#include "forms/Menu.h"
#include "qt/FormPeer.h"
#include "qt/MenuPeer.h"
#include "qt/QtConvert.h"
#include "qt/QtRuntime.h"

namespace qtpeer {

void QtModalDriver::RunModal(forms::Form& form) {
    FormPeer& peer = m_runtime.Attach(form);
    // Keeps the form alive until the modal loop has returned, even if its own code lets go of it.
    auto keep = form.weak_from_this().lock();
    peer.RunModal();
}

int QtModalDriver::MessageBox(const forms::MessageBoxRequest& box) {
    QMessageBox mb(QApplication::activeWindow());
    mb.setWindowTitle(Q(box.title));
    mb.setText(Q(box.prompt));
    // The request packs three choices into one number. For 293 (256 + 32 + 5), the mask 0x70 gives
    // 32, the question icon; 0x7 gives 5, Retry and Cancel; and the bits from 256 up give 1, so
    // the second button, Cancel, is the default.
    switch (box.buttons & 0x70) {
        case 16: mb.setIcon(QMessageBox::Critical); break;
        case 32: mb.setIcon(QMessageBox::Question); break;
        case 48: mb.setIcon(QMessageBox::Warning); break;
        case 64: mb.setIcon(QMessageBox::Information); break;
        default: break;
    }
    // Qt's standard buttons, in the language of Qt's translations.
    struct Choice {
        QMessageBox::StandardButton button;
        int answer;
    };
    std::vector<Choice> choices;
    switch (box.buttons & 0x7) {
        case forms::vbOKCancel: choices = {{QMessageBox::Ok, forms::vbOK}, {QMessageBox::Cancel, forms::vbCancel}}; break;
        case 2: choices = {{QMessageBox::Abort, 3}, {QMessageBox::Retry, 4}, {QMessageBox::Ignore, 5}}; break;
        case forms::vbYesNoCancel: choices = {{QMessageBox::Yes, forms::vbYes}, {QMessageBox::No, forms::vbNo}, {QMessageBox::Cancel, forms::vbCancel}}; break;
        case forms::vbYesNo: choices = {{QMessageBox::Yes, forms::vbYes}, {QMessageBox::No, forms::vbNo}}; break;
        case 5: choices = {{QMessageBox::Retry, 4}, {QMessageBox::Cancel, forms::vbCancel}}; break;
        default: choices = {{QMessageBox::Ok, forms::vbOK}}; break;
    }
    std::map<QAbstractButton*, int> answers;
    // Keeps the buttons in the order of choices for the default index; the map is sorted by
    // pointer.
    std::vector<QPushButton*> buttons;
    for (const Choice& c : choices) {
        QPushButton* b = mb.addButton(c.button);
        answers[b] = c.answer;
        buttons.push_back(b);
    }
    const std::size_t def = static_cast<std::size_t>((box.buttons >> 8) & 0x3);
    // An index past the end falls back to the last button: 3 with two buttons picks index 1. The
    // list is never empty, as the default case above adds OK.
    mb.setDefaultButton(buttons.at(std::min(def, buttons.size() - 1)));
    // Esc answers Cancel where there is one, else the only button.
    for (const Choice& c : choices)
        if (c.answer == forms::vbCancel || choices.size() == 1)
            for (auto& [b, a] : answers)
                if (a == c.answer) mb.setEscapeButton(b);
    mb.exec();
    auto it = answers.find(mb.clickedButton());
    if (it != answers.end()) return it->second;
    // Reached when the box ended without one of the added buttons being clicked.
    return choices.size() == 1 ? choices.front().answer : forms::vbCancel;
}

forms::Menu* QtModalDriver::RunPopup(forms::Form& form, forms::Menu& menu) {
    QMenu popup;
    std::map<QAction*, std::weak_ptr<core::Object>> items;
    MenuPeer::FillPopup(&popup, menu, items);
    QAction* chosen = popup.exec(QCursor::pos());
    // A popup closed without a choice gives a null action, which is not in the map, so the result
    // is nullptr.
    auto it = items.find(chosen);
    if (it == items.end()) return nullptr;
    // An item that was unloaded while the popup was open is no choice.
    auto item = std::dynamic_pointer_cast<forms::Menu>(it->second.lock());
    // Being alive is not enough, since another reference may hold an unloaded item: the form must
    // still find this same object under its name and index. The returned pointer doesn't own the
    // item.
    if (!item || form.FindControl(item->Name(), item->Index()) != item.get()) return nullptr;
    return item.get();
}

// choice carries the preset in and the result out; on Cancel it stays untouched and the answer is
// false. Kinds other than Color get the font dialog.
bool QtModalDriver::RunCommonDialog(forms::CommonDialog&, forms::CommonDialog::Kind kind,
                                    forms::CommonDialogChoice& choice) {
    QWidget* owner = QApplication::activeWindow();
    if (kind == forms::CommonDialog::Kind::Color) {
        QColorDialog dialog(Color(choice.Color), owner);
        if (dialog.exec() != QDialog::Accepted) return false;
        choice.Color = VbColor(dialog.selectedColor());
        return true;
    }
    QFont preset(Q(choice.FontName));
    // Qt refuses point sizes of zero or less, so an unset size opens the dialog at 8.
    preset.setPointSizeF(choice.FontSize > 0 ? choice.FontSize : 8);
    preset.setBold(choice.FontBold);
    preset.setItalic(choice.FontItalic);
    preset.setStrikeOut(choice.FontStrikethru);
    preset.setUnderline(choice.FontUnderline);
    QFontDialog dialog(preset, owner);
    if (dialog.exec() != QDialog::Accepted) return false;
    const QFont f = dialog.selectedFont();
    choice.FontName = U(f.family());
    choice.FontSize = static_cast<float>(f.pointSizeF());
    choice.FontBold = f.bold();
    choice.FontItalic = f.italic();
    choice.FontStrikethru = f.strikeOut();
    choice.FontUnderline = f.underline();
    return true;
}

}  // namespace qtpeer
