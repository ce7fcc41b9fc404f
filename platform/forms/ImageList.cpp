/*
 * Keeps an ordered list of shared images, each told its 1-based place in it. Lookups by number or
 * by key both go through Find, which yields a vector position or -1; the callers turn -1 into an
 * error or a plain false. Adding and removing renumber the whole list before the change is
 * reported, so a listener sees consistent indexes.
 */
#include "forms/ImageList.h"

#include <string>

#include "core/Error.h"
#include "core/Text.h"

namespace forms {

ImageList::ImageList() { SetTabStop(false); }

ImageList::~ImageList() {
    // Images are shared and may outlive the list; detaching clears their owner pointer, so a later
    // change to one can't reach a destroyed control.
    for (auto& i : m_images) i->Detach();
}

const MemberTable& ImageList::Members() const {
    static const MemberTable t =
        MembersOf<ImageList>(&Control::ClassMembers())
            .Prop("ImageWidth", &ImageList::ImageWidth)
            .Prop("ImageHeight", &ImageList::ImageHeight)
            .Prop("UseMaskColor", &ImageList::UseMaskColor, &ImageList::SetUseMaskColor)
            .Prop("MaskColor", &ImageList::MaskColor, &ImageList::SetMaskColor)
            .Indexed("ListImages", [](ImageList& l, const core::Variant& k) { return l.ItemPtr(k); })
            .Table();
    return t;
}

void ImageList::SetImageSize(int width, int height) {
    // To change the size of a filled list, call Clear first.
    if (!m_images.empty()) throw core::Error(35611, "Property is read-only while the image list holds images");
    if (width <= 0 || height <= 0) throw core::Error(380, "Invalid property value: image size");
    m_imageWidth = width;
    m_imageHeight = height;
}

void ImageList::SetUseMaskColor(bool v) {
    m_useMaskColor = v;
    // Reported under the same name as a colour change, so a listener handles both mask settings
    // alike.
    Changed("MaskColor");
}

void ImageList::SetMaskColor(std::int32_t v) {
    // A system colour has 0x80 in the top byte and a number in the lowest: 0x8000000F passes,
    // 0x80000100 doesn't.
    const bool system = (static_cast<std::uint32_t>(v) & 0xFFFFFF00u) == 0x80000000u;
    if (v != -1 && !(v >= 0 && v <= 0xFFFFFF) && !system)
        throw core::Error(380, "Invalid property value: mask colour " + std::to_string(v));
    m_maskColor = v;
    Changed("MaskColor");
}

int ImageList::Find(const core::Variant& k) const {
    // A string is matched against keys only, so "2" finds the image keyed "2", not the second
    // image.
    if (k.IsString()) {
        for (std::size_t i = 0; i < m_images.size(); ++i)
            if (core::TextEqual(m_images[i]->Key(), k.StringRef())) return static_cast<int>(i);
        return -1;
    }
    long i = core::CLng(k);
    return (i >= 1 && i <= Count()) ? static_cast<int>(i - 1) : -1;
}

ListImage& ImageList::Add(const std::string& key, const PicturePtr& picture, int index) {
    if (!key.empty() && Exists(key)) throw core::Error(35602, "Key is not unique in collection: " + key);
    if (!picture || picture->IsEmpty()) throw core::Error(35603, "Invalid argument: an image list takes no empty picture");
    // With three images, 0 to 4 are accepted; 0 and 4 both append.
    if (index < 0 || index > Count() + 1) throw core::Error(35600, "Index out of bounds");
    if (index == 0) index = Count() + 1;
    auto img = std::make_shared<ListImage>(this, index, key, picture);
    m_images.insert(m_images.begin() + (index - 1), img);
    // Inserting at 2 moves the old second and third images to 3 and 4, so the stored indexes are
    // rewritten.
    for (int i = 0; i < Count(); ++i) m_images[i]->SetIndex(i + 1);
    Changed("ListImages");
    return *img;
}

ListImage& ImageList::Item(const core::Variant& k) const { return *ItemPtr(k); }

std::shared_ptr<ListImage> ImageList::ItemPtr(const core::Variant& k) const {
    int i = Find(k);
    if (i < 0) throw core::Error(35601, "Element not found: " + core::CStr(k));
    return m_images[i];
}

bool ImageList::Exists(const std::string& key) const { return Find(core::Variant(key)) >= 0; }

void ImageList::Remove(const core::Variant& k) {
    int i = Find(k);
    if (i < 0) throw core::Error(35601, "Element not found: " + core::CStr(k));
    // Must come before the erase, which may drop the last reference and shifts the positions.
    m_images[i]->Detach();
    m_images.erase(m_images.begin() + i);
    for (int j = 0; j < Count(); ++j) m_images[j]->SetIndex(j + 1);
    Changed("ListImages");
}

void ImageList::Clear() {
    for (auto& i : m_images) i->Detach();
    m_images.clear();
    Changed("ListImages");
}

std::string ImageList::Keys() const {
    std::string s;
    for (auto& i : m_images) s += (s.empty() ? "" : ",") + i->Key();
    return s;
}

}  // namespace forms
