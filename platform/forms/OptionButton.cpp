/*
 * Keeps at most one option button set within a container. Both code and clicks go through
 * SetValue, which turns this button on, clears its set siblings and raises Click last, so a
 * handler sees the group already settled.
 */
#include "forms/OptionButton.h"

#include "forms/Form.h"

namespace forms {

const MemberTable& OptionButton::Members() const {
    static const MemberTable table = MembersOf<OptionButton>(&Control::ClassMembers())
                                         .Prop("Caption", &OptionButton::Caption, &OptionButton::SetCaption)
                                         .Prop("Value", &OptionButton::Value, &OptionButton::SetValue)
                                         .Table();
    return table;
}

void OptionButton::SetCaption(const std::string& v) {
    Touch();
    m_caption = v;
    Changed("Caption");
}

void OptionButton::SetValue(bool v) {
    Touch();
    // Setting the present value again raises neither a change nor Click.
    if (v == m_value) return;
    m_value = v;
    Changed("Value");
    // Turning a button off leaves its siblings alone and raises no Click.
    if (!v) return;
    if (Parent())
        for (Control* c : Parent()->Controls())
            if (auto* o = dynamic_cast<OptionButton*>(c); o && o != this && o->Container() == Container() && o->m_value) {
                o->m_value = false;
                o->Changed("Value");
            }
    Fire(Click);
}

void OptionButton::InputClick() {
    // SetValue(true) would return early on a set button, so Click is raised directly.
    if (m_value)
        Fire(Click);
    else
        SetValue(true);
}

}  // namespace forms
