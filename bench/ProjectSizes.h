#pragma once
// The sizes (messages) of the benchmark projects the editor's benchmarks run at.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace bench {

constexpr long kProjectSizes[] = {75000, 300000, 600000};

// Runs a benchmark once for each size, timed in milliseconds.
inline void ProjectSizes(benchmark::internal::Benchmark* b) {
    for (long n : kProjectSizes) b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

// The sizes as the ratio table names its columns ("75000" for "Start_Editor/75000").
inline std::vector<std::string> ProjectSizeColumns() {
    std::vector<std::string> out;
    for (long n : kProjectSizes) out.push_back(std::to_string(n));
    return out;
}

}  // namespace bench
