#pragma once
// The text of a settings file as the profile rules see it: its lines with their line ends, the
// encoding to write it back in, and the value of each key of the first section of each name.
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace studio {

class IniProfileText {
public:
    enum class Encoding { Utf8, Utf8Bom, Utf16Le, Utf16Be };

    struct Line {
        std::string Text;  // without its line end
        std::string End;   // "\r\n", "\n", "\r", or "" for a last line without one
    };

    // The file's bytes as read (empty: no file or an empty one), split into lines.
    explicit IniProfileText(std::string bytes);
    IniProfileText(const IniProfileText& other);
    IniProfileText& operator=(const IniProfileText&) = delete;

    // The lines back as the file's bytes, in the encoding they were read in.
    std::string Encode() const;

    // The value of key in the first section named section (both compared ignoring case, blanks
    // around them not counting), without its quotes; nullptr when there is none. The keys are
    // looked up in an index of the lines made at the first call: Items must not change after it.
    const std::string* Find(std::string_view section, std::string_view key) const;

    const std::string& Bytes() const { return m_bytes; }

    std::vector<Line> Items;
    Encoding Coding = Encoding::Utf8;
    bool Complete = true;      // false: UTF-16 that does not decode whole, never written over
    std::string Eol = "\r\n";  // for new lines: the file's first line end, CR LF in a file without one

    // Blanks of the profile rules: space, TAB, vertical tab, form feed.
    static std::string TrimBlanks(std::string_view s);
    // "[name]" gives name; anything else nothing.
    static bool SectionName(const std::string& line, std::string& name);
    // "key = value" gives both trimmed; comments and lines without "=" give nothing.
    static bool KeyLine(const std::string& line, std::string& key, std::string& value);

private:
    void Split(const std::string& text);
    void Index() const;

    std::string m_bytes;
    // By folded section name, the first section's keys (folded) with their first value.
    mutable std::unordered_map<std::string, std::unordered_map<std::string, std::string>> m_sections;
    mutable std::once_flag m_indexed;
};

}  // namespace studio
