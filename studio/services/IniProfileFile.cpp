#include "studio/services/IniProfileFile.h"

#include <memory>
#include <vector>

#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"
#include "studio/services/AtomicFile.h"
#include "studio/services/IniProfileFileCache.h"
#include "studio/services/IniProfileFileText.h"

namespace studio {

namespace {

using Lines = IniProfileText;
using Line = IniProfileText::Line;

std::string TrimBlanks(std::string_view s) { return IniProfileText::TrimBlanks(s); }

// Index of the first header line of the section, or -1.
long FindSection(const Lines& lines, const std::string& section) {
    std::string name;
    for (std::size_t i = 0; i < lines.Items.size(); ++i)
        if (IniProfileText::SectionName(lines.Items[i].Text, name) && core::TextEqual(name, section))
            return static_cast<long>(i);
    return -1;
}

// One past the section's last line (the next header or the end).
std::size_t SectionEnd(const Lines& lines, long header) {
    std::string name;
    std::size_t i = static_cast<std::size_t>(header) + 1;
    while (i < lines.Items.size() && !IniProfileText::SectionName(lines.Items[i].Text, name)) ++i;
    return i;
}

// A name that reads back as written: not empty, no line break, no character that ends it, and a key
// that does not start as a comment or a section would.
void CheckName(const std::string& name, const char* what, const char* forbidden, const char* leading) {
    if (name.empty() || name.find_first_of(forbidden) != std::string::npos ||
        std::string_view(leading).find(name[0]) != std::string_view::npos)
        throw core::Error(core::err::InvalidProcedureCall,
                          std::string("Not a valid settings ") + what + " name: \"" + name + "\"",
                          "StudioIniFile.WriteValue");
}

}  // namespace

std::string IniProfileFile::ReadValue(const std::string& section, const std::string& key,
                                      const std::string& defaultText, const std::string& filePath) {
    const std::shared_ptr<const IniProfileText> text = IniProfileFileCache::Instance().Read(filePath);
    const std::string* value = text->Find(section, key);
    return value ? *value : defaultText;
}

void IniProfileFile::WriteValue(const std::string& section, const std::string& key, const core::Variant& value,
                                const std::string& filePath) {
    const std::string s = TrimBlanks(section), k = TrimBlanks(key);
    CheckName(s, "section", "]\r\n", "");
    CheckName(k, "key", "=\r\n", ";[");
    const std::string text = core::CStr(value);
    if (text.find_first_of("\r\n") != std::string::npos)
        throw core::Error(core::err::InvalidProcedureCall,
                          "A settings value cannot hold a line break (key \"" + k + "\")", "StudioIniFile.WriteValue");

    const std::shared_ptr<const IniProfileText> read = IniProfileFileCache::Instance().Read(filePath);
    if (!read->Complete)
        throw core::Error(75,
                          "The settings file '" + filePath + "' is not valid UTF-16 text; it is left as it is",
                          "StudioIniFile.WriteValue");
    Lines lines = *read;
    // A line gets the file's line end when a line follows it or when it is the one written.
    auto insert = [&](std::size_t at, std::string line) {
        if (at > 0 && lines.Items[at - 1].End.empty()) lines.Items[at - 1].End = lines.Eol;
        lines.Items.insert(lines.Items.begin() + static_cast<long>(at), Line{std::move(line), lines.Eol});
    };
    long header = FindSection(lines, s);
    if (header < 0) {
        insert(lines.Items.size(), "[" + s + "]");
        insert(lines.Items.size(), k + "=" + text);
    } else {
        const std::size_t end = SectionEnd(lines, header);
        std::size_t insertAt = static_cast<std::size_t>(header) + 1;
        bool replaced = false;
        std::string lk, lv;
        for (std::size_t i = insertAt; i < end; ++i) {
            if (IniProfileText::KeyLine(lines.Items[i].Text, lk, lv) && core::TextEqual(lk, k)) {
                lines.Items[i].Text = lk + "=" + text;
                if (lines.Items[i].End.empty()) lines.Items[i].End = lines.Eol;
                replaced = true;
                break;
            }
            if (!TrimBlanks(lines.Items[i].Text).empty()) insertAt = i + 1;
        }
        // A new key goes after the section's last non-blank line, before blank lines that part it from the next.
        if (!replaced) insert(insertAt, k + "=" + text);
    }

    std::string out = lines.Encode();
    // A file that already holds these bytes (the value was there) stays as it is: no rewrite, no sync.
    if (read->Bytes() == out) return;
    ReplaceFileAtomically(filePath, out);
    IniProfileFileCache::Instance().Written(filePath, std::make_shared<const IniProfileText>(std::move(out)));
}

}  // namespace studio
