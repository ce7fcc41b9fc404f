#pragma once
#include <string>

#include "core/Object.h"
#include "core/Variant.h"

namespace studio {

// The studio's settings-file object (handed out by StudioServices::GetIniFile).
class StudioIniFile : public core::Object {
public:
    // The stored text, or defaultText when the file, the section or the key is not there.
    virtual std::string ReadValue(const std::string& section, const std::string& key, const std::string& defaultText,
                                  const std::string& filePath) = 0;
    // Stores the text of value, creating the file, the section or the key as needed.
    virtual void WriteValue(const std::string& section, const std::string& key, const core::Variant& value,
                            const std::string& filePath) = 0;

    std::string TypeName() const override { return "StudioIniFile"; }
};

}  // namespace studio
