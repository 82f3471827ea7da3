#pragma once

// The two sides of a ratio measured in turns: every repetition runs both,
// the side that goes first alternating, so that a slow spell of a shared
// machine falls on both alike. Each repetition gives one ratio; printed are
// their median and spread (lowest to highest) and the sides' medians.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

struct InterleavedRatio {
    std::vector<double> numerator;     // rates of the side measured
    std::vector<double> denominator;   // and of its reference
    std::vector<double> ratios;
};

// Each side answers the rate (operations a second) of one repetition.
inline InterleavedRatio RepeatInterleaved(int repetitions, const std::function<double()>& numerator,
                                          const std::function<double()>& denominator)
{
    InterleavedRatio figures;
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        double measured = 0;
        double reference = 0;
        if (repetition % 2 == 0) {
            measured = numerator();
            reference = denominator();
        } else {
            reference = denominator();
            measured = numerator();
        }
        figures.numerator.push_back(measured);
        figures.denominator.push_back(reference);
        figures.ratios.push_back(reference > 0 ? measured / reference : 0);
    }
    return figures;
}

// Runs step again and again for a while; answers its runs a second.
template <typename Step> double RunFor(double seconds, Step step)
{
    using Steady = std::chrono::steady_clock;
    constexpr long kBatch = 64;   // runs between two readings of the clock
    const Steady::time_point start = Steady::now();
    long runs = 0;
    double elapsed = 0;
    do {
        for (long i = 0; i < kBatch; ++i) {
            step();
        }
        runs += kBatch;
        elapsed = std::chrono::duration<double>(Steady::now() - start).count();
    } while (elapsed < seconds);
    return static_cast<double>(runs) / elapsed;
}

inline double Median(std::vector<double> values)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// "what: ratio <median> (spread <low>-<high> over n repetitions; goal ...)"
// and the sides' medians with their names.
inline void PrintInterleaved(const char* what, const InterleavedRatio& figures, const char* measured,
                             const char* reference, const char* goal)
{
    if (figures.ratios.empty()) {
        return;
    }
    const auto [low, high] = std::minmax_element(figures.ratios.begin(), figures.ratios.end());
    std::printf("%s: ratio %.3f (spread %.3f-%.3f over %zu repetitions; %s)\n", what, Median(figures.ratios), *low,
                *high, figures.ratios.size(), goal);
    std::printf("  %s: median %.0f/s\n  %s: median %.0f/s\n", measured, Median(figures.numerator), reference,
                Median(figures.denominator));
    std::fflush(stdout);
}
