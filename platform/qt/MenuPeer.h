#pragma once
#include <QAction>
#include <QPointer>
#include <map>
#include <memory>
#include <string_view>

#include "forms/ControlPeer.h"
#include "forms/Menu.h"

class QMenu;
class QMenuBar;
class QWidget;

namespace qtpeer {

class FormPeer;

// A menu title or item of a form's menu bar. Opening a menu raises its Click (as on the platform,
// where handlers enable and check items then); choosing an item raises the item's Click. Shortcuts
// are shown but handled by the runtime (UserInput::PressKey finds them), not by Qt.
class MenuPeer : public forms::ControlPeer {
public:
    MenuPeer(FormPeer& form, forms::Menu& menu);
    ~MenuPeer() override;
    void PropertyChanged(forms::Control& control, std::string_view property) override;
    void ControlDestroyed(forms::Control& control) override;

    // Adds the menu (with its items, recursively) to a menu bar or a menu.
    void AddTo(QWidget* menuBarOrMenu);
    QAction* Action() const { return m_action.data(); }
    // Whether the action (or the submenu) that shows the menu still exists.
    bool HasQtObject() const { return m_shown != nullptr; }
    // The menu went: its action leaves the menus now and is deleted when Qt is back in its loop.
    void DropQtObject();

    // Fills menu with the items of source for a popup; chosen maps each action to its item, which
    // may go while the popup is open.
    static void FillPopup(QMenu* menu, forms::Menu& source, std::map<QAction*, std::weak_ptr<core::Object>>& chosen);

private:
    void Show();
    static QString Text(const forms::Menu& menu);

    FormPeer& m_form;
    forms::Menu* m_menu;
    QPointer<QAction> m_action;
    QPointer<QObject> m_shown;  // the action of an item, the submenu of a menu with items
};

}  // namespace qtpeer
