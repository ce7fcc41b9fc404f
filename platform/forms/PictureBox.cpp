/*
 * Keeps m_picture non-null: a box starts with an empty picture, and assigning null puts a fresh
 * empty one in its place before the change is announced.
 */
#include "forms/PictureBox.h"

namespace forms {

PictureBox::PictureBox() : m_picture(std::make_shared<forms::Picture>()) {}

const MemberTable& PictureBox::Members() const {
    static const MemberTable table = MembersOf<PictureBox>(&Control::ClassMembers())
                                         .Prop("Picture", &PictureBox::Picture, &PictureBox::SetPicture)
                                         .Prop("MousePointer", &PictureBox::MousePointer, &PictureBox::SetMousePointer)
                                         .Table();
    return table;
}

void PictureBox::SetPicture(const PicturePtr& v) {
    Touch();
    // Qualified because the method Picture hides the type's name inside this class.
    m_picture = v ? v : std::make_shared<forms::Picture>();
    Changed("Picture");
}

}  // namespace forms
