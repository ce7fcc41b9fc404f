#include "forms/Picture.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "core/Error.h"
#include "forms/Members.h"

namespace forms {

namespace {
// A plain counter, raised before use: the first picture made from bytes gets 0x1001.
long g_nextHandle = 0x1000;

[[noreturn]] void Invalid(const std::string& why) { throw core::Error(481, "Invalid picture: " + why); }

// The largest side in pixels whose size in HIMETRIC (Width, Height) still fits 32 bits.
constexpr std::int64_t kMaxPixels = 2147483647LL * 96 / 2540;
// An enhanced metafile starts with a header record of at least this many bytes.
constexpr std::uint32_t kEmfHeaderSize = 88;

// These readers do not check bounds; callers test the size first. U16 and U32 take the low byte
// first, the BE forms the high byte first: bytes 12 34 (hex) give 0x3412 with U16 and 0x1234 with
// U16BE.
std::uint32_t U16(const core::Bytes& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }
std::uint32_t U16BE(const core::Bytes& b, std::size_t at) { return (b[at] << 8) | b[at + 1]; }
std::uint32_t U32(const core::Bytes& b, std::size_t at) {
    // The top byte is widened to unsigned before the shift, since a value of 0x80 or more would
    // not fit a signed int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint32_t U32BE(const core::Bytes& b, std::size_t at) {
    return (static_cast<std::uint32_t>(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}
bool Starts(const core::Bytes& b, std::initializer_list<int> sig) {
    // Data shorter than the signature is no match, which also keeps the loop inside the buffer.
    if (b.size() < sig.size()) return false;
    std::size_t i = 0;
    for (int v : sig)
        if (b[i++] != v) return false;
    return true;
}

// Walks the JPEG segments until a frame header gives the size. It starts at 2, past the
// start-of-image marker that the caller has matched.
void ReadJpegSize(const core::Bytes& b, long& w, long& h) {
    std::size_t i = 2;
    while (i + 4 <= b.size()) {
        if (b[i] != 0xFF) Invalid("JPEG segment marker expected");
        int marker = b[i + 1];
        // Extra FF bytes may pad a marker, so move one byte and look again.
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        // These markers stand alone with no length field, so only their two bytes are skipped.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;
            continue;
        }
        std::size_t len = U16BE(b, i + 2);
        // The length counts its own two bytes, so a smaller value is malformed.
        if (len < 2) Invalid("JPEG segment length");
        // C4, C8 and CC lie in the frame-header range but are not frame headers.
        bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            // The header holds marker (2), length (2), precision (1), height (2) and width (2), so
            // 9 bytes are needed. Height comes before width.
            if (i + 9 > b.size()) break;
            h = static_cast<long>(U16BE(b, i + 5));
            w = static_cast<long>(U16BE(b, i + 7));
            return;
        }
        // At the end of the image or the start of scan data there are no more header segments to
        // search.
        if (marker == 0xD9 || marker == 0xDA) break;
        // A length of 16 advances 18 bytes, as the marker is not counted in it.
        i += 2 + len;
    }
    Invalid("JPEG without a frame header");
}
}  // namespace

std::shared_ptr<Picture> Picture::FromBytes(core::Bytes bytes) {
    const core::Bytes& b = bytes;
    auto p = std::make_shared<Picture>();
    std::int64_t w = 0, h = 0;  // wide enough for any difference of two 32-bit bounds
    Format f;
    if (Starts(b, {'B', 'M'})) {
        if (b.size() < 26) Invalid("bitmap header cut short");
        f = Format::Bitmap;
        std::uint32_t infoSize = U32(b, 14);
        if (infoSize == 12) {
            w = U16(b, 18);
            h = U16(b, 20);
        } else {
            w = static_cast<std::int32_t>(U32(b, 18));
            h = static_cast<std::int32_t>(U32(b, 22));
            if (h < 0) h = -h;  // a top-down bitmap
        }
    } else if (Starts(b, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})) {
        if (b.size() < 24) Invalid("PNG header cut short");
        f = Format::Png;
        w = U32BE(b, 16);
        h = U32BE(b, 20);
    } else if (Starts(b, {'G', 'I', 'F', '8'})) {
        if (b.size() < 10 || (b[4] != '7' && b[4] != '9') || b[5] != 'a') Invalid("GIF header cut short");
        f = Format::Gif;
        w = U16(b, 6);
        h = U16(b, 8);
    } else if (Starts(b, {0xFF, 0xD8, 0xFF})) {
        f = Format::Jpeg;
        long jw = 0, jh = 0;
        ReadJpegSize(b, jw, jh);
        w = jw;
        h = jh;
    } else if (Starts(b, {0, 0, 1, 0}) || Starts(b, {0, 0, 2, 0})) {
        if (b.size() < 22 || U16(b, 4) == 0) Invalid("icon header cut short");
        f = b[2] == 1 ? Format::Icon : Format::Cursor;
        w = b[6] ? b[6] : 256;
        h = b[7] ? b[7] : 256;
    } else if (Starts(b, {0xD7, 0xCD, 0xC6, 0x9A})) {
        if (b.size() < 22) Invalid("metafile header cut short");
        f = Format::Metafile;
        // The bounding box in units of 1/inch of an inch.
        std::int64_t inch = U16(b, 14);
        std::int64_t l = static_cast<std::int16_t>(U16(b, 6)), t = static_cast<std::int16_t>(U16(b, 8));
        std::int64_t r = static_cast<std::int16_t>(U16(b, 10)), bo = static_cast<std::int16_t>(U16(b, 12));
        if (inch > 0) {
            w = std::llround(static_cast<double>(r > l ? r - l : l - r) * 96.0 / static_cast<double>(inch));
            h = std::llround(static_cast<double>(bo > t ? bo - t : t - bo) * 96.0 / static_cast<double>(inch));
        }
    } else if ((Starts(b, {1, 0, 9, 0}) || Starts(b, {2, 0, 9, 0})) && b.size() >= 18) {
        f = Format::Metafile;
    } else if (Starts(b, {1, 0, 0, 0}) && b.size() >= 44 && b[40] == ' ' && b[41] == 'E' && b[42] == 'M' && b[43] == 'F') {
        if (b.size() < kEmfHeaderSize || U32(b, 4) < kEmfHeaderSize) Invalid("enhanced metafile header cut short");
        f = Format::EnhMetafile;
        // The bounds in device pixels, both edges included.
        std::int64_t l = static_cast<std::int32_t>(U32(b, 8)), t = static_cast<std::int32_t>(U32(b, 12));
        std::int64_t r = static_cast<std::int32_t>(U32(b, 16)), bo = static_cast<std::int32_t>(U32(b, 20));
        w = (r > l ? r - l : l - r) + 1;
        h = (bo > t ? bo - t : t - bo) + 1;
    } else {
        Invalid("no known image format");
    }
    if (w < 0 || h < 0) Invalid("negative size");
    if (w > kMaxPixels || h > kMaxPixels)
        Invalid("a size of " + std::to_string(w) + " x " + std::to_string(h) + " pixels, more than " +
                std::to_string(kMaxPixels) + " on a side");
    p->m_format = f;
    p->m_pixelWidth = w;
    p->m_pixelHeight = h;
    p->m_data = std::move(bytes);
    p->m_handle = ++g_nextHandle;
    return p;
}

