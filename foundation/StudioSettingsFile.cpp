/*
 * Passes each read and write of a setting to an INI object fetched from the studio's services, and
 * works out where a project's settings file lies. The constructor refuses empty services, so both
 * accessors use m_services without a test.
 */
#include "foundation/StudioSettingsFile.h"

#include "core/Error.h"
#include "core/Variant.h"

namespace pnalarm {

StudioSettingsFile::StudioSettingsFile(com::ComPtr<studio::StudioServices> services) : m_services(std::move(services)) {
    // Tests the member, since the parameter has already been moved from.
    if (!m_services) throw core::Error(91, "Object variable not set: the settings file needs the studio's services");
}

std::string StudioSettingsFile::ReadValue(std::string_view section, std::string_view key,
                                          std::string_view defaultValue, std::string_view file) {
    return m_services->GetIniFile()->ReadValue(std::string(section), std::string(key), std::string(defaultValue),
                                               std::string(file));
}

void StudioSettingsFile::WriteValue(std::string_view section, std::string_view key, std::string_view value,
                                    std::string_view file) {
    m_services->GetIniFile()->WriteValue(std::string(section), std::string(key), core::Variant(value),
                                         std::string(file));
}

std::string StudioSettingsFile::PathBeside(std::string_view databasePath) {
    // The last separator of either kind ends the folder: "data\line/plant.mdb" gives
    // "data\line/PNEditors.ini". A bare file name has no folder and gives just "PNEditors.ini", a
    // relative path.
    const std::size_t slash = databasePath.find_last_of("/\\");
    const std::string_view folder = slash == std::string_view::npos ? std::string_view() : databasePath.substr(0, slash + 1);
    return std::string(folder) + "PNEditors.ini";
}

}  // namespace pnalarm
