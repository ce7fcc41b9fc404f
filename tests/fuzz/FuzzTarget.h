#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// Every fuzz target defines this entry point. With libFuzzer it is the engine's; without it the
// seeded mutation driver (FuzzDriver.cpp) calls it the same way.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

// A property the input broke: say which and abort, so that either driver reports a finding.
inline void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz: property broken: %s\n", what);
    std::abort();
}

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A folder of its own (in /dev/shm where there is one, else the temporary folder), for targets that
// read files; made once per process, removed at its end.
const std::string& ScratchDir();

}  // namespace fuzz
