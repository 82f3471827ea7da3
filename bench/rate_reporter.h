#pragma once

// What the benchmarks that print ratios share: the start with interleaved
// repetitions, and the console reporter that keeps the runs per second of
// each benchmark's aggregate of one name ("fastest", "median") while it
// reports the runs as usual.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

// Interleaved repetitions: a slow spell of the machine hits every benchmark alike.
inline void BenchmarkStartInterleaved(int argc, char** argv)
{
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> arguments(argv, argv + argc);
    arguments.insert(arguments.begin() + 1, interleave.data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
}

class RateReporter : public benchmark::ConsoleReporter {
public:
    explicit RateReporter(std::string aggregate) : aggregate_(std::move(aggregate)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.aggregate_name == aggregate_ && seconds > 0)
                perSecond_[run.run_name.function_name] = 1 / seconds;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Runs per second of the benchmark's aggregate; 0 when it did not run.
    double rate(const std::string& name) const
    {
        auto found = perSecond_.find(name);
        return found == perSecond_.end() ? 0 : found->second;
    }

private:
    std::string aggregate_;
    std::map<std::string, double> perSecond_;
};
