// The registry store: a file is read whole or refused with its name and line (75) and never
// written over; a write on a file that reads lands with every other key and value as it was, and a
// second write of the same value leaves the same bytes.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "FuzzTarget.h"
#include "core/Error.h"
#include "core/Text.h"
#include "win32/Registry.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every key and value under the root keys down to kDumpDepth levels, one line each, key and value
// names folded. Each call reads the whole file again, so a walk down a tree hundreds of levels deep
// would take seconds for one input; the deep trees themselves are read and written all the same.
constexpr int kDumpDepth = 12;

void Dump(win32::Registry& reg, const std::string& key, std::set<std::string>& out, int depth = 0) {
    out.insert(core::FoldCase(key) + "|");
    for (auto& name : reg.ValueNames(key)) {
        std::string shown;
        try {
            shown = reg.GetValue(key, name)->Debug();
        } catch (const core::Error& e) {
            fuzz::Check(e.Number == 13, "a value read with another error than 13");
            shown = "binary";
        }
        out.insert(core::FoldCase(key) + "|" + core::FoldCase(name) + "|" + shown);
    }
    if (depth == kDumpDepth) return;
    for (auto& sub : reg.SubKeys(key)) Dump(reg, key + "\\" + sub, out, depth + 1);
}

std::set<std::string> DumpAll(win32::Registry& reg) {
    std::set<std::string> out;
    for (const char* root : {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS",
                             "HKEY_CURRENT_CONFIG"})
        if (reg.KeyExists(root)) Dump(reg, root, out);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = fuzz::ScratchDir() + "/registry.reg";
    const std::string bytes = fuzz::Text(data, size);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    win32::Registry reg(path);
    const std::string value = "v\r\n\"\\\t\xC3\xA4";
    std::set<std::string> before;
    try {
        before = DumpAll(reg);
    } catch (const core::Error& e) {
        fuzz::Check(e.Number == 75, "a file refused with another error than 75");
        fuzz::Check(e.Description.find(path + "', line ") != std::string::npos, "a refusal without file and line");
        try {
            reg.SetString("HKLM\\A", "fuzz", value);
            fuzz::Check(false, "a write went through on a file that was refused");
        } catch (const core::Error&) {
        }
        fuzz::Check(ReadFile(path) == bytes, "a refused file was changed");
        return 0;
    }
    try {
        reg.SetString("HKLM\\A", "fuzz", value);
    } catch (const core::Error& e) {
        fuzz::Check(e.Number == 75, "a write refused with another error than 75");
        fuzz::Check(ReadFile(path) == bytes, "a refused write changed the file");
        return 0;
    }
    fuzz::Check(reg.GetString("HKLM\\A", "fuzz") == value, "the value written does not read back");
    // Apart from that value (and its key, if it was new) everything is as it was.
    auto withoutIt = [](std::set<std::string> lines) {
        for (auto it = lines.begin(); it != lines.end();)
            it = it->rfind("hkey_local_machine\\a|fuzz|", 0) == 0 ? lines.erase(it) : std::next(it);
        lines.insert("hkey_local_machine|");
        lines.insert("hkey_local_machine\\a|");
        return lines;
    };
    std::set<std::string> after = withoutIt(DumpAll(reg)), expected = withoutIt(before);
    fuzz::Check(after == expected, "a write changed another key or value");
    const std::string written = ReadFile(path);
    reg.SetString("HKLM\\A", "fuzz", value);
    fuzz::Check(ReadFile(path) == written, "writing the same value again changed the file");
    return 0;
}
