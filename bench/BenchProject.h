#pragma once
// The projects the benchmarks share: one shape, of any size, so that each operation can be timed at
// 75,000 and at 600,000 messages and the growth shows.
#include <string>

#include "studio/project/ProjectGenerator.h"

namespace bench {

// A project of `messages` messages (at least 20,000) with 8 languages and 4 free parameters (a value
// for every tenth message), laid out as a studio project grows:
//   "Wide"     a group of 1,000 child groups "W1".."W1000", each with one child group "W<n>.1";
//   "Subtree"  a group with the child groups "Part1" and "Part2" of 5,000 messages each;
//   "Area1".."Area10"  top-level groups whose child groups "G1", "G2", ... hold the other messages,
//              5,000 each (G<k> lies in Area<1 + (k - 1) % 10>).
// The top level has the same 12 groups at every size. The file is made at first use in the temporary
// folder (or the folder PN_BENCH_DIR names) as pn_bench_<messages>.pns and kept for later runs.
std::string BenchProject(long messages);

// Writes the project above to path, which must not exist yet.
void WriteBenchProject(const std::string& path, long messages);

// The project file that the environment variable envVar names, else fileName in the temporary folder;
// generated of size when it does not exist yet (said on stdout).
std::string GeneratedProject(const char* envVar, const std::string& fileName, const studio::ProjectSize& size);

// The ID of the first group named name (an error when there is none).
long GroupIdByName(const std::string& path, const std::string& name);

}  // namespace bench
