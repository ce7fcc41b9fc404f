/*
 * Publishes a column's properties by name and works out its position by asking the list view that
 * owns it.
 */
#include "forms/ColumnHeader.h"

#include "forms/ListView.h"

namespace forms {

const MemberTable& ColumnHeader::Members() const {
    // Index, Key and Left are given no setter, so they are read-only by name.
    static const MemberTable t = MembersOf<ColumnHeader>()
                                     .Prop("Index", &ColumnHeader::Index)
                                     .Prop("Key", &ColumnHeader::Key)
                                     .Prop("Text", &ColumnHeader::Text, &ColumnHeader::SetText)
                                     .Prop("Width", &ColumnHeader::Width, &ColumnHeader::SetWidth)
                                     .Prop("Left", &ColumnHeader::Left)
                                     .Table();
    return t;
}

float ColumnHeader::Left() const {
    // The position is not stored here; the list view derives it from the column's index at each
    // call.
    auto* lv = dynamic_cast<ListView*>(Owner());
    if (!lv) throw core::Error(91, "Object variable not set: the column header's list view is gone");
    return lv->ColumnLeft(m_index);
}

}  // namespace forms
