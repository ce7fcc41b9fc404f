/*
 * Turns the runs Google Benchmark reports into a table of our time divided by the raw time.
 * RunBenchmarks feeds the reporter, ReportRuns files the times in seconds under names like
 * "Start_Editor/75000", and PrintRatios looks them up through Seconds. The ratios therefore have
 * data only once RunBenchmarks has returned true.
 */
#include "RatioReporter.h"

#include <cstdio>

namespace bench {

namespace {

std::string KeyOf(const benchmark::BenchmarkReporter::Run& r) {
    std::string key = r.run_name.function_name;
    if (!r.run_name.args.empty()) key += "/" + r.run_name.args;
    return key;
}

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
        const std::string key = KeyOf(r);
        if (r.error_occurred) {
            m_failed[key] = true;
            continue;
        }
        // The adjusted time is in the run's own unit. Dividing by that unit's count per second
        // gives seconds, 12.5 ms / 1000 = 0.0125, so runs in different units can be compared.
        const double seconds = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
        if (r.run_type == Run::RT_Aggregate) {
            if (r.aggregate_name == "median") m_median[key] = seconds;
        } else {
            // Repetitions share one key: the last one overwrites the earlier ones, and Seconds
            // prefers the median when there is one.
            m_single[key] = seconds;
        }
    }
}

std::optional<double> RatioReporter::Seconds(const std::string& name) const {
    // Checked first, so one failed repetition withholds the time even when others succeeded.
    if (m_failed.count(name)) return std::nullopt;
    if (auto it = m_median.find(name); it != m_median.end()) return it->second;
    if (auto it = m_single.find(name); it != m_single.end()) return it->second;
    return std::nullopt;
}

void RatioReporter::PrintRatios(const std::string& title, const std::vector<Pair>& pairs,
                                const std::vector<std::string>& args) const {
    std::printf("\n%s\n", title.c_str());
    std::printf("  %-28s", "operation");
    for (const std::string& a : args) std::printf(" %22s", a.empty() ? "ours / raw (ours)" : a.c_str());
    std::printf("\n");
    for (const Pair& p : pairs) {
        std::string line;
        bool any = false;
        for (const std::string& a : args) {
            const std::string suffix = a.empty() ? "" : "/" + a;
            const auto ours = Seconds(p.Ours + suffix);
            const auto raw = Seconds(p.Raw + suffix);
            char cell[64];
            // 0.030 s against 0.020 s prints 1.50x (30.000 ms). A raw time of zero gives "-"
            // instead of a division by zero.
            if (ours && raw && *raw > 0) {
                std::snprintf(cell, sizeof cell, " %8.2fx (%9.3f ms)", *ours / *raw, *ours * 1000.0);
                any = true;
            } else {
                std::snprintf(cell, sizeof cell, " %22s", "-");
            }
            line += cell;
        }
        // A pair with no ratio in any column, for example because a filter left it out, gets no
        // line.
        if (any) std::printf("  %-28s%s\n", p.Label.c_str(), line.c_str());
    }
}

bool RunBenchmarks(int& argc, char** argv, RatioReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows from argv, so whatever remains besides the program
    // name is unknown.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return true;
}

}  // namespace bench
