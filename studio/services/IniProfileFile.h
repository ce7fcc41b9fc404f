#pragma once
#include <string>

#include "com/Unknown.h"
#include "studio/services/StudioIniFile.h"

namespace studio {

// Settings files with the Windows profile rules: sections and keys ignore case (Unicode folding),
// blanks around names and values do not count, a value in matching quotes loses them, the first
// section and the first key of a name win, lines starting with ";" are comments. A write changes one
// line (or adds one) and keeps every other line, comment and section as it was, then replaces the file
// atomically. Files are read as UTF-8, or as Windows-1252 when they are not valid UTF-8; they are
// written as UTF-8, keeping a byte-order mark and the file's line ends.
class IniProfileFile : public com::Implements<StudioIniFile> {
public:
    std::string ReadValue(const std::string& section, const std::string& key, const std::string& defaultText,
                          const std::string& filePath) override;
    void WriteValue(const std::string& section, const std::string& key, const core::Variant& value,
                    const std::string& filePath) override;

    std::string TypeName() const override { return "IniProfileFile"; }
};

}  // namespace studio
