#pragma once
#include <string>

#include "com/Guid.h"
#include "core/Variant.h"

namespace studio {

// The studio's settings-file object (handed out by StudioServices::GetIniFile).
class StudioIniFile {
public:
    static constexpr com::Guid IID = com::Guid::Parse("{BC8747F3-5EBA-4A24-9E92-94324708D29C}");
    virtual ~StudioIniFile() = default;

    // The stored text, or defaultText when the file, the section or the key is not there.
    virtual std::string ReadValue(const std::string& section, const std::string& key, const std::string& defaultText,
                                  const std::string& filePath) = 0;
    // Stores the text of value, creating the file, the section or the key as needed.
    virtual void WriteValue(const std::string& section, const std::string& key, const core::Variant& value,
                            const std::string& filePath) = 0;
};

}  // namespace studio
