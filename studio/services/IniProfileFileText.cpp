/*
 * Turns the bytes of a settings file into lines and back, and answers key lookups. The constructor
 * picks the encoding from the byte-order mark and has the decoded text cut into lines; Encode
 * joins those lines and restores the mark. Find uses an index built from the lines once per
 * object. The line syntax sits in static helpers that the index shares with the writer, so both
 * read a line alike.
 */
#include "studio/services/IniProfileFileText.h"

#include "core/Text.h"
#include "studio/services/TextEncoding.h"

namespace studio {

namespace {

const std::string kBom = "\xEF\xBB\xBF";
const std::string kUtf16Le = "\xFF\xFE";
const std::string kUtf16Be = "\xFE\xFF";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

std::string Unquote(const std::string& value) {
    // The size test keeps a value that is one lone quote character as it is. Only the outer pair
    // goes: ""a"" becomes "a" with one pair left.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

IniProfileText::IniProfileText(std::string bytes) : m_bytes(std::move(bytes)) {
    if (m_bytes.empty()) return;
    const std::string& raw = m_bytes;
    // compare stops at the end of the string, so a file shorter than the mark does not match and
    // is no error.
    if (raw.compare(0, kBom.size(), kBom) == 0) {
        Coding = Encoding::Utf8Bom;
        Split(DecodeText(std::string_view(raw).substr(kBom.size())));
    } else if (raw.compare(0, 2, kUtf16Le) == 0 || raw.compare(0, 2, kUtf16Be) == 0) {
        const bool big = raw.compare(0, 2, kUtf16Be) == 0;
        Coding = big ? Encoding::Utf16Be : Encoding::Utf16Le;
        Split(Utf16ToUtf8(std::string_view(raw).substr(2), big, &Complete));
    } else {
        // Coding stays Utf8 even when DecodeText falls back to Windows-1252, so Encode then gives
        // other bytes than m_bytes and a write replaces the file even if the value was already
        // there.
        Split(DecodeText(raw));
    }
}

// A copy to change (a write's lines): it gets its own index when it is asked.
IniProfileText::IniProfileText(const IniProfileText& other)
    : Items(other.Items), Coding(other.Coding), Complete(other.Complete), Eol(other.Eol), m_bytes(other.m_bytes) {}

void IniProfileText::Split(const std::string& text) {
    // CR LF, LF and a lone CR each end a line.
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        Line line;
        if (end == std::string::npos) {
            line.Text = text.substr(start);
            start = text.size();
        } else {
            line.Text = text.substr(start, end - start);
            // The pair is tested first, or CR LF would count as two line ends. "a\r\nb" gives "a"
            // with CR LF, then "b" with an empty End; a line end closing the text adds no empty
            // line after it.
            line.End = text.compare(end, 2, "\r\n") == 0 ? "\r\n" : text.substr(end, 1);
            start = end + line.End.size();
        }
        Items.push_back(std::move(line));
    }
    if (!Items.empty() && !Items.front().End.empty()) Eol = Items.front().End;
}

void IniProfileText::Index() const {
    std::unordered_map<std::string, std::string>* keys = nullptr;  // of the section being read, if it is the first
    std::string name, key, value;
    for (const Line& line : Items) {
        if (SectionName(line.Text, name)) {
            // try_emplace leaves an existing section alone. A repeated header sets keys to null,
            // so its lines are skipped like those before the first header.
            auto [at, first] = m_sections.try_emplace(core::FoldCase(name));
            keys = first ? &at->second : nullptr;
        } else if (keys && KeyLine(line.Text, key, value)) {
            keys->try_emplace(core::FoldCase(key), Unquote(value));
        }
    }
}

std::string IniProfileText::Encode() const {
    std::string text;
    for (const auto& l : Items) text += l.Text + l.End;
    switch (Coding) {
        case Encoding::Utf8: return text;
        case Encoding::Utf8Bom: return kBom + text;
        case Encoding::Utf16Le: return kUtf16Le + Utf8ToUtf16(text, false);
        case Encoding::Utf16Be: return kUtf16Be + Utf8ToUtf16(text, true);
    }
    return text;
}

const std::string* IniProfileText::Find(std::string_view section, std::string_view key) const {
    // Parses are shared through the cache and searched outside its lock, so call_once lets several
    // threads ask first at the same time.
    std::call_once(m_indexed, [this] { Index(); });
    auto s = m_sections.find(core::FoldCase(TrimBlanks(section)));
    if (s == m_sections.end()) return nullptr;
    auto k = s->second.find(core::FoldCase(TrimBlanks(key)));
    // The pointer leads into this object's index and lives no longer than the object.
    return k == s->second.end() ? nullptr : &k->second;
}

std::string IniProfileText::TrimBlanks(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

bool IniProfileText::SectionName(const std::string& line, std::string& name) {
    const std::string t = TrimBlanks(line);
    if (t.empty() || t[0] != '[') return false;
    const std::size_t close = t.find(']');
    // For "[ab]" close is 3, so two characters are taken from position 1. Without a "]" the rest
    // of the line is the name; text after "]" is ignored.
    name = TrimBlanks(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    return true;
}

bool IniProfileText::KeyLine(const std::string& line, std::string& key, std::string& value) {
    const std::string t = TrimBlanks(line);
    if (t.empty() || t[0] == ';') return false;
    // The first "=" splits the line: "a=b=c" gives key "a" and value "b=c". A header such as
    // "[a=b]" would pass too, so Index tests SectionName first.
    const std::size_t eq = t.find('=');
    if (eq == std::string::npos) return false;
    key = TrimBlanks(t.substr(0, eq));
    value = TrimBlanks(t.substr(eq + 1));
    return true;
}

}  // namespace studio
