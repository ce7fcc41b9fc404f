/*
 * Keeps a registry of keys and values in one text file in the REGEDIT4 format. Reading methods
 * load and parse the whole file into a Store, a tree of Key nodes, and answer from that private
 * copy; no tree is kept between calls. Writing methods go through Modify, which takes a lock,
 * loads the tree, applies a change and saves the result if the change reports one. Save parses its
 * own output again before it replaces the file. Key paths from callers and from the file both pass
 * through SplitKey, so the tree holds root keys under their full names only.
 */
#include "win32/Registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"

namespace win32 {

namespace {

// Raised when the file cannot be opened, parsed, locked or written. Bad arguments from a caller
// raise InvalidProcedureCall instead.
constexpr long FileAccessError = 75;
// A registry tree is at most this many levels deep below its root key.
constexpr std::size_t kMaxDepth = 512;

// One named value of a key. Type tells which of Text and Number carries the data. An empty Name
// marks the key's default value, written as @ in the file.
struct Value {
    enum Kind { String, Dword, Raw };
    std::string Name;
    Kind Type = String;
    std::string Text;  // String: the text; Raw: the data as written after "=", kept as it was
    std::uint32_t Number = 0;
};

// A node of the tree, which owns its subkeys. They are held by pointer so that a Key stays at its
// address while Children grows; the parser and Make keep plain pointers to keys across such
// growth. Values has no such protection.
struct Key {
    std::string Name;
    std::vector<Value> Values;
    std::vector<std::unique_ptr<Key>> Children;

    Key* Child(std::string_view name) const {
        for (auto& c : Children)
            if (core::TextEqual(c->Name, name)) return c.get();
        return nullptr;
    }
    // The pointer is good only until Values next grows or shrinks.
    Value* FindValue(std::string_view name) {
        for (auto& v : Values)
            if (core::TextEqual(v.Name, name)) return &v;
        return nullptr;
    }
};

// Full name first, short form second. SplitKey accepts both and replaces either by the first
// column.
const char* const kRoots[][2] = {
    {"HKEY_CLASSES_ROOT", "HKCR"}, {"HKEY_CURRENT_USER", "HKCU"},   {"HKEY_LOCAL_MACHINE", "HKLM"},
    {"HKEY_USERS", "HKU"},         {"HKEY_CURRENT_CONFIG", "HKCC"},
};

// Splits a key path into its names, the root spelled out in full. Empty names (doubled or trailing
// backslashes) are dropped, as the platform's key functions ignore them.
std::vector<std::string> SplitKey(std::string_view key) {
    // "HKCU\A\\B\" becomes HKEY_CURRENT_USER, A, B. The result has at least one element, which
    // Store::Remove relies on.
    std::vector<std::string> parts;
    for (auto& p : core::Split(key, "\\"))
        if (!p.empty()) parts.push_back(p);
    if (parts.empty()) throw core::Error(core::err::InvalidProcedureCall, "Invalid registry key: empty key path");
    // The root does not count: a root and 512 names pass, one more name fails. The limit also
    // bounds the recursion of WriteKey and SameKey, since the tree is built from paths checked
    // here. The message quotes just the first 80 characters of the key.
    if (parts.size() - 1 > kMaxDepth)
        throw core::Error(core::err::InvalidProcedureCall,
                          "Invalid registry key '" + std::string(key.substr(0, 80)) + "...': it goes " +
                              std::to_string(parts.size() - 1) + " levels deep, deeper than " +
                              std::to_string(kMaxDepth) + " levels");
    // Key names are written without escapes, so a line break inside one would split its key line
    // in the file.
    for (auto& p : parts)
        if (p.find_first_of("\r\n") != std::string::npos)
            throw core::Error(core::err::InvalidProcedureCall,
                              "Invalid registry key '" + std::string(key) + "': a key name cannot hold a line break");
    for (auto& root : kRoots) {
        if (core::TextEqual(parts[0], root[0]) || core::TextEqual(parts[0], root[1])) {
            parts[0] = root[0];
            return parts;
        }
    }
    throw core::Error(core::err::InvalidProcedureCall,
                      "Invalid registry key '" + std::string(key) + "': it must start with a root key such as "
                      "HKEY_LOCAL_MACHINE");
}

[[noreturn]] void IoError(const std::string& what, const std::string& path) {
    throw core::Error(FileAccessError, "Registry file '" + path + "': " + what + ": " + std::strerror(errno));
}

// The whole registry in memory. Changing it has no effect on the file until Save writes it.
class Store {
public:
    Key Top;  // children are the root keys

