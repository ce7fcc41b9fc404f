#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "core/Object.h"
#include "core/Variant.h"

namespace forms {

// The standard picture object. A new picture is empty (Handle 0). A loaded one keeps the image
// file's bytes and format as they were, so that saving it writes the same bytes; its size is read
// from the file's header.
class Picture : public core::Object {
public:
    enum class Format { None, Bitmap, Icon, Cursor, Gif, Jpeg, Png, Metafile, EnhMetafile };

    Picture() = default;
    // Reads the header of an image file held in bytes; error 481 (invalid picture) when the bytes
    // are no image of a known format, the header is cut short, or the size is beyond 81,164,736
    // pixels on a side (whose HIMETRIC Width or Height would not fit 32 bits).
    static std::shared_ptr<Picture> FromBytes(core::Bytes bytes);

    std::string TypeName() const override { return "Picture"; }
    core::Variant GetMember(std::string_view name, const std::vector<core::Variant>& args) override;

    // 0 for an empty picture; otherwise a number unique to this picture object.
    long Handle() const { return m_handle; }
    bool IsEmpty() const { return m_handle == 0; }
    // vbPicTypeNone 0, Bitmap 1, Metafile 2, Icon 3 (icons and cursors), EMetafile 4; GIF, JPEG and
    // PNG count as bitmaps.
    int Type() const;
    Format ImageFormat() const { return m_format; }
    std::string FormatName() const;  // "bmp", "ico", "cur", "gif", "jpg", "png", "wmf", "emf", ""
    // Size in pixels (0 for metafiles whose header gives none) and in HIMETRIC as Width/Height.
    long PixelWidth() const { return m_pixelWidth; }
    long PixelHeight() const { return m_pixelHeight; }
    long Width() const;
    long Height() const;
    const core::Bytes& Data() const { return m_data; }
    // The same image: both empty, or the same format and bytes.
    bool SameImage(const Picture& other) const;

private:
    long m_handle = 0;
    Format m_format = Format::None;
    long m_pixelWidth = 0;
    long m_pixelHeight = 0;
    core::Bytes m_data;
};

using PicturePtr = std::shared_ptr<Picture>;

// LoadPicture(): an empty picture. LoadPicture(path): the image file; error 53 when the file is
// missing, 481 when it is no picture.
PicturePtr LoadPicture(const std::string& path = "");

}  // namespace forms
