/*
 * Keeps resource bytes in one process-wide map whose keys join type and name. ResourceRegistration
 * adds an entry when constructed and removes it when destroyed, and the two load functions read
 * from the map, so a resource must be registered at the time it is loaded.
 */
#include "forms/Resources.h"

#include <map>

#include "core/Error.h"
#include "core/Text.h"

namespace forms {

namespace {
std::map<std::string, core::Bytes>& Table() {
    // Built on first use, so static registrations in other source files can run before this file's
    // statics are set up. It is complete before such an object is, and so is destroyed after it.
    static std::map<std::string, core::Bytes> t;
    return t;
}
std::string Key(std::string_view type, std::string_view name) {
    // The line break keeps type "AB" with name "C" apart from type "A" with name "BC".
    return core::FoldCase(type) + "\n" + core::FoldCase(name);
}
}  // namespace

void Resources::Register(std::string type, std::string name, core::Bytes data) {
    Table()[Key(type, name)] = std::move(data);
}

void Resources::Unregister(std::string_view type, std::string_view name) { Table().erase(Key(type, name)); }

bool Resources::Has(std::string_view type, std::string_view name) { return Table().count(Key(type, name)) > 0; }

ResourceRegistration::ResourceRegistration(std::string type, std::string name, const unsigned char* data, std::size_t size)
    : m_type(std::move(type)), m_name(std::move(name)) {
    // Register gets copies, since the destructor needs both strings again.
    Resources::Register(m_type, m_name, core::Bytes(data, data + size));
}

ResourceRegistration::~ResourceRegistration() { Resources::Unregister(m_type, m_name); }

core::Bytes LoadResData(std::string_view name, std::string_view type) {
    auto it = Table().find(Key(type, name));
    if (it == Table().end())
        throw core::Error(326, "Resource with identifier '" + std::string(name) + "' of type '" + std::string(type) + "' not found");
    return it->second;
}

PicturePtr LoadResPicture(std::string_view name, int format) {
    const char* type = format == vbResBitmap ? "BITMAP" : format == vbResIcon ? "ICON" : format == vbResCursor ? "CURSOR" : nullptr;
    if (!type) throw core::Error(core::err::InvalidProcedureCall, "LoadResPicture: unknown format " + std::to_string(format));
    return Picture::FromBytes(LoadResData(name, type));
}

}  // namespace forms
