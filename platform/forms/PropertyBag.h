#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/Object.h"
#include "core/Variant.h"

namespace forms {

// Named values persisted to one byte array (Contents), and read back from it.
//
// Layout, integers little-endian:
//   0  "PBag"            magic
//   4  u32               size of the whole contents
//   8  u16 1, u16 count  version, number of properties
//   12 21 zero bytes     reserved
//   33 count records:    u16 type, u16 name length, name (UTF-8), value
// Values by type: 0 Empty, 1 Null: nothing; 2 Integer: i16; 3 Long: i32; 4 Single; 5 Double;
// 11 Boolean: i16 -1/0; 8 String and 8209 bytes: u32 length, bytes; 100 Picture: the picture stream
// "lt\0\0", u32 length, the image file's bytes (length 0: an empty picture); 101 Font: name as a
// string, Size as Single, i16 Weight, Charset, Italic, Underline, Strikethrough.
// So a bag holding one picture under "p" has the picture stream's length at offset 42 and the image
// bytes from offset 46 on.
class PropertyBag : public core::Object {
public:
    std::string TypeName() const override { return "PropertyBag"; }
    core::Variant GetMember(std::string_view name, const std::vector<core::Variant>& args) override;
    void SetMember(std::string_view name, const std::vector<core::Variant>& args, const core::Variant& value) override;
    core::Variant CallMember(std::string_view name, std::vector<core::Variant>& args) override;

    // Replaces a value of the same name (ignoring case). Error 13 for a value that cannot persist
    // (arrays, objects other than Picture and Font).
    void WriteProperty(const std::string& name, const core::Variant& value);
    // The value, or defaultValue when the bag has no such property. Error 481 when a stored picture
    // is no image.
    core::Variant ReadProperty(std::string_view name, const core::Variant& defaultValue = {}) const;
    core::Bytes Contents() const;
    // Error 5 ("invalid property bag contents") for bytes in another layout; the bag is unchanged then.
    void SetContents(const core::Bytes& bytes);

private:
    struct Entry {
        std::string name;
        int type;
        core::Bytes value;  // the encoded value
    };
    std::vector<Entry> m_entries;
};

}  // namespace forms