    // Returns null as soon as one name is missing. An empty path gives Top itself, which is how
    // Remove reaches the parent of a root key.
    Key* Find(const std::vector<std::string>& parts) const {
        const Key* k = &Top;
        for (auto& p : parts) {
            k = k->Child(p);
            if (!k) return nullptr;
        }
        return const_cast<Key*>(k);
    }

    // Walks down the path and adds each missing key at the end of its parent's list. A key that is
    // already there keeps the spelling it was first stored with.
    Key& Make(const std::vector<std::string>& parts) {
        Key* k = &Top;
        for (auto& p : parts) {
            Key* c = k->Child(p);
            if (!c) {
                k->Children.push_back(std::make_unique<Key>());
                c = k->Children.back().get();
                c->Name = p;
            }
            k = c;
        }
        return *k;
    }

    // Removes the key with everything below it; false if the key or its parent is missing. parts
    // must not be empty.
    bool Remove(const std::vector<std::string>& parts) {
        std::vector<std::string> parent(parts.begin(), parts.end() - 1);
        Key* p = Find(parent);
        if (!p) return false;
        for (auto it = p->Children.begin(); it != p->Children.end(); ++it) {
            if (core::TextEqual((*it)->Name, parts.back())) {
                p->Children.erase(it);
                return true;
            }
        }
        return false;
    }
};

// ---- reading ----

class Parser {
public:
    // Both arguments are held by reference and must outlive the parser.
    Parser(const std::string& path, Store& store) : m_path(path), m_store(store) {}

    void Parse(const std::string& text) {
        std::vector<std::string> lines;
        std::size_t start = 0;
        // Skips a UTF-8 byte order mark, which would otherwise make the header comparison fail.
        if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) start = 3;
        while (start < text.size()) {
            auto end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(std::move(line));
            // Steps over the line break. After a last line without one, start lands past the end
            // of the text and the loop stops; a final line break adds no empty line.
            start = end + 1;
        }
        std::size_t i = 0;
        while (i < lines.size() && core::Trim(lines[i]).empty()) ++i;
        if (i == lines.size()) return;  // an empty file is an empty registry
        std::string header = core::Trim(lines[i]);
        // Both headers are accepted, but Serialize writes only the first, so the next save changes
        // a file that had the other.
        if (header != "REGEDIT4" && header != "Windows Registry Editor Version 5.00")
            Fail(i, "the file does not start with REGEDIT4");
        for (++i; i < lines.size(); ++i) {
            std::string line = core::Trim(lines[i]);
            // Comments and blank lines have no place in the Store, so they are gone from the file
            // after the next save.
            if (line.empty() || line[0] == ';') continue;
            if (line[0] == '[') {
                KeyLine(i, line);
                continue;
            }
            // Errors in a value spread over several lines are reported at the line where it
            // begins.
            std::size_t first = i;
            // Raw data may continue over lines that end with a backslash.
            while (line.back() == '\\' && IsRaw(first, line)) {
                if (i + 1 == lines.size()) Fail(first, "the binary value continues past the end of the file");
                ++i;
                // The backslash and the line break stay in the text and the added line is not
                // trimmed, so that the data can be written back as it was. CheckBinary skips these
                // breaks.
                line += "\n" + lines[i];
            }
            ValueLine(first, line);
        }
    }

private:
    [[noreturn]] void Fail(std::size_t line, const std::string& what) const {
        // Lines are counted from 0 in the parser and from 1 in the message.
        throw core::Error(FileAccessError,
                          "Registry file '" + m_path + "', line " + std::to_string(line + 1) + ": " + what);
    }

