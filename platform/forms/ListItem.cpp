/*
 * Gives a list view row its by-name members and works out where it is drawn. Position is not
 * stored: it follows from the row's index and the fixed metrics of ListView, so renumbering a row
 * moves it.
 */
#include "forms/ListItem.h"

#include "forms/ListView.h"

namespace forms {

const MemberTable& ListItem::Members() const {
    static const MemberTable t = MembersOf<ListItem>()
                                     .Prop("Index", &ListItem::Index)
                                     .Prop("Key", &ListItem::Key)
                                     .Prop("Text", &ListItem::Text, &ListItem::SetText)
                                     .Prop("SmallIcon", &ListItem::SmallIcon, &ListItem::SetSmallIcon)
                                     .Prop("Top", &ListItem::Top)
                                     .Prop("Height", &ListItem::Height)
                                     .Table();
    return t;
}

// Index 1 sits directly under the header at 300; index 3 gives 300 + 2 * 255 = 810.
float ListItem::Top() const { return ListView::HeaderHeight + static_cast<float>(m_index - 1) * ListView::RowHeight; }
float ListItem::Height() const { return ListView::RowHeight; }

}  // namespace forms
