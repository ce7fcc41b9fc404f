#include <unistd.h>

#include <filesystem>

#include "FuzzTarget.h"

namespace fuzz {

namespace {
struct Scratch {
    std::string path;
    Scratch() {
        // A memory file system where there is one: the targets write a file for every input.
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                                   : std::filesystem::temp_directory_path();
        path = (base / "pnfuzz.XXXXXX").string();
        Check(::mkdtemp(path.data()) != nullptr, "cannot make a scratch folder");
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};
}  // namespace

const std::string& ScratchDir() {
    static const Scratch scratch;
    return scratch.path;
}

}  // namespace fuzz
