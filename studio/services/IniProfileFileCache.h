#pragma once
// The settings files of the process, each read and parsed once and the parse used again while the
// file is unchanged: the same file (device and inode), of the same size, with the same modification
// and change times. Another program may write the file at any time; a write through IniProfileFile
// puts the text it wrote in place. A file changed within the timestamps' granularity of its last
// reading can keep all of them, so a parse that young is used again only after its bytes have been
// compared with the file's.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "studio/services/IniProfileFileText.h"

namespace studio {

class IniProfileFileCache {
public:
    static IniProfileFileCache& Instance();

    // The text of the file at path now (an empty one when there is no file). Raises core::Error 75
    // when the file cannot be read.
    std::shared_ptr<const IniProfileText> Read(const std::string& path);
    // text has just been written to path: the next Read gives it while the file stays as written.
    void Written(const std::string& path, std::shared_ptr<const IniProfileText> text);

private:
    struct Identity {
        std::uint64_t Device = 0, Inode = 0;
        std::int64_t Size = -1, Modified = 0, Changed = 0;  // times in ns
        bool operator==(const Identity&) const = default;
    };
    struct Entry {
        Identity Id;
        std::int64_t Checked = 0;  // when Id was taken (ns, real time)
        std::shared_ptr<const IniProfileText> Text;
    };

    // False when path cannot be looked at (no file among the causes).
    static bool IdentityOf(const std::string& path, Identity& id, std::int64_t& now);
    // True when the file may have changed since the entry without changing its identity.
    static bool Young(const Entry& e);

    std::mutex m_lock;
    std::unordered_map<std::string, Entry> m_files;
};

}  // namespace studio
