/*
 * Holds one picture of an image list with its position and key, and exposes all three to by-name
 * access without setters, so a by-name write raises error 383. The key and picture are fixed at
 * construction; the index can be renumbered later.
 */
#pragma once
#include "forms/Item.h"
#include "forms/Picture.h"

namespace forms {

// An image of an image list, with its key.
class ListImage : public Item {
public:
    ListImage(Control* owner, int index, std::string key, PicturePtr picture)
        : Item(owner), m_index(index), m_key(std::move(key)), m_picture(std::move(picture)) {}
    std::string TypeName() const override { return "ListImage"; }
    const MemberTable& Members() const override {
        // Built once and shared by every ListImage. It has no base table, so the lookup ends here
        // for an unknown name.
        static const MemberTable t = MembersOf<ListImage>()
                                         .Prop("Index", &ListImage::Index)
                                         .Prop("Key", &ListImage::Key)
                                         .Prop("Picture", &ListImage::Picture)
                                         .Table();
        return t;
    }
    int Index() const { return m_index; }
    void SetIndex(int i) { m_index = i; }
    const std::string& Key() const { return m_key; }
    const PicturePtr& Picture() const { return m_picture; }

private:
    int m_index;
    std::string m_key;
    PicturePtr m_picture;
};

}  // namespace forms
