#include "streaming/ChunkStreaming.h"

#include <algorithm>

#include "world/Chunk.h"

namespace Kestrovan {
namespace {

// Enough samples for stable percentiles over a long session without growing without bound.
constexpr std::size_t MaxTimingSamples = 200000;

double Percentile(std::vector<double> sorted, double fraction) {
    if (sorted.empty()) return 0.0;
    std::sort(sorted.begin(), sorted.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
}

}  // namespace

void StreamingStats::NoteQueueLength(ChunkQueueKind kind, std::int64_t length) {
    auto& longest = longestQueue[static_cast<std::size_t>(kind)];
    std::int64_t current = longest.load();
    while (current < length && !longest.compare_exchange_weak(current, length)) {
    }
}

std::int64_t StreamingStats::LongestQueue(ChunkQueueKind kind) const {
    return longestQueue[static_cast<std::size_t>(kind)].load();
}

void StreamingStats::AddTiming(Step step, double milliseconds) {
    std::lock_guard guard(lock);
    auto& samples = timings[static_cast<std::size_t>(step)];
    if (samples.size() < MaxTimingSamples) samples.push_back(milliseconds);
    totals[static_cast<std::size_t>(step)] += milliseconds;
}

double StreamingStats::TotalMilliseconds(Step step) const {
    std::lock_guard guard(lock);
    return totals[static_cast<std::size_t>(step)];
}

void StreamingStats::Percentiles(Step step, double& median, double& p99, std::size_t& samples) const {
    std::vector<double> copy;
    {
        std::lock_guard guard(lock);
        copy = timings[static_cast<std::size_t>(step)];
    }
    samples = copy.size();
    median = Percentile(copy, 0.5);
    p99 = Percentile(std::move(copy), 0.99);
}

void StreamingStats::RecordChunkHash(const Chunk& chunk) {
    std::string name = chunk.regionIndex.ToString() + "/" + chunk.chunkIndex.ToString();
    const std::uint64_t hash = HashBlocks(chunk);
    std::lock_guard guard(lock);
    chunkHashes.emplace_back(std::move(name), hash);
}

std::vector<std::pair<std::string, std::uint64_t>> StreamingStats::ChunkHashes() const {
    std::lock_guard guard(lock);
    return chunkHashes;
}

void StreamingStats::Clear() {
    placed = 0;
    generated = 0;
    loadedFromSave = 0;
    lit = 0;
    meshed = 0;
    built = 0;
    released = 0;
    snowCapColumns = 0;
    for (auto& longest : longestQueue) longest = 0;
    std::lock_guard guard(lock);
    for (auto& samples : timings) samples.clear();
    totals = {};
    chunkHashes.clear();
}

std::uint64_t StreamingStats::HashBlocks(const Chunk& chunk) {
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < chunk.blocks.size(); ++i) {
        hash ^= static_cast<std::uint64_t>(chunk.blocks[i]);
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace Kestrovan
