/*
 * Adds a Text member without a setter to the shared list members and turns double-click input into
 * DblClick.
 */
#include "forms/ListBox.h"

namespace forms {

const MemberTable& ListBox::Members() const {
    static const MemberTable table =
        MembersOf<ListBox>(&ListControl::ListMembers()).Prop("Text", [](ListBox& c) { return c.Text(); }).Table();
    return table;
}

void ListBox::InputDoubleClick() { Fire(DblClick); }

}  // namespace forms
