/*
 * Publishes the caption by name on top of the common control members and reports each caption set,
 * even an unchanged one.
 */
#include "forms/Frame.h"

namespace forms {

const MemberTable& Frame::Members() const {
    static const MemberTable table =
        MembersOf<Frame>(&Control::ClassMembers()).Prop("Caption", &Frame::Caption, &Frame::SetCaption).Table();
    return table;
}

void Frame::SetCaption(const std::string& v) {
    Touch();
    m_caption = v;
    Changed("Caption");
}

}  // namespace forms