core::Variant Picture::GetMember(std::string_view name, const std::vector<core::Variant>& args) {
    static const MemberTable table = MembersOf<Picture>()
                                         .Prop("Handle", [](Picture& p) { return static_cast<std::int32_t>(p.Handle()); })
                                         .Prop("Type", [](Picture& p) { return static_cast<std::int16_t>(p.Type()); })
                                         .Prop("Width", [](Picture& p) { return static_cast<std::int32_t>(p.Width()); })
                                         .Prop("Height", [](Picture& p) { return static_cast<std::int32_t>(p.Height()); })
                                         .Table();
    core::Variant out;
    if (!table.Get(*this, name, args, out)) ThrowMemberNotSupported(name);
    return out;
}

int Picture::Type() const {
    switch (m_format) {
        case Format::None: return 0;
        case Format::Metafile: return 2;
        case Format::Icon:
        case Format::Cursor: return 3;
        case Format::EnhMetafile: return 4;
        // Bitmap, GIF, JPEG and PNG all count as bitmaps.
        default: return 1;
    }
}

std::string Picture::FormatName() const {
    switch (m_format) {
        case Format::Bitmap: return "bmp";
        case Format::Icon: return "ico";
        case Format::Cursor: return "cur";
        case Format::Gif: return "gif";
        case Format::Jpeg: return "jpg";
        case Format::Png: return "png";
        case Format::Metafile: return "wmf";
        case Format::EnhMetafile: return "emf";
        default: return "";
    }
}

// Converts pixels at 96 dpi to hundredths of a millimetre: 96 pixels give 2540, 100 give 2646.
long Picture::Width() const { return std::lround(m_pixelWidth * 2540.0 / 96.0); }
long Picture::Height() const { return std::lround(m_pixelHeight * 2540.0 / 96.0); }

bool Picture::SameImage(const Picture& other) const {
    if (IsEmpty() || other.IsEmpty()) return IsEmpty() == other.IsEmpty();
    // Compares the stored bytes, not pixels, so one image saved in two formats is different.
    // Handles play no part.
    return m_format == other.m_format && m_data == other.m_data;
}

PicturePtr LoadPicture(const std::string& path) {
    // An empty path yields an empty picture rather than an error.
    if (path.empty()) return std::make_shared<Picture>();
    std::ifstream in(path, std::ios::binary);
    if (!in) throw core::Error(53, "File not found: " + path);
    core::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        return Picture::FromBytes(std::move(bytes));
    } catch (const core::Error& e) {
        // Keeps the error number and adds the path, which FromBytes does not know.
        throw core::Error(e.Number, e.Description + " (" + path + ")");
    }
}

}  // namespace forms
