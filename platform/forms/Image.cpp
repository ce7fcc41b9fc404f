/*
 * Keeps the picture pointer non-null from construction through later sets, so readers can use it
 * without a null test.
 */
#include "forms/Image.h"

namespace forms {

Image::Image() : m_picture(std::make_shared<forms::Picture>()) {}

const MemberTable& Image::Members() const {
    static const MemberTable table = MembersOf<Image>(&Control::ClassMembers())
                                         .Prop("Picture", &Image::Picture, &Image::SetPicture)
                                         .Prop("Stretch", &Image::Stretch, &Image::SetStretch)
                                         .Table();
    return table;
}

void Image::SetPicture(const PicturePtr& v) {
    Touch();
    // A null argument is replaced by a newly made empty picture; any other is shared with the
    // caller.
    m_picture = v ? v : std::make_shared<forms::Picture>();
    Changed("Picture");
}

}  // namespace forms
