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
const std::string kUtf16Le = "\xFF\xFE";
const std::string kUtf16Be = "\xFE\xFF";

enum class Encoding { Utf8, Utf8Bom, Utf16Le, Utf16Be };

struct Line {
    std::string Text;  // without its line end
    std::string End;   // "\r\n", "\n", "\r", or "" for a last line without one
};

struct Lines {
    std::vector<Line> Items;
    Encoding Coding = Encoding::Utf8;
    bool Complete = true;     // false: UTF-16 that does not decode whole, never written over
    std::string Eol = "\r\n";  // for new lines: the file's first line end, CR LF in a file without one
};

// The file's lines; raw gets its bytes as they are (nothing when the file does not exist).
Lines Load(const std::string& path, std::optional<std::string>& raw) {
    Lines lines;
    raw = ReadWholeFile(path);
    if (!raw || raw->empty()) return lines;
    std::string text;
    if (raw->compare(0, kBom.size(), kBom) == 0) {
        lines.Coding = Encoding::Utf8Bom;
        text = DecodeText(std::string_view(*raw).substr(kBom.size()));
    } else if (raw->compare(0, 2, kUtf16Le) == 0 || raw->compare(0, 2, kUtf16Be) == 0) {
        bool big = raw->compare(0, 2, kUtf16Be) == 0;
        lines.Coding = big ? Encoding::Utf16Be : Encoding::Utf16Le;
        text = Utf16ToUtf8(std::string_view(*raw).substr(2), big, &lines.Complete);
    } else {
        text = DecodeText(*raw);
    }
    // CR LF, LF and a lone CR each end a line.
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        Line line;
        if (end == std::string::npos) {
            line.Text = text.substr(start);
            start = text.size();
        } else {
            line.Text = text.substr(start, end - start);
            line.End = text.compare(end, 2, "\r\n") == 0 ? "\r\n" : text.substr(end, 1);
            start = end + line.End.size();
        }
        lines.Items.push_back(std::move(line));
    }
    if (!lines.Items.empty() && !lines.Items.front().End.empty()) lines.Eol = lines.Items.front().End;
    return lines;
}

std::string Encode(const Lines& lines) {
    std::string text;
    for (const auto& l : lines.Items) text += l.Text + l.End;
    switch (lines.Coding) {
        case Encoding::Utf8: return text;
        case Encoding::Utf8Bom: return kBom + text;
        case Encoding::Utf16Le: return kUtf16Le + Utf8ToUtf16(text, false);
        case Encoding::Utf16Be: return kUtf16Be + Utf8ToUtf16(text, true);
    }
    return text;
}

// Blanks of the profile rules: space, TAB, vertical tab, form feed.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

std::string TrimBlanks(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

// "[name]" gives name; anything else nothing.
bool SectionName(const std::string& line, std::string& name) {
    std::string t = TrimBlanks(line);
    if (t.empty() || t[0] != '[') return false;
    std::size_t close = t.find(']');
    name = TrimBlanks(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    return true;
}

// "key = value" gives both trimmed; comments and lines without "=" give nothing.
bool KeyLine(const std::string& line, std::string& key, std::string& value) {
    std::string t = TrimBlanks(line);
    if (t.empty() || t[0] == ';') return false;
    std::size_t eq = t.find('=');
    if (eq == std::string::npos) return false;
    key = TrimBlanks(t.substr(0, eq));
    value = TrimBlanks(t.substr(eq + 1));
    return true;
}

// Index of the first header line of the section, or -1.
long FindSection(const Lines& lines, const std::string& section) {
    std::string name;
    for (std::size_t i = 0; i < lines.Items.size(); ++i)
        if (SectionName(lines.Items[i].Text, name) && core::TextEqual(name, section)) return static_cast<long>(i);
    return -1;
}

// One past the section's last line (the next header or the end).
std::size_t SectionEnd(const Lines& lines, long header) {
    std::string name;
    std::size_t i = static_cast<std::size_t>(header) + 1;
    while (i < lines.Items.size() && !SectionName(lines.Items[i].Text, name)) ++i;
    return i;
}

std::string Unquote(const std::string& value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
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
    std::optional<std::string> raw;
    Lines lines = Load(filePath, raw);
    long header = FindSection(lines, TrimBlanks(section));
    if (header < 0) return defaultText;
    const std::string wanted = TrimBlanks(key);
    std::string k, v;
    for (std::size_t i = static_cast<std::size_t>(header) + 1, end = SectionEnd(lines, header); i < end; ++i)
        if (KeyLine(lines.Items[i].Text, k, v) && core::TextEqual(k, wanted)) return Unquote(v);
    return defaultText;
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

    std::optional<std::string> raw;
    Lines lines = Load(filePath, raw);
    if (!lines.Complete)
        throw core::Error(75,
                          "The settings file '" + filePath + "' is not valid UTF-16 text; it is left as it is",
                          "StudioIniFile.WriteValue");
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
            if (KeyLine(lines.Items[i].Text, lk, lv) && core::TextEqual(lk, k)) {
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

    const std::string out = Encode(lines);
    // A file that already holds these bytes (the value was there) stays as it is: no rewrite, no sync.
    if (raw && *raw == out) return;
    ReplaceFileAtomically(filePath, out);
}

}  // namespace studio
