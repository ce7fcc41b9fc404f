#pragma once
#include "forms/Picture.h"

namespace data {
class Field;
}

namespace pnalarm {

// Pictures in binary fields (class icons, group icons). A field holds Null for no picture, else the
// picture blob: "l", "t", 0, 0, a 32-bit little-endian length, then the picture as the property bag
// persists it, without the picture stream's own 8-byte header. Other programs read these bytes.

// Writes pic into fld as a blob, or Null for an empty picture (or none). The caller stores the row.
// A field that cannot take the value raises.
void SavePictureToField(data::Field& fld, const forms::PicturePtr& pic);

// The picture of the blob in fld. Empty or Null, a value too short for the header, a value without
// the "lt" header or picture data that is no image all read as an empty picture. Never nullptr.
// A field holding a number or an object raises error 13.
forms::PicturePtr LoadPictureFromField(const data::Field& fld);

}  // namespace pnalarm
