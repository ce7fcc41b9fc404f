/*
 * Holds a check box's caption and three-state value. A click and the space bar both end in
 * SetValue, so a person's change and an assignment in code raise the same notification and event.
 */
#include "forms/CheckBox.h"

#include "forms/Keys.h"

namespace forms {

const MemberTable& CheckBox::Members() const {
    static const MemberTable table = MembersOf<CheckBox>(&Control::ClassMembers())
                                         .Prop("Caption", &CheckBox::Caption, &CheckBox::SetCaption)
                                         .Prop("Value", &CheckBox::Value, &CheckBox::SetValue)
                                         .Table();
    return table;
}

void CheckBox::SetCaption(const std::string& v) {
    Touch();
    m_caption = v;
    Changed("Caption");
}

void CheckBox::SetValue(std::int16_t v) {
    Touch();
    if (v < 0 || v > 2) throw core::Error(380, "Invalid property value: a check box's Value is 0, 1 or 2");
    // Assigning the current value raises nothing, so a Click handler that sets the same value
    // again does not recurse.
    if (v == m_value) return;
    m_value = v;
    Changed("Value");
    // Fired last, so handlers already read the new value.
    Fire(Click);
}

void CheckBox::InputClick() {
    if (m_value == vbChecked)
        SetValue(vbUnchecked);
    else
        SetValue(vbChecked);
}

bool CheckBox::InputKey(int keyCode, int shift) {
    if (keyCode == vbKeySpace && shift == 0) {
        InputClick();
        return true;
    }
    return false;
}

}  // namespace forms
