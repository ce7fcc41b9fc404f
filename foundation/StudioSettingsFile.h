#pragma once
#include <string>
#include <string_view>

#include "com/ComPtr.h"
#include "foundation/SettingsFile.h"
#include "studio/services/StudioServices.h"

namespace pnalarm {

// The settings file as the studio's INI object reads and writes it. Each call asks the services
// for a fresh INI object and releases it afterwards.
class StudioSettingsFile : public SettingsFile {
public:
    // Raises core::Error 91 for no services.
    explicit StudioSettingsFile(com::ComPtr<studio::StudioServices> services);

    std::string ReadValue(std::string_view section, std::string_view key, std::string_view defaultValue,
                          std::string_view file) override;
    void WriteValue(std::string_view section, std::string_view key, std::string_view value,
                    std::string_view file) override;

    // The settings file of a project: "PNEditors.ini" beside its database file.
    static std::string PathBeside(std::string_view databasePath);

private:
    com::ComPtr<studio::StudioServices> m_services;
};

}  // namespace pnalarm
