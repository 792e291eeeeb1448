/*
 * Collects run statistics from several threads. Plain counters and queue maxima are atomics, while
 * timings and chunk hashes share one mutex. The methods keep work under that mutex short: hashes
 * are computed before it is taken, and report text is made after it is released.
 */
#include "streaming/ChunkStreaming.h"

#include "world/Chunk.h"

namespace Kestrovan {

void StreamingStats::NoteQueueLength(ChunkQueueKind kind, std::int64_t length) {
    auto& longest = longestQueue[static_cast<std::size_t>(kind)];
    std::int64_t current = longest.load();
    // A failed exchange reloads current, so the test runs against the newest value. With 5 stored
    // and length 8, another thread storing 9 first makes current 9 and ends the loop, leaving the
    // larger value in place.
    while (current < length && !longest.compare_exchange_weak(current, length)) {
    }
}

std::int64_t StreamingStats::LongestQueue(ChunkQueueKind kind) const {
    return longestQueue[static_cast<std::size_t>(kind)].load();
}

void StreamingStats::AddTiming(Step step, double milliseconds) {
    std::lock_guard guard(lock);
    timings[static_cast<std::size_t>(step)].Add(milliseconds);
}

double StreamingStats::TotalMilliseconds(Step step) const {
    std::lock_guard guard(lock);
    return timings[static_cast<std::size_t>(step)].Sum();
}

void StreamingStats::Percentiles(Step step, double& median, double& p99, std::size_t& samples) const {
    TimingSummary summary;
    {
        std::lock_guard guard(lock);
        summary = timings[static_cast<std::size_t>(step)].Summary();
    }
    median = summary.medianMs;
    p99 = summary.p99Ms;
    samples = summary.samples;
}

void StreamingStats::RecordChunkHash(const Chunk& chunk) {
    const BlockPosition& r = chunk.regionIndex;
    const BlockPosition& c = chunk.chunkIndex;
    const ChunkAddress address{r.x(), r.y(), r.z(), c.x(), c.y(), c.z()};
    // Hashed before locking, so the walk over the blocks does not hold up threads adding timings.
    const std::uint64_t hash = HashBlocks(chunk);
    std::lock_guard guard(lock);
    chunkHashes.insert_or_assign(address, hash);
}

std::vector<std::pair<std::string, std::uint64_t>> StreamingStats::ChunkHashes() const {
    std::vector<std::pair<ChunkAddress, std::uint64_t>> entries;
    {
        std::lock_guard guard(lock);
        entries.assign(chunkHashes.begin(), chunkHashes.end());
    }
    // Names are only needed for the report, so they are made here, outside the lock.
    std::vector<std::pair<std::string, std::uint64_t>> named;
    named.reserve(entries.size());
    for (const auto& [a, hash] : entries) {
        const BlockPosition region(a[0], a[1], a[2]);
        const BlockPosition index(a[3], a[4], a[5]);
        named.emplace_back(region.ToString() + "/" + index.ToString(), hash);
    }
    return named;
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
    // The lock covers only timings and hashes; the atomics above are zeroed one at a time, so a
    // concurrent reader can see some already reset and others not.
    std::lock_guard guard(lock);
    for (auto& samples : timings) samples.Clear();
    chunkHashes.clear();
}

// One round per block rather than per byte, with unsigned wrap-around. The order of blocks counts:
// swapping two different types changes the sequence hashed. A chunk without blocks returns the
// start value.
std::uint64_t StreamingStats::HashBlocks(const Chunk& chunk) {
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < chunk.blocks.size(); ++i) {
        hash ^= static_cast<std::uint64_t>(chunk.blocks[i]);
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace Kestrovan