    // Makes the named key current for the value lines that follow. A minus after the bracket
    // deletes the key instead.
    void KeyLine(std::size_t n, const std::string& line) {
        auto close = line.rfind(']');
        // The last bracket is the one that counts, so a key name may itself contain ']'.
        if (close == std::string::npos || close + 1 != line.size()) Fail(n, "a key line must end with ']'");
        std::string path = line.substr(1, close - 1);
        bool remove = !path.empty() && path[0] == '-';
        if (remove) path.erase(0, 1);
        std::vector<std::string> parts;
        try {
            parts = SplitKey(path);
        } catch (const core::Error& e) {
            // SplitKey knows neither file nor line. Its text is raised again as a file error that
            // names both.
            Fail(n, e.Description);
        }
        if (remove) {
            m_store.Remove(parts);
            // The deleted key may be the current one or lie above it, which would leave m_current
            // dangling. A value line straight after a deletion is therefore an error.
            m_current = nullptr;
        } else {
            m_current = &m_store.Make(parts);
        }
    }

    // Reads a quoted text at s[i] (i on the opening quote); returns the index after the closing quote.
    std::size_t Quoted(std::size_t n, const std::string& s, std::size_t i, std::string& out) const {
        // For "a\"b"=1 out becomes a"b and the result is 6, the index of the equals sign.
        out.clear();
        for (++i; i < s.size(); ++i) {
            char c = s[i];
            if (c == '"') return i + 1;
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            // A backslash at the very end has nothing to escape, so the closing quote is missing.
            if (++i == s.size()) break;
            switch (s[i]) {
                case '\\': out.push_back('\\'); break;
                case '"': out.push_back('"'); break;
                case 'n': out.push_back('\n'); break;
                case 'r': out.push_back('\r'); break;
                case 't': out.push_back('\t'); break;
                // Quote writes exactly the five escapes above. A new one has to be added in both
                // places, or Save will refuse the text.
                default: Fail(n, std::string("unknown escape '\\") + s[i] + "' in a quoted text");
            }
        }
        Fail(n, "a quoted text lacks its closing quote");
    }

    // Whether a value line holds raw data (hex:..., hex(2):...), which may go on over further lines.
    bool IsRaw(std::size_t n, const std::string& line) const {
        std::size_t i = 0;
        std::string name;
        if (line[0] == '@') i = 1;
        else if (line[0] == '"') i = Quoted(n, line, 0, name);
        else return false;
        while (i < line.size() && line[i] == ' ') ++i;
        // A malformed line is no error here: it is not continued, and ValueLine then reports it.
        if (i >= line.size() || line[i] != '=') return false;
        ++i;
        while (i < line.size() && line[i] == ' ') ++i;
        return line.compare(i, 3, "hex") == 0;
    }

