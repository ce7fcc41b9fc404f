#pragma once
#include <vector>

#include "forms/Control.h"

namespace forms {

// A menu title or item. Items of one menu may form a control array; a menu with items is opened
// rather than chosen, and its Click is raised when it opens. Caption "-" is a separator.
// Shortcut: a key code with shift state (0 none) that chooses the item from anywhere on the form.
class Menu : public Control {
public:
    Menu();
    std::string TypeName() const override { return "Menu"; }
    const MemberTable& Members() const override;
    std::shared_ptr<Control> Clone() const override { return std::make_shared<Menu>(*this); }

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& v);
    bool Checked() const { return m_checked; }
    void SetChecked(bool v);
    int ShortcutKey() const { return m_shortcutKey; }
    int ShortcutShift() const { return m_shortcutShift; }
    void SetShortcut(int keyCode, int shift = 0);
    bool IsSeparator() const { return m_caption == "-"; }

    // The menu this one is an item of (nullptr for a menu-bar title).
    Menu* ParentMenu() const { return m_parent; }
    void SetParentMenu(Menu* parent) { m_parent = parent; }
    // The items of this menu, in the form's order.
    std::vector<Menu*> Items() const;
    bool HasItems() const { return !Items().empty(); }

    // Raises Click (the form's handlers keep it and its form alive while they run).
    void RaiseClick() { Fire(Click); }

private:
    std::string m_caption;
    bool m_checked = false;
    int m_shortcutKey = 0;
    int m_shortcutShift = 0;
    Menu* m_parent = nullptr;
};

}  // namespace forms
