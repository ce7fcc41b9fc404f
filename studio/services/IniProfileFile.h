#pragma once
#include <string>

#include "com/Unknown.h"
#include "studio/services/StudioIniFile.h"

namespace studio {

// Settings files with the Windows profile rules: sections and keys ignore case (Unicode folding),
// blanks (space, TAB, vertical tab, form feed) around names and values do not count, a value in
// matching quotes loses them, the first section and the first key of a name win, lines starting with
// ";" are comments, and CR LF, LF and a lone CR each end a line. A write changes one line (or adds
// one) and keeps every other line, comment, section and line end as it was; the line written and new
// lines get the file's line end (CR LF in a new file); then the file is replaced atomically. Files are
// read as UTF-8, as UTF-16 when they start with its byte-order mark, or as Windows-1252 when they are
// not valid UTF-8; they are written as UTF-8 (keeping a byte-order mark) or as UTF-16 in the byte
// order they had. UTF-16 that does not decode whole is read as far as it goes and never written over.
class IniProfileFile : public com::Implements<StudioIniFile> {
public:
    std::string ReadValue(const std::string& section, const std::string& key, const std::string& defaultText,
                          const std::string& filePath) override;
    void WriteValue(const std::string& section, const std::string& key, const core::Variant& value,
                    const std::string& filePath) override;

    std::string TypeName() const override { return "IniProfileFile"; }
};

}  // namespace studio
