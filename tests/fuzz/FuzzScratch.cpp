#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "FuzzTarget.h"

namespace fuzz {

const std::string& ScratchDir() {
    static const std::string dir = [] {
        // A memory file system where there is one: the targets write a file for every input.
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                                   : std::filesystem::temp_directory_path();
        std::string tmpl = (base / "pnfuzz.XXXXXX").string();
        Check(::mkdtemp(tmpl.data()) != nullptr, "cannot make a scratch folder");
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ScratchDir(), ec);
        });
        return tmpl;
    }();
    return dir;
}

}  // namespace fuzz
