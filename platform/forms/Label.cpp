/*
 * Stores a label's caption and alignment and announces changes to them; setting an equal caption
 * announces nothing.
 */
#include "forms/Label.h"

namespace forms {

const MemberTable& Label::Members() const {
    static const MemberTable table = MembersOf<Label>(&Control::ClassMembers())
                                         .Prop("Caption", &Label::Caption, &Label::SetCaption)
                                         .Prop("Alignment", &Label::Alignment, &Label::SetAlignment)
                                         .Prop("AutoSize", &Label::AutoSize, &Label::SetAutoSize)
                                         .Table();
    return table;
}

void Label::SetCaption(const std::string& v) {
    Touch();
    // Also ends the recursion when a Change handler sets the same caption again.
    if (v == m_caption) return;
    m_caption = v;
    Changed("Caption");
    // Fired last, so handlers already read the new caption.
    Fire(Change);
}

void Label::SetAlignment(int v) {
    // Checked before storing, so a rejected value leaves the old alignment in place.
    if (v < 0 || v > 2) throw core::Error(380, "Invalid property value: Alignment");
    m_alignment = v;
    Changed("Alignment");
}

}  // namespace forms
