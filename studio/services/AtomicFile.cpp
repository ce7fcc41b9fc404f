/*
 * Reads whole files and replaces them in one step through POSIX calls. Failures become core::Error
 * with the path and the system's message. Each errno is saved before a cleanup call can overwrite
 * it.
 */
#include "studio/services/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Error.h"

namespace studio {

namespace {
constexpr long PathFileAccessError = 75;

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
    throw core::Error(PathFileAccessError, what + " \"" + path + "\": " + std::strerror(error), "File");
}
}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only a missing file counts as nothing; a refused permission, for instance, raises. An
        // empty file gives an empty string.
        if (errno == ENOENT) return std::nullopt;
        Fail("Cannot open", path, errno);
    }
    std::string bytes;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            Fail("Cannot read", path, e);
        }
        if (n == 0) break;
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

void ReplaceFileAtomically(const std::string& path, const std::string& bytes) {
    // The temporary file lies in the same directory because rename cannot move a file across file
    // systems.
    std::string tmp = path + ".XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) Fail("Cannot write beside", path, errno);
    // mkstemp makes the file readable by its owner only, so the old file's mode is copied, or 0644
    // used for a new one.
    struct stat st {};
    ::fchmod(fd, ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    int error = 0;
    // write may take fewer bytes than asked: with 10 left and 4 written, the next round sends the
    // other 6.
    while (left > 0 && error == 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno != EINTR) error = errno;
            continue;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // The bytes are flushed before the rename, so a crash cannot leave the name on unwritten
    // contents.
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(tmp.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(tmp.c_str());
        Fail("Cannot write", path, error);
    }
}

}  // namespace studio