    // Reads one complete value, with its continuation lines already joined, into the current key.
    void ValueLine(std::size_t n, const std::string& line) {
        if (!m_current) Fail(n, "a value outside a key");
        Value v;
        std::size_t i;
        // v.Name stays empty for @, so a value written as "" is the same default value.
        if (line[0] == '@') {
            i = 1;
        } else if (line[0] == '"') {
            i = Quoted(n, line, 0, v.Name);
        } else {
            Fail(n, "expected a key in [brackets], a quoted value name or @");
        }
        while (i < line.size() && line[i] == ' ') ++i;
        if (i >= line.size() || line[i] != '=') Fail(n, "expected '=' after the value name");
        ++i;
        while (i < line.size() && line[i] == ' ') ++i;
        std::string data = line.substr(i);
        // A bare minus deletes the value; deleting one that is not there is no error.
        if (data == "-") {
            auto& vals = m_current->Values;
            for (auto it = vals.begin(); it != vals.end(); ++it)
                if (core::TextEqual(it->Name, v.Name)) {
                    vals.erase(it);
                    break;
                }
            return;
        }
        if (!data.empty() && data[0] == '"') {
            v.Type = Value::String;
            std::size_t end = Quoted(n, data, 0, v.Text);
            // end is at most the length of data, so substr is valid even when the closing quote is
            // the last character.
            if (!core::Trim(data.substr(end)).empty()) Fail(n, "unexpected text after a quoted value");
        } else if (data.compare(0, 6, "dword:") == 0) {
            std::string hex = data.substr(6);
            // strtoul alone would accept signs, blanks and a 0x prefix. Eight digits are also the
            // most that fit into 32 bits: dword:1f gives 31.
            if (hex.empty() || hex.size() > 8 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
                Fail(n, "a dword needs 1 to 8 hexadecimal digits");
            v.Type = Value::Dword;
            v.Number = static_cast<std::uint32_t>(std::strtoul(hex.c_str(), nullptr, 16));
        } else if (data.compare(0, 3, "hex") == 0) {
            CheckBinary(n, data);
            v.Type = Value::Raw;
            v.Text = data;
        } else {
            Fail(n, "unknown value data '" + data + "'");
        }
        // When a name occurs twice in a key, the later line wins. It takes the place of the
        // earlier one in the order and brings its own spelling of the name.
        if (Value* old = m_current->FindValue(v.Name)) *old = std::move(v);
        else m_current->Values.push_back(std::move(v));
    }

    // Binary data: hex: or hex(type):, then bytes of one or two hexadecimal digits parted by commas,
    // blanks and line continuations (a backslash ending the line) between them. Kept as written.
    void CheckBinary(std::size_t n, const std::string& data) const {
        // Fail throws, so no check below goes on after calling bad.
        auto bad = [&](const char* what) { Fail(n, std::string("binary data: ") + what); };
        auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
        // Starts behind the word hex, which the caller has already matched.
        std::size_t i = 3;
        if (i < data.size() && data[i] == '(') {
            std::size_t digits = 0;
            for (++i; i < data.size() && isHex(data[i]); ++i) ++digits;
            if (digits == 0 || digits > 8 || i >= data.size() || data[i] != ')')
                bad("hex( needs a type of 1 to 8 hexadecimal digits and ')'");
            ++i;
        }
        if (i >= data.size() || data[i] != ':') bad("':' expected after hex");
        ++i;
        auto gap = [&] {
            for (;;) {
                if (i < data.size() && (data[i] == ' ' || data[i] == '\t')) ++i;
                else if (data.compare(i, 2, "\\\n") == 0) i += 2;
                else return;
            }
        };
        gap();
        if (i == data.size()) return;  // no bytes
        for (;;) {
            std::size_t digits = 0;
            while (i < data.size() && isHex(data[i]) && digits < 2) ++i, ++digits;
            // Also catches a comma with no byte after it, as in "hex:01,".
            if (digits == 0) bad("a hexadecimal byte expected");
            gap();
            if (i == data.size()) return;
            if (data[i] != ',') bad("',' expected between bytes");
            ++i;
            gap();
        }
    }

    const std::string& m_path;
    Store& m_store;
    // Null before the first key line and after a deletion; otherwise a key owned by m_store.
    Key* m_current = nullptr;
};

// Compares spelling and order exactly, not with TextEqual. That works because WriteKey writes keys
// and values in their stored order and the parser appends them in the order it meets them.
bool SameKey(const Key& a, const Key& b) {
    if (a.Name != b.Name || a.Values.size() != b.Values.size() || a.Children.size() != b.Children.size()) return false;
    for (std::size_t i = 0; i < a.Values.size(); ++i) {
        const Value &x = a.Values[i], &y = b.Values[i];
        if (x.Name != y.Name || x.Type != y.Type || x.Text != y.Text || x.Number != y.Number) return false;
    }
    for (std::size_t i = 0; i < a.Children.size(); ++i)
        if (!SameKey(*a.Children[i], *b.Children[i])) return false;
    return true;
}

// Builds a fresh tree from the file. A missing file counts as empty; other failures to open, read
// or parse raise FileAccessError.
Store Load(const std::string& path) {
    Store store;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return store;  // no file yet: an empty registry
        IoError("cannot be read", path);
    }
    std::string text;
    char buf[8192];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            IoError("cannot be read", path);
        }
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    Parser(path, store).Parse(text);
    return store;
}

