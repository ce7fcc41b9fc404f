#pragma once
#include <string>
#include <string_view>

namespace pnalarm {

// Access to one key of a section of a settings file, as the studio's INI object gives it.
// Failures raise core::Error.
class SettingsFile {
public:
    virtual ~SettingsFile() = default;
    // The stored text, or defaultValue when the file or the key is missing.
    virtual std::string ReadValue(std::string_view section, std::string_view key, std::string_view defaultValue,
                                  std::string_view file) = 0;
    // Writes one key, keeping every other section and key of the file.
    virtual void WriteValue(std::string_view section, std::string_view key, std::string_view value,
                            std::string_view file) = 0;
};

}  // namespace pnalarm
