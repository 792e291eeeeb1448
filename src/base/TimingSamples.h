#pragma once
// Timing samples of one kind for the run report, in memory that is set aside once: the first
// samples are kept in order, later ones replace kept ones at random (reservoir sampling) so
// every sample of the run has the same chance to be kept. The count and sum are exact.
// Not synchronised: the owner holds its own lock around it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Kestrovan {

// Median and 99th percentile of kept samples, and how many samples there were in all.
struct TimingSummary {
    double medianMs = 0.0;
    double p99Ms = 0.0;
    std::size_t samples = 0;
};

class TimingSamples {
public:
    // 32 KB per kind; p99 of a long run stays within a few tenths of a percentile of the true one.
    static constexpr std::size_t DefaultCapacity = 4096;

    explicit TimingSamples(std::size_t keptCapacity = DefaultCapacity);

    void Add(double value);
    // Forgets every sample and restarts the generator, so a repeated run keeps the same samples.
    void Clear();

    // Samples added since the last clear, also those not kept.
    std::size_t Count() const { return count; }
    double Sum() const { return sum; }
    std::size_t Capacity() const { return capacity; }
    // The kept samples, in no particular order once the count passes the capacity.
    std::span<const double> Kept() const { return kept; }

    // Median and 99th percentile (nearest rank) of the kept samples, zeros without samples;
    // exact while the count is at most the capacity. samples is the true count.
    TimingSummary Summary() const;

private:
    std::uint64_t NextRandom();

    std::size_t capacity;
    std::vector<double> kept;  // reserved to capacity once; never grows past it
    std::size_t count = 0;
    double sum = 0.0;
    std::uint64_t randomState;
};

}  // namespace Kestrovan