// ---- writing ----

std::string Quote(std::string_view s) {
    // The reverse of Parser::Quoted. Line breaks must be escaped because Parse cuts the text into
    // lines before it looks at quotes. C:\a is written as "C:\\a".
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: out.push_back(c);
        }
    }
    return out + "\"";
}

// Writes a key before its subkeys, each with its full path, since the format has no nesting.
void WriteKey(std::string& out, const Key& k, const std::string& path, bool isRoot) {
    if (!isRoot || !k.Values.empty()) {
        out += "[" + path + "]\n";
        for (auto& v : k.Values) {
            out += v.Name.empty() ? std::string("@") : Quote(v.Name);
            out += "=";
            if (v.Type == Value::String) {
                out += Quote(v.Text);
            } else if (v.Type == Value::Dword) {
                char buf[16];
                // Eight digits with leading zeros: 31 is written as dword:0000001f.
                std::snprintf(buf, sizeof buf, "dword:%08x", v.Number);
                out += buf;
            } else {
                out += v.Text;
            }
            out += "\n";
        }
        out += "\n";
    }
    for (auto& c : k.Children) WriteKey(out, *c, path + "\\" + c->Name, false);
}

std::string Serialize(const Store& s) {
    std::string out = "REGEDIT4\n\n";
    for (auto& root : s.Top.Children) WriteKey(out, *root, root->Name, true);
    return out;
}

// Replaces the file in steps: build the text, prove that it parses back to the same tree, write it
// to a temporary file, flush that and rename it. A failed check leaves the old file untouched.
void Save(const std::string& path, const Store& s) {
    std::string text = Serialize(s);
    // The file is replaced only by text that reads back as exactly this store.
    Store check;
    try {
        Parser(path, check).Parse(text);
    } catch (const core::Error& e) {
        throw core::Error(FileAccessError, "Registry file '" + path + "': the change was not written, as the "
                                           "file would not read back: " + e.Description);
    }
    if (!SameKey(check.Top, s.Top))
        throw core::Error(FileAccessError, "Registry file '" + path + "': the change was not written, as the "
                                           "file would not read back with the same keys and values");
    // Created in the same directory because rename works only within one file system. mkstemp puts
    // the real name into tmp, which the later calls use.
    std::string tmp = path + ".XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) IoError("cannot create a temporary file beside it", path);
    // mkstemp makes a file that only its owner can open, so the old file's permission bits are
    // copied to it; 0644 applies when there is no old file.
    struct stat st{};
    ::fchmod(fd, ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
    std::size_t done = 0;
    // write may take only part of the data, so the loop goes on from done.
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            ::unlink(tmp.c_str());
            IoError("cannot be written", path);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(tmp.c_str());
        IoError("cannot be written", path);
    }
    // The rename swaps the files in one step: a reader opens either the old or the new one, never
    // a half-written mix. This is why the reading methods need no lock.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        IoError("cannot be replaced", path);
    }
}

