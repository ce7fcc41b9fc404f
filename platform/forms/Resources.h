#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "core/Variant.h"
#include "forms/Picture.h"

namespace forms {

constexpr int vbResBitmap = 0;
constexpr int vbResIcon = 1;
constexpr int vbResCursor = 2;

// The embedded resources of the process, by type and name (both ignoring case): a library
// registers its resources when it loads (a static ResourceRegistration), LoadResData and
// LoadResPicture read them. Pictures are registered under the types "BITMAP", "ICON", "CURSOR".
class Resources {
public:
    // Replaces a resource of the same type and name.
    static void Register(std::string type, std::string name, core::Bytes data);
    static void Unregister(std::string_view type, std::string_view name);
    static bool Has(std::string_view type, std::string_view name);
};

// Registers data for as long as the object lives (a library's static object).
class ResourceRegistration {
public:
    ResourceRegistration(std::string type, std::string name, const unsigned char* data, std::size_t size);
    ~ResourceRegistration();
    ResourceRegistration(const ResourceRegistration&) = delete;
    ResourceRegistration& operator=(const ResourceRegistration&) = delete;

private:
    std::string m_type;
    std::string m_name;
};

// The bytes of a resource; error 326 when there is none of that name and type.
core::Bytes LoadResData(std::string_view name, std::string_view type);
// A picture resource; format vbResBitmap, vbResIcon or vbResCursor. Error 326 when missing.
PicturePtr LoadResPicture(std::string_view name, int format = vbResBitmap);

}  // namespace forms
