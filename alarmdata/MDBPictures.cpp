#include "alarmdata/MDBPictures.h"

#include <cstdint>

#include "core/Error.h"
#include "data/Field.h"
#include "forms/PropertyBag.h"

namespace pnalarm {

namespace {

// Where the bag that holds one picture under "p" keeps the picture stream's length and its data.
constexpr std::size_t kBagPictureLength = 42;
constexpr std::size_t kBagPictureData = 46;
constexpr std::size_t kBlobHeader = 8;
constexpr const char* kPictureProperty = "p";

void Put32(core::Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

core::Bytes BagOf(const forms::PicturePtr& pic) {
    forms::PropertyBag bag;
    bag.WriteProperty(kPictureProperty, core::Variant(pic));
    return bag.Contents();
}

core::Bytes ValueBytes(const core::Variant& v) {
    switch (v.Type()) {
        case core::VarType::Bytes: return v.BytesRef();
        case core::VarType::String: return core::Bytes(v.StringRef().begin(), v.StringRef().end());
        default:
            throw core::Error(core::err::TypeMismatch, "Type mismatch: the field holds no picture data",
                              "LoadPictureFromField");
    }
}

}  // namespace

void SavePictureToField(data::Field& fld, const forms::PicturePtr& pic) {
    if (!pic || pic->Handle() == forms::Picture().Handle()) {
        fld.SetValue(core::Variant::Null());
        return;
    }
    core::Bytes c = BagOf(pic);
    if (c.size() < kBagPictureData)
        throw core::Error(core::err::InvalidProcedureCall, "The property bag wrote no picture stream",
                          "SavePictureToField");
    std::size_t n = c.size() - kBagPictureData;
    core::Bytes blob(kBlobHeader + n);
    blob[0] = 0x6C;
    blob[1] = 0x74;
    Put32(blob, 4, static_cast<std::uint32_t>(n));
    for (std::size_t k = 0; k < n; ++k) blob[kBlobHeader + k] = c[kBagPictureData + k];
    fld.SetValue(core::Variant(std::move(blob)));
}

forms::PicturePtr LoadPictureFromField(const data::Field& fld) {
    core::Variant value = fld.Value();
    if (value.IsEmpty() || value.IsNull()) return forms::LoadPicture();
    core::Bytes d = ValueBytes(value);
    // Too short for the header, or written by something else: no picture, rather than an error.
    if (d.size() < kBlobHeader || d[0] != 0x6C || d[1] != 0x74 || d[2] != 0 || d[3] != 0) return forms::LoadPicture();

    // The bag of an empty picture gives the header bytes; the length comes from the size of the
    // value, not from the blob's own length field.
    core::Bytes t = BagOf(forms::LoadPicture());
    std::size_t n = d.size() - kBlobHeader;
    core::Bytes buf(kBagPictureData + n);
    for (std::size_t k = 0; k < kBagPictureData; ++k) buf[k] = t[k];
    for (std::size_t k = 0; k < n; ++k) buf[kBagPictureData + k] = d[kBlobHeader + k];
    Put32(buf, 4, static_cast<std::uint32_t>(buf.size()));
    Put32(buf, kBagPictureLength, static_cast<std::uint32_t>(n));
    try {
        forms::PropertyBag bag;
        bag.SetContents(buf);
        if (auto pic = bag.ReadProperty(kPictureProperty).As<forms::Picture>()) return pic;
    } catch (const core::Error&) {
        // Picture data that is no image reads as no picture.
    }
    return forms::LoadPicture();
}

}  // namespace pnalarm
