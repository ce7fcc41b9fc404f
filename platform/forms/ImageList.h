#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Variant.h"
#include "forms/Control.h"
#include "forms/ListImage.h"

namespace forms {

// Images by 1-based index or by key (ignoring case), shown at ImageWidth x ImageHeight pixels.
class ImageList : public Control {
public:
    ImageList();
    ~ImageList() override;
    std::string TypeName() const override { return "ImageList"; }
    const MemberTable& Members() const override;

    int ImageWidth() const { return m_imageWidth; }
    int ImageHeight() const { return m_imageHeight; }
    void SetImageSize(int width, int height);  // only while the list is empty (error 35611)
    int Count() const { return static_cast<int>(m_images.size()); }
    // Error 35602 for a key in use, 35603 for an empty picture (as with an image that is no picture).
    ListImage& Add(const std::string& key, const PicturePtr& picture, int index = 0);
    // By 1-based index or key; error 35601 (element not found) when missing.
    ListImage& Item(const core::Variant& indexOrKey) const;
    std::shared_ptr<ListImage> ItemPtr(const core::Variant& indexOrKey) const;
    bool Exists(const std::string& key) const;
    void Remove(const core::Variant& indexOrKey);
    void Clear();
    std::string Keys() const;  // "state1,state2" for tests

    // Where the images are drawn, pixels of the mask colour are transparent (UseMaskColor, on by
    // default). MaskColor is 0x00BBGGRR or a system colour; -1 (the default) takes each image's
    // bottom-left pixel. Error 380 for any other value.
    bool UseMaskColor() const { return m_useMaskColor; }
    void SetUseMaskColor(bool v);
    std::int32_t MaskColor() const { return m_maskColor; }
    void SetMaskColor(std::int32_t v);

private:
    int Find(const core::Variant& indexOrKey) const;
    std::vector<std::shared_ptr<ListImage>> m_images;
    int m_imageWidth = 16;
    int m_imageHeight = 16;
    bool m_useMaskColor = true;
    std::int32_t m_maskColor = -1;
};

}  // namespace forms
