/*
 * Holds the caption, check mark and shortcut of a menu, and finds its items. The hierarchy is kept
 * only as a parent pointer in each item, so Items searches the form's controls on each call.
 */
#include "forms/Menu.h"

#include "forms/Form.h"

namespace forms {

// Takes menus out of the tab order.
Menu::Menu() { SetTabStop(false); }

const MemberTable& Menu::Members() const {
    static const MemberTable table = MembersOf<Menu>(&Control::ClassMembers())
                                         .Prop("Caption", &Menu::Caption, &Menu::SetCaption)
                                         .Prop("Checked", &Menu::Checked, &Menu::SetChecked)
                                         .Table();
    return table;
}

void Menu::SetCaption(const std::string& v) {
    Touch();
    m_caption = v;
    Changed("Caption");
}

void Menu::SetChecked(bool v) {
    m_checked = v;
    Changed("Checked");
}

void Menu::SetShortcut(int keyCode, int shift) {
    m_shortcutKey = keyCode;
    m_shortcutShift = shift;
}

std::vector<Menu*> Menu::Items() const {
    std::vector<Menu*> items;
    // Without a parent there is no control list to search, so the menu counts as having no items.
    if (!Parent()) return items;
    for (Control* c : Parent()->Controls())
        if (auto* m = dynamic_cast<Menu*>(c); m && m->m_parent == this) items.push_back(m);
    return items;
}

}  // namespace forms
