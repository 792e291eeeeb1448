#pragma once
// Value types of the streaming world: spawn requests from the expansion walk, light-object
// marking requests, and the counters and timings the run report shows.
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "base/BlockPosition.h"
#include "base/TimingSamples.h"

namespace Kestrovan {

class Chunk;

// A chunk the expansion walk wants made. Two requests are the same when both positions match.
struct ChunkSpawnRequest {
    BlockPosition region;
    BlockPosition chunkIndex;
    std::int32_t priority = 0;
};

struct LightObjectRequest {
    Chunk* chunk = nullptr;
    BlockPosition position;  // local to chunk
    float radius = 0.0f;
};

// The queue kinds, in pipeline order.
enum class ChunkQueueKind { Terrain = 0, Light = 1, Mesh = 2, Build = 3 };

// The queue's name in reports and logs: "terrain", "light", "mesh", "build".
constexpr const char* QueueName(ChunkQueueKind kind) {
    switch (kind) {
        case ChunkQueueKind::Terrain:
            return "terrain";
        case ChunkQueueKind::Light:
            return "light";
        case ChunkQueueKind::Mesh:
            return "mesh";
        case ChunkQueueKind::Build:
            return "build";
    }
    return "unknown";
}
inline constexpr std::size_t ChunkQueueKindCount = 4;

// What the chunk streaming did in one run. Counters are atomics bumped by whichever thread did
// the work; timing samples and chunk hashes sit behind one lock, taken once per sample. Their
// memory stays flat over a long session: timings keep a fixed number of samples, hashes one
// entry per chunk address.
class StreamingStats {
public:
    enum class Step { Terrain = 0, Caves = 1, Light = 2, MainFrame = 3, Mesh = 4 };
    static constexpr std::size_t StepCount = 5;

    std::atomic<std::int64_t> placed{0};
    std::atomic<std::int64_t> generated{0};
    std::atomic<std::int64_t> loadedFromSave{0};
    std::atomic<std::int64_t> lit{0};
    std::atomic<std::int64_t> meshed{0};
    std::atomic<std::int64_t> built{0};
    std::atomic<std::int64_t> released{0};
    // Columns given a snow cap, by generation and by placing caps over the loaded world.
    std::atomic<std::int64_t> snowCapColumns{0};

    // Longest queue seen, per kind (summed over levels).
    void NoteQueueLength(ChunkQueueKind kind, std::int64_t length);
    std::int64_t LongestQueue(ChunkQueueKind kind) const;

    void AddTiming(Step step, double milliseconds);
    // Sum of every sample of the step, also of those beyond the kept ones.
    double TotalMilliseconds(Step step) const;
    // Median and 99th percentile in ms; zeros without samples.
    void Percentiles(Step step, double& median, double& p99, std::size_t& samples) const;

    // 64-bit hash of the chunk's block types, remembered under its address; a chunk hashed
    // again replaces its earlier hash.
    void RecordChunkHash(const Chunk& chunk);
    // ("region/chunk" address text, latest hash) per chunk, ordered by region, then chunk index.
    std::vector<std::pair<std::string, std::uint64_t>> ChunkHashes() const;

    void Clear();

    // Hash of a chunk's block types (FNV-1a over the type numbers), for tests and the report.
    static std::uint64_t HashBlocks(const Chunk& chunk);

private:
    // Region x, y, z then chunk index x, y, z: no heap text per entry, and it orders the report.
    using ChunkAddress = std::array<std::int32_t, 6>;

    std::array<std::atomic<std::int64_t>, ChunkQueueKindCount> longestQueue{};
    mutable std::mutex lock;
    std::array<TimingSamples, StepCount> timings;       // guarded by lock
    std::map<ChunkAddress, std::uint64_t> chunkHashes;  // guarded by lock
};

}  // namespace Kestrovan
