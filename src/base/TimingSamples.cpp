#include "base/TimingSamples.h"

#include <algorithm>

namespace Kestrovan {
namespace {

// Fixed seed: the same run keeps the same samples and reports the same percentiles.
constexpr std::uint64_t RandomSeed = 0x9E3779B97F4A7C15ull;

double PercentileOfSorted(std::span<const double> sorted, double fraction) {
    if (sorted.empty()) return 0.0;
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
}

}  // namespace

TimingSamples::TimingSamples(std::size_t keptCapacity)
    : capacity(std::max<std::size_t>(keptCapacity, 1)), randomState(RandomSeed) {
    kept.reserve(capacity);
}

void TimingSamples::Add(double value) {
    sum += value;
    const std::size_t index = count++;
    if (index < capacity) {
        kept.push_back(value);
        return;
    }
    // Algorithm R: sample n (0-based) replaces a kept one with chance capacity / (n + 1).
    // The modulo bias of a 64-bit draw is far below anything a percentile shows.
    const std::uint64_t slot = NextRandom() % (static_cast<std::uint64_t>(index) + 1);
    if (slot < capacity) kept[static_cast<std::size_t>(slot)] = value;
}

void TimingSamples::Clear() {
    kept.clear();  // keeps the reserved storage
    count = 0;
    sum = 0.0;
    randomState = RandomSeed;
}

TimingSummary TimingSamples::Summary() const {
    std::vector<double> sorted(kept.begin(), kept.end());
    std::sort(sorted.begin(), sorted.end());
    TimingSummary summary;
    summary.medianMs = PercentileOfSorted(sorted, 0.5);
    summary.p99Ms = PercentileOfSorted(sorted, 0.99);
    summary.samples = count;
    return summary;
}

std::uint64_t TimingSamples::NextRandom() {
    // splitmix64: one add and a few multiplies per draw, good enough spread for sampling.
    std::uint64_t z = (randomState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace Kestrovan