// Read, change and replace under an exclusive lock, so that two processes writing at once lose nothing.
template <class F>
auto Modify(const std::string& path, F change) {
    std::error_code ec;
    auto dir = std::filesystem::path(path).parent_path();
    // The error code is not looked at. If the directory is still missing, opening the lock file
    // fails and reports it.
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    // The lock sits on a file of its own because Save replaces the registry file. A lock on the
    // replaced file would not hold back a process that opens the new one.
    std::string lockPath = path + ".lock";
    int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock < 0) IoError("cannot create its lock file", path);
    // Waits until the lock is free. Each call opens the lock file anew, so threads of one process
    // exclude each other too, and a change that itself called Modify on the same path would wait
    // forever.
    while (::flock(lock, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(lock);
            IoError("cannot be locked", path);
        }
    }
    // Closing the descriptor releases the lock, also when loading, changing or saving throws.
    struct Unlock {
        int fd;
        ~Unlock() { ::close(fd); }
    } unlock{lock};
    // Must come after the lock is held; a tree loaded earlier could lack another process's change
    // and overwrite it.
    Store s = Load(path);
    auto result = change(s);
    // A change that returns false has altered nothing, and the file is not rewritten.
    if (result) Save(path, s);
    return result;
}

}  // namespace

// PN_REGISTRY names the file itself, XDG_CONFIG_HOME just the directory above. A variable set to
// an empty text counts as unset. Without HOME the path is relative to the working directory.
std::string Registry::DefaultPath() {
    if (const char* p = std::getenv("PN_REGISTRY"); p && *p) return p;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + "/pelnova/registry.reg";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.config/pelnova/registry.reg";
}

// Gives the same spelling as the first column of kRoots, so the result can begin a key path.
std::string Registry::RootKeyName(long rootKey) {
    switch (rootKey) {
        case HKEY_CLASSES_ROOT: return "HKEY_CLASSES_ROOT";
        case HKEY_CURRENT_USER: return "HKEY_CURRENT_USER";
        case HKEY_LOCAL_MACHINE: return "HKEY_LOCAL_MACHINE";
        case HKEY_USERS: return "HKEY_USERS";
        case HKEY_CURRENT_CONFIG: return "HKEY_CURRENT_CONFIG";
    }
    throw core::Error(core::err::InvalidProcedureCall, "Invalid registry root key: " + std::to_string(rootKey));
}

// The environment is read here once; later changes to the variables do not move this object's
// file.
Registry::Registry() : m_path(DefaultPath()) {}

Registry::Registry(std::string path) : m_path(std::move(path)) {}

bool Registry::KeyExists(std::string_view key) const { return Load(m_path).Find(SplitKey(key)) != nullptr; }

// A missing file, key or value all give nullopt. Binary data raises an error instead, so that a
// caller does not take it for missing.
std::optional<core::Variant> Registry::GetValue(std::string_view key, std::string_view name) const {
    Store s = Load(m_path);
    Key* k = s.Find(SplitKey(key));
    Value* v = k ? k->FindValue(name) : nullptr;
    if (!v) return std::nullopt;
    switch (v->Type) {
        case Value::String: return core::Variant(v->Text);
        // The 32 bits are read as signed: dword:ffffffff comes out as -1. GetDword turns this back
        // into 4294967295.
        case Value::Dword: return core::Variant(static_cast<int>(static_cast<std::int32_t>(v->Number)));
        case Value::Raw: break;
    }
    throw core::Error(core::err::TypeMismatch, "Registry value '" + std::string(name) + "' under '" +
                                                   std::string(key) + "' is binary data, not a text or a number");
}

std::optional<std::string> Registry::GetString(std::string_view key, std::string_view name) const {
    auto v = GetValue(key, name);
    if (!v) return std::nullopt;
    if (!v->IsString())
        throw core::Error(core::err::TypeMismatch,
                          "Registry value '" + std::string(name) + "' under '" + std::string(key) + "' is not a text");
    return v->StringRef();
}

