#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// Collects each benchmark's time while printing the usual table, so that a program can print the
// ratios of its runs afterwards. With --benchmark_repetitions a benchmark's time is the median of its
// repetitions; a run that failed or was skipped has no time.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // The time in seconds of the benchmark named like "Start_Editor" or "Start_Editor/75000".
    std::optional<double> Seconds(const std::string& name) const;

    // One line of the ratio table: the benchmark of our code and the raw SQLite one doing the same work.
    struct Pair {
        std::string Label;
        std::string Ours;
        std::string Raw;
    };
    // Prints title and, for each pair, ours / raw and our time, once per argument ("" for a
    // benchmark without arguments; "75000" for "Start_Editor/75000").
    void PrintRatios(const std::string& title, const std::vector<Pair>& pairs,
                     const std::vector<std::string>& args = {""}) const;

private:
    std::map<std::string, double> m_single;
    std::map<std::string, double> m_median;
    std::map<std::string, bool> m_failed;
};

// Initializes Google Benchmark from the command line (--help prints its usage and ends the program
// before any project is made), runs the selected benchmarks into reporter. False for an unknown
// argument, after naming it.
bool RunBenchmarks(int& argc, char** argv, RatioReporter& reporter);

}  // namespace bench
