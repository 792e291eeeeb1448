// The streaming run's statistics: timings past the kept samples and the chunk hash list.
#include "streaming/ChunkStreaming.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "blocks/BlockType.h"
#include "world/Chunk.h"

namespace {

using Kestrovan::BlockPosition;
using Kestrovan::BlockType;
using Kestrovan::Chunk;
using Kestrovan::StreamingStats;
using Step = StreamingStats::Step;
using Hashes = std::vector<std::pair<std::string, std::uint64_t>>;

// Feeds StreamingStats by hand, with no world and no worker threads, and reads the results back.
// Address gives a bare chunk the region and chunk index that name its entry in the hash list; the
// timing test needs no chunk at all. Clear comes last in both tests and must leave nothing behind.
void Address(Chunk& chunk, const BlockPosition& region, const BlockPosition& index) {
    chunk.Initialise();
    chunk.regionIndex = region;
    chunk.chunkIndex = index;
}

TEST(StreamingStats, AChunkHashedAgainKeepsOneEntryWithItsLatestHash) {
    StreamingStats stats;
    Chunk regenerated;
    Chunk sameIndexOtherRegion;
    Chunk sameRegionOtherIndex;
    // Each of the other two chunks shares one half of the first one's key, so a lookup by region
    // alone or by index alone would overwrite a wrong entry.
    Address(regenerated, {1, 0, -2}, {3, 0, 5});
    Address(sameIndexOtherRegion, {0, 0, 0}, {3, 0, 5});
    Address(sameRegionOtherIndex, {1, 0, -2}, {4, 0, 5});

    stats.RecordChunkHash(regenerated);
    const std::uint64_t before = StreamingStats::HashBlocks(regenerated);
    stats.RecordChunkHash(sameRegionOtherIndex);
    stats.RecordChunkHash(sameIndexOtherRegion);
    // One changed block gives the same key a second hash. If both hashes were equal, a list that
    // kept the old one would still pass, hence the ASSERT_NE below.
    regenerated.blocks.Set(0, BlockType::Stone);
    stats.RecordChunkHash(regenerated);
    const std::uint64_t after = StreamingStats::HashBlocks(regenerated);
    ASSERT_NE(before, after);

    // Ordered by region, then chunk index, whatever order they were hashed in.
    const Hashes expected = {{"0,0,0/3,0,5", StreamingStats::HashBlocks(sameIndexOtherRegion)},
                             {"1,0,-2/3,0,5", after},
                             {"1,0,-2/4,0,5", StreamingStats::HashBlocks(sameRegionOtherIndex)}};
    // Four recordings leave three entries; comparing the whole list also catches a leftover
    // duplicate.
    EXPECT_EQ(stats.ChunkHashes(), expected);

    stats.Clear();
    EXPECT_TRUE(stats.ChunkHashes().empty());
}

TEST(StreamingStats, TimingsReportTheTrueCountAndSumPastTheKeptSamples) {
    StreamingStats stats;
    constexpr std::size_t n = 10000;  // more than are kept
    // 5000 samples of 0.5 and 5000 of 1.5 sum to 2500 + 7500 = 10000. Both values are exact in
    // binary, so the total can be compared without a tolerance.
    for (std::size_t i = 0; i < n; ++i) stats.AddTiming(Step::Light, i % 2 == 0 ? 0.5 : 1.5);
    double median = -1.0;
    double p99 = -1.0;
    std::size_t samples = 0;
    stats.Percentiles(Step::Light, median, p99, samples);
    EXPECT_EQ(samples, n);
    // The median goes unchecked here: with both values in equal numbers it lies on the border
    // between them, and the rounding rule decides which one comes out.
    EXPECT_EQ(p99, 1.5);
    EXPECT_EQ(stats.TotalMilliseconds(Step::Light), 10000.0);

    // Other steps stay apart.
    stats.Percentiles(Step::Mesh, median, p99, samples);
    // The variables still hold the Light results, so a zero here shows that a step without samples
    // writes its outputs.
    EXPECT_EQ(samples, 0U);
    EXPECT_EQ(median, 0.0);
    EXPECT_EQ(stats.TotalMilliseconds(Step::Mesh), 0.0);

    stats.Clear();
    stats.Percentiles(Step::Light, median, p99, samples);
    EXPECT_EQ(samples, 0U);
    EXPECT_EQ(stats.TotalMilliseconds(Step::Light), 0.0);
}

}  // namespace