std::optional<std::uint32_t> Registry::GetDword(std::string_view key, std::string_view name) const {
    auto v = GetValue(key, name);
    if (!v) return std::nullopt;
    if (v->IsString())
        throw core::Error(core::err::TypeMismatch,
                          "Registry value '" + std::string(name) + "' under '" + std::string(key) + "' is not a dword");
    // Only a number can get here, as GetValue has thrown for binary data and texts are refused
    // above.
    return static_cast<std::uint32_t>(core::CLng(*v));
}

// Names of the direct subkeys only, in file order. A missing key gives an empty list, just like a
// key without subkeys.
std::vector<std::string> Registry::SubKeys(std::string_view key) const {
    Store s = Load(m_path);
    std::vector<std::string> names;
    if (Key* k = s.Find(SplitKey(key)))
        for (auto& c : k->Children) names.push_back(c->Name);
    return names;
}

// The default value, if set, appears as an empty name.
std::vector<std::string> Registry::ValueNames(std::string_view key) const {
    Store s = Load(m_path);
    std::vector<std::string> names;
    if (Key* k = s.Find(SplitKey(key)))
        for (auto& v : k->Values) names.push_back(v.Name);
    return names;
}

void Registry::CreateKey(std::string_view key) {
    // Splitting the path first lets a bad key fail before a directory or lock file is created. The
    // other writing methods do the same.
    auto parts = SplitKey(key);
    Modify(m_path, [&](Store& s) {
        // An existing key leaves the file as it is; otherwise missing parents are created along
        // with it.
        if (s.Find(parts)) return false;
        s.Make(parts);
        return true;
    });
}

void Registry::SetString(std::string_view key, std::string_view name, std::string_view value) {
    auto parts = SplitKey(key);
    Modify(m_path, [&](Store& s) {
        Key& k = s.Make(parts);
        Value* v = k.FindValue(name);
        if (!v) {
            k.Values.push_back(Value{std::string(name), Value::String, {}, 0});
            // Fetched after push_back, which may move the values in memory.
            v = &k.Values.back();
        }
        v->Type = Value::String;
        v->Text = std::string(value);
        return true;
    });
}

// Creates the key and its parents where missing. An existing value keeps its place and the
// spelling of its name.
void Registry::SetDword(std::string_view key, std::string_view name, std::uint32_t value) {
    auto parts = SplitKey(key);
    Modify(m_path, [&](Store& s) {
        Key& k = s.Make(parts);
        Value* v = k.FindValue(name);
        if (!v) {
            k.Values.push_back(Value{std::string(name), Value::Dword, {}, 0});
            v = &k.Values.back();
        }
        v->Type = Value::Dword;
        // A text left over from an earlier type would not be written for a dword. The tree read
        // back would then differ, and Save would refuse the change.
        v->Text.clear();
        v->Number = value;
        return true;
    });
}

// True if a value was removed. When key or value is missing, the file is not rewritten.
bool Registry::DeleteValue(std::string_view key, std::string_view name) {
    auto parts = SplitKey(key);
    return Modify(m_path, [&](Store& s) {
        Key* k = s.Find(parts);
        if (!k) return false;
        for (auto it = k->Values.begin(); it != k->Values.end(); ++it)
            if (core::TextEqual(it->Name, name)) {
                // The iterator is invalid after erase, so the search must end here. One match is
                // enough, as setters and parser replace a value of the same name.
                k->Values.erase(it);
                return true;
            }
        return false;
    });
}

bool Registry::DeleteKey(std::string_view key) {
    auto parts = SplitKey(key);
    // Counts names after empty ones are dropped, so "HKCU\" is refused like "HKCU".
    if (parts.size() < 2)
        throw core::Error(core::err::InvalidProcedureCall, "A root key cannot be deleted: " + std::string(key));
    return Modify(m_path, [&](Store& s) { return s.Remove(parts); });
}

}  // namespace win32
