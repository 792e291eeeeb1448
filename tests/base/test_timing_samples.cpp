#include "base/TimingSamples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

using Kestrovan::TimingSamples;

// Nearest rank on the sorted values, as the report has always counted it.
double NearestRank(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

TEST(TimingSamples, UpToTheCapacityPercentilesAreThoseOfEverySample) {
    struct Case {
        const char* name;
        std::vector<double> values;
    };
    std::vector<double> full;  // exactly the capacity, fed in falling order
    for (int i = 0; i < 64; ++i) full.push_back(static_cast<double>(64 - i) * 0.5);
    const std::vector<Case> cases = {
        {"one", {3.5}},
        {"two", {2.0, 1.0}},
        {"unsorted odd", {9.0, 1.0, 5.0, 7.0, 3.0}},
        {"duplicates", {4.0, 4.0, 1.0, 4.0, 8.0, 8.0}},
        {"full", full},
    };
    for (const Case& c : cases) {
        TimingSamples samples(64);
        double sum = 0.0;
        for (double v : c.values) {
            samples.Add(v);
            sum += v;
        }
        const auto summary = samples.Summary();
        EXPECT_EQ(summary.samples, c.values.size()) << c.name;
        EXPECT_EQ(summary.medianMs, NearestRank(c.values, 0.5)) << c.name;
        EXPECT_EQ(summary.p99Ms, NearestRank(c.values, 0.99)) << c.name;
        EXPECT_EQ(samples.Sum(), sum) << c.name;
    }

    const auto empty = TimingSamples(64).Summary();
    EXPECT_EQ(empty.samples, 0U);
    EXPECT_EQ(empty.medianMs, 0.0);
    EXPECT_EQ(empty.p99Ms, 0.0);
}

TEST(TimingSamples, PastTheCapacityMemoryStaysPutWhileCountAndSumStayTrue) {
    TimingSamples samples(100);
    samples.Add(1.0);
    const double* storage = samples.Kept().data();
    constexpr std::size_t n = 50000;
    double sum = 1.0;
    for (std::size_t i = 1; i < n; ++i) {
        samples.Add(static_cast<double>(i));
        sum += static_cast<double>(i);
    }
    EXPECT_EQ(samples.Kept().data(), storage);
    EXPECT_EQ(samples.Kept().size(), 100U);
    EXPECT_EQ(samples.Count(), n);
    EXPECT_EQ(samples.Summary().samples, n);
    EXPECT_EQ(samples.Sum(), sum);  // whole numbers: exact in a double

    // Cleared, the same storage is filled again and the same stream keeps the same samples.
    const std::vector<double> first(samples.Kept().begin(), samples.Kept().end());
    samples.Clear();
    EXPECT_EQ(samples.Count(), 0U);
    EXPECT_EQ(samples.Sum(), 0.0);
    EXPECT_TRUE(samples.Kept().empty());
    samples.Add(1.0);
    for (std::size_t i = 1; i < n; ++i) samples.Add(static_cast<double>(i));
    EXPECT_EQ(samples.Kept().data(), storage);
    EXPECT_EQ(std::vector<double>(samples.Kept().begin(), samples.Kept().end()), first);
}

// A rising ramp shows a bias for early or late samples at once: keeping the first or the last
// ones moves the median to an end.
TEST(TimingSamples, ALongUniformStreamKeepsPercentilesNearTheTrueOnes) {
    TimingSamples samples;
    constexpr std::size_t n = 1000000;
    for (std::size_t i = 0; i < n; ++i) samples.Add(static_cast<double>(i) / static_cast<double>(n));
    const auto summary = samples.Summary();
    EXPECT_EQ(summary.samples, n);
    EXPECT_NEAR(summary.medianMs, 0.5, 0.03);
    EXPECT_NEAR(summary.p99Ms, 0.99, 0.006);

    // Each tenth of the run is kept in about its share.
    std::vector<std::size_t> perTenth(10, 0);
    for (double v : samples.Kept()) ++perTenth[static_cast<std::size_t>(v * 10.0)];
    const double share = static_cast<double>(samples.Capacity()) / 10.0;
    for (std::size_t t = 0; t < perTenth.size(); ++t) {
        EXPECT_NEAR(static_cast<double>(perTenth[t]), share, share * 0.15) << "tenth " << t;
    }
}

}  // namespace
