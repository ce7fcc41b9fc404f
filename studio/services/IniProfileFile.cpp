/*
 * Reads and changes single values in settings files by working on the file's lines rather than on
 * a parsed model. Load splits the file into a Lines record that also remembers its byte-order mark
 * and line ends; FindSection and SectionEnd bound the section, and KeyLine picks out the key.
 * WriteValue alters or adds lines in that record, joins them again and replaces the file only when
 * the bytes differ. Nothing is cached, so each call loads the file anew.
 */
#include "studio/services/IniProfileFile.h"

#include <optional>
#include <vector>

#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"
#include "studio/services/AtomicFile.h"
#include "studio/services/TextEncoding.h"

namespace studio {

namespace {

const std::string kBom = "\xEF\xBB\xBF";

// A file split so that it can be put together again. The defaults are those of a missing or empty
// file: no mark, plain "\n", and a line break at the end.
struct Lines {
    std::vector<std::string> Items;  // without line ends
    bool Bom = false;
    bool Crlf = false;
    bool EndsWithBreak = true;
};

// The file's lines; raw gets its bytes as they are (nothing when the file does not exist).
Lines Load(const std::string& path, std::optional<std::string>& raw) {
    Lines lines;
    raw = ReadWholeFile(path);
    if (!raw || raw->empty()) return lines;
    std::string text = *raw;
    // The mark has to go before decoding and splitting, or it would stick to the first line and
    // hide a "[section]" header there.
    if (text.compare(0, kBom.size(), kBom) == 0) {
        lines.Bom = true;
        text.erase(0, kBom.size());
    }
    text = DecodeText(text);
    std::size_t firstBreak = text.find('\n');
    // The first line break decides for the whole file, since WriteValue joins all lines with one
    // kind of line end.
    lines.Crlf = firstBreak != std::string::npos && firstBreak > 0 && text[firstBreak - 1] == '\r';
    lines.EndsWithBreak = !text.empty() && text.back() == '\n';
    std::size_t start = 0;
    // A final line break does not produce an extra empty line: "a\nb\n" gives "a" and "b", while
    // "a\n\n" gives "a" and "". EndsWithBreak records what is lost by this.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.Items.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// "[name]" gives name; anything else nothing.
bool SectionName(const std::string& line, std::string& name) {
    std::string t = core::Trim(line);
    if (t.empty() || t[0] != '[') return false;
    std::size_t close = t.find(']');
    // The count is close - 1 because the name starts at index 1: in "[ab]" close is 3, so two
    // characters are taken. Without a "]" the rest of the line is the name, and text after the "]"
    // is ignored.
    name = core::Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    return true;
}

// "key = value" gives both trimmed; comments and lines without "=" give nothing.
bool KeyLine(const std::string& line, std::string& key, std::string& value) {
    std::string t = core::Trim(line);
    if (t.empty() || t[0] == ';') return false;
    // The first "=" splits the line, so a value may contain more of them: "a=b=c" gives key "a"
    // and value "b=c".
    std::size_t eq = t.find('=');
    if (eq == std::string::npos) return false;
    key = core::Trim(t.substr(0, eq));
    value = core::Trim(t.substr(eq + 1));
    return true;
}

// Index of the first header line of the section, or -1.
long FindSection(const Lines& lines, const std::string& section) {
    std::string name;
    for (std::size_t i = 0; i < lines.Items.size(); ++i)
        if (SectionName(lines.Items[i], name) && core::TextEqual(name, section)) return static_cast<long>(i);
    return -1;
}

// One past the section's last line (the next header or the end).
std::size_t SectionEnd(const Lines& lines, long header) {
    std::string name;
    // The search starts after the header, which would otherwise end its own section at once. For
    // "[A]", "x=1", "[B]" and header 0 the result is 2.
    std::size_t i = static_cast<std::size_t>(header) + 1;
    while (i < lines.Items.size() && !SectionName(lines.Items[i], name)) ++i;
    return i;
}

// Takes off one pair of equal quotes, single or double. The length test keeps a lone quote from
// counting as both ends, and a value with different quotes at its ends comes back unchanged.
std::string Unquote(const std::string& value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// Refuses names that would not read back as written: a "]" would end the header early, a "=" would
// end the key early, and a line break would split the line. Names arrive trimmed, so one made of
// blanks is refused as empty.
void CheckName(const std::string& name, const char* what, const char* forbidden) {
    if (name.empty() || name.find_first_of(forbidden) != std::string::npos)
        throw core::Error(core::err::InvalidProcedureCall,
                          std::string("Not a valid settings ") + what + " name: \"" + name + "\"",
                          "StudioIniFile.WriteValue");
}

}  // namespace

std::string IniProfileFile::ReadValue(const std::string& section, const std::string& key,
                                      const std::string& defaultText, const std::string& filePath) {
    std::optional<std::string> raw;
    Lines lines = Load(filePath, raw);
    long header = FindSection(lines, core::Trim(section));
    if (header < 0) return defaultText;
    const std::string wanted = core::Trim(key);
    std::string k, v;
    // The search stays within the first section of that name; a key found only in a later section
    // of the same name gives the default. A key present with nothing after "=" gives "", not the
    // default.
    for (std::size_t i = static_cast<std::size_t>(header) + 1, end = SectionEnd(lines, header); i < end; ++i)
        if (KeyLine(lines.Items[i], k, v) && core::TextEqual(k, wanted)) return Unquote(v);
    return defaultText;
}

void IniProfileFile::WriteValue(const std::string& section, const std::string& key, const core::Variant& value,
                                const std::string& filePath) {
    const std::string s = core::Trim(section), k = core::Trim(key);
    CheckName(s, "section", "]\r\n");
    CheckName(k, "key", "=\r\n");
    // The value is converted and checked before the file is loaded, so a refused call leaves the
    // file alone.
    const std::string text = core::CStr(value);
    if (text.find_first_of("\r\n") != std::string::npos)
        throw core::Error(core::err::InvalidProcedureCall,
                          "A settings value cannot hold a line break (key \"" + k + "\")", "StudioIniFile.WriteValue");

    std::optional<std::string> raw;
    Lines lines = Load(filePath, raw);
    if (!raw) lines.Crlf = false;
    long header = FindSection(lines, s);
    if (header < 0) {
        // A missing section goes to the end of the file, with its key right below the header.
        lines.Items.push_back("[" + s + "]");
        lines.Items.push_back(k + "=" + text);
    } else {
        const std::size_t end = SectionEnd(lines, header);
        std::size_t insertAt = static_cast<std::size_t>(header) + 1;
        bool replaced = false;
        std::string lk, lv;
        for (std::size_t i = insertAt; i < end; ++i) {
            if (KeyLine(lines.Items[i], lk, lv) && core::TextEqual(lk, k)) {
                // The key keeps the spelling it has in the file, while blanks around "=" are
                // dropped.
                lines.Items[i] = lk + "=" + text;
                replaced = true;
                break;
            }
            // Tracks the place for a new key. With "[A]", "x=1", "", "[B]" it moves from 1 to 2
            // and the blank line leaves it there, so "y=2" lands directly below "x=1".
            if (!core::Trim(lines.Items[i]).empty()) insertAt = i + 1;
        }
        // A new key goes after the section's last non-blank line, before blank lines that part it from the next.
        if (!replaced) lines.Items.insert(lines.Items.begin() + static_cast<long>(insertAt), k + "=" + text);
    }

    const std::string eol = lines.Crlf ? "\r\n" : "\n";
    std::string out = lines.Bom ? kBom : std::string();
    for (std::size_t i = 0; i < lines.Items.size(); ++i) {
        out += lines.Items[i];
        // The last line gets a line break only if the file had one or a section was appended.
        // Setting x to 2 in "[A]\nx=1" therefore gives "[A]\nx=2", still without a final break.
        if (i + 1 < lines.Items.size() || lines.EndsWithBreak || header < 0) out += eol;
    }
    // A file that already holds these bytes (the value was there) stays as it is: no rewrite, no sync.
    if (raw && *raw == out) return;
    ReplaceFileAtomically(filePath, out);
}

}  // namespace studio
