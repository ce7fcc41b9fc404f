#include "studio/services/IniProfileFileCache.h"

#include <sys/stat.h>
#include <time.h>

#include <optional>

#include "studio/services/AtomicFile.h"

namespace studio {

namespace {

// The coarsest file time granularity met on the file systems a settings file may lie on (FAT's two
// seconds), with a file's times taken from a clock that can lag the real time by a tick.
constexpr std::int64_t kGranularity = 2'000'000'000;

std::int64_t Nanoseconds(const timespec& t) { return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

}  // namespace

IniProfileFileCache& IniProfileFileCache::Instance() {
    static IniProfileFileCache cache;
    return cache;
}

bool IniProfileFileCache::IdentityOf(const std::string& path, Identity& id, std::int64_t& now) {
    timespec clock{};
    ::clock_gettime(CLOCK_REALTIME, &clock);
    now = Nanoseconds(clock);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    id.Device = static_cast<std::uint64_t>(st.st_dev);
    id.Inode = static_cast<std::uint64_t>(st.st_ino);
    id.Size = static_cast<std::int64_t>(st.st_size);
    id.Modified = Nanoseconds(st.st_mtim);
    id.Changed = Nanoseconds(st.st_ctim);
    return true;
}

bool IniProfileFileCache::Young(const Entry& e) {
    return e.Id.Modified >= e.Checked - kGranularity || e.Id.Changed >= e.Checked - kGranularity;
}

std::shared_ptr<const IniProfileText> IniProfileFileCache::Read(const std::string& path) {
    std::lock_guard<std::mutex> hold(m_lock);
    Identity id;
    std::int64_t now = 0;
    // Taken before the bytes are read: a write after it changes the identity the next read sees.
    const bool found = IdentityOf(path, id, now);
    auto known = m_files.find(path);
    const bool same = found && known != m_files.end() && known->second.Id == id;
    if (same && !Young(known->second)) return known->second.Text;
    // No file, or one that cannot be looked at: reading it tells which (nothing, or the error).
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!found || !bytes) {
        if (known != m_files.end()) m_files.erase(known);
        return std::make_shared<const IniProfileText>(bytes ? std::move(*bytes) : std::string());
    }
    if (same && *bytes == known->second.Text->Bytes()) {
        known->second.Checked = now;
        return known->second.Text;
    }
    auto text = std::make_shared<const IniProfileText>(std::move(*bytes));
    m_files[path] = Entry{id, now, text};
    return text;
}

void IniProfileFileCache::Written(const std::string& path, std::shared_ptr<const IniProfileText> text) {
    std::lock_guard<std::mutex> hold(m_lock);
    Identity id;
    std::int64_t now = 0;
    if (IdentityOf(path, id, now))
        m_files[path] = Entry{id, now, std::move(text)};
    else
        m_files.erase(path);
}

}  // namespace studio
