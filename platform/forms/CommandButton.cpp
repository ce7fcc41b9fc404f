/*
 * Implements a push button's properties and its keyboard click. The Default and Cancel flags are
 * kept exclusive among the buttons of the parent form by clearing them on the others whenever one
 * is set.
 */
#include "forms/CommandButton.h"

#include "forms/Form.h"
#include "forms/Keys.h"

namespace forms {

// Starts with an empty picture, and SetPicture turns null into one, so Picture does not return
// null.
CommandButton::CommandButton() : m_picture(std::make_shared<forms::Picture>()) {}

const MemberTable& CommandButton::Members() const {
    static const MemberTable table =
        MembersOf<CommandButton>(&Control::ClassMembers())
            .Prop("Caption", &CommandButton::Caption, &CommandButton::SetCaption)
            .Prop("Default", &CommandButton::Default, &CommandButton::SetDefault)
            .Prop("Cancel", &CommandButton::Cancel, &CommandButton::SetCancel)
            .Prop("Picture", &CommandButton::Picture, &CommandButton::SetPicture)
            .Prop("Value", &CommandButton::Value, &CommandButton::SetValue)
            .Table();
    return table;
}

void CommandButton::SetCaption(const std::string& v) {
    Touch();
    m_caption = v;
    Changed("Caption");
}

void CommandButton::SetDefault(bool v) {
    // Only setting the flag touches other buttons; clearing it can leave the form with no default
    // button. A button without a parent changes only itself.
    if (v && Parent())
        for (Control* c : Parent()->Controls())
            if (auto* b = dynamic_cast<CommandButton*>(c); b && b != this) b->m_default = false;
    m_default = v;
    Changed("Default");
}

void CommandButton::SetCancel(bool v) {
    if (v && Parent())
        for (Control* c : Parent()->Controls())
            if (auto* b = dynamic_cast<CommandButton*>(c); b && b != this) b->m_cancel = false;
    m_cancel = v;
    Changed("Cancel");
}

void CommandButton::SetPicture(const PicturePtr& v) {
    m_picture = v ? v : std::make_shared<forms::Picture>();
    Changed("Picture");
}

void CommandButton::SetValue(bool v) {
    Touch();
    // No value is stored: Value reads False again afterwards, and assigning False raises no event.
    if (v) Fire(Click);
}

bool CommandButton::InputKey(int keyCode, int shift) {
    if (keyCode == vbKeySpace && shift == 0) {
        InputClick();
        return true;
    }
    return false;
}

}  // namespace forms
