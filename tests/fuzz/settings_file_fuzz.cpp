// The settings file: any file is read; a write either raises 75 and leaves the file as it was, or
// lands: the value reads back, every other value reads as before, and writing it again changes nothing.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "FuzzTarget.h"
#include "core/Error.h"
#include "studio/services/IniProfileFile.h"

namespace {
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = fuzz::ScratchDir() + "/PNEditors.ini";
    const std::string bytes = fuzz::Text(data, size);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    studio::IniProfileFile ini;
    const std::pair<const char*, const char*> others[] = {
        {"FPNALARMDBSERVER", "Width"}, {"A", "x"}, {"a", "K2"}, {"B", "k"}, {"\xC3\x84", "k"}};
    std::vector<std::string> before;
    for (auto& [s, k] : others) before.push_back(ini.ReadValue(s, k, "<default>", path));

    const std::string value = "v \xC3\xA4\t\"q\" \xF0\x9F\x98\x80";
    try {
        ini.WriteValue(" a\t", "k", core::Variant(value), path);
    } catch (const core::Error& e) {
        fuzz::Check(e.Number == 75, "a write refused with another error than 75");
        fuzz::Check(ReadFile(path) == bytes, "a refused write changed the file");
        return 0;
    }
    fuzz::Check(ini.ReadValue("A", "K", "<default>", path) == value, "the value written does not read back");
    for (std::size_t i = 0; i < std::size(others); ++i)
        fuzz::Check(ini.ReadValue(others[i].first, others[i].second, "<default>", path) == before[i],
                    "a write changed another value");
    const std::string written = ReadFile(path);
    ini.WriteValue("A", "k", core::Variant(value), path);
    fuzz::Check(ReadFile(path) == written, "writing the same value again changed the file");
    return 0;
}
