/*
 * Checks the records kept for chunks that are not there: blocks, water, facings, offsets and
 * lights that something tried to write into them. A Register call carries out-of-range coordinates
 * into the neighbouring chunk and files the record under that chunk's canonical address. The
 * matching Take call returns the list and removes it, so a record is delivered once. Each kind has
 * its own rule for a second record on the same block, and the replay test follows records from
 * parking to landing in the returned chunk.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fixtures/ChunkWorld.h"

namespace {

using Kestrovan::BlockPosition;
using Kestrovan::BlockType;
using Kestrovan::Chunk;
using Kestrovan::ChunkManager;
using Kestrovan::FaceDirection;
using KestrovanTest::ChunkWorld;
using KestrovanTest::ChunkWorldOptions;

TEST(StrayBlocks, CoordinatesAreCarriedIntoTheirCanonicalChunk) {
    struct Case {
        std::int32_t width;
        std::int32_t height;
        BlockPosition local;
        BlockPosition region;
        BlockPosition index;
        BlockPosition filed;
    };
    // x = -17 is chunk -2 with 15 left over, and chunk -2 of region 0 is index 22 of region -1. z
    // = 400 is chunk 25 with 0 left over, so region 1, index 1. On y the carry goes into the chunk
    // index and the region stays 0: -1 gives index -1 and block 127.
    const std::vector<Case> cases = {
        {16, 128, {-1, 5, 3}, {-1, 0, 0}, {23, 0, 0}, {15, 5, 3}},
        {16, 128, {-16, 5, 3}, {-1, 0, 0}, {23, 0, 0}, {0, 5, 3}},
        {16, 128, {-17, 5, 3}, {-1, 0, 0}, {22, 0, 0}, {15, 5, 3}},
        {16, 128, {40, 5, 3}, {0, 0, 0}, {2, 0, 0}, {8, 5, 3}},
        {16, 128, {0, 130, 0}, {0, 0, 0}, {0, 1, 0}, {0, 2, 0}},
        {16, 128, {3, -1, 400}, {0, 0, 1}, {0, -1, 1}, {3, 127, 0}},
        {8, 32, {-1, 33, -9}, {-1, 0, -1}, {23, 1, 22}, {7, 1, 7}},
    };
    for (const auto& c : cases) {
        ChunkWorld world(ChunkWorldOptions{.chunkWidth = c.width, .chunkHeight = c.height, .meshCount = 4});
        ChunkManager& manager = world.manager();
        manager.RegisterStrayBlock(BlockPosition(0, 0, 0), BlockPosition(0, 0, 0), c.local.x(), c.local.y(),
                                   c.local.z(), BlockType::Stone, false);
        // Looked up under the expected address, so a record filed elsewhere shows up as an empty
        // list.
        const auto records = manager.TakeStrayBlocks(c.region, c.index);
        ASSERT_EQ(records.size(), 1u) << c.local.ToString();
        EXPECT_EQ(BlockPosition(records[0].x, records[0].y, records[0].z), c.filed) << c.local.ToString();
        EXPECT_TRUE(manager.TakeStrayBlocks(c.region, c.index).empty()) << "taking removes the list";
    }
}

TEST(StrayBlocks, OverwriteReplacesTheFirstRecordOfTheBlockOnly) {
    ChunkWorld world;
    ChunkManager& manager = world.manager();
    const BlockPosition region(0, 0, 0);
    const BlockPosition index(4, 0, 4);
    manager.RegisterStrayBlock(region, index, 1, 2, 3, BlockType::Dirt, false);
    // Without the overwrite flag a second record for the same block is appended, so Dirt and Sand
    // both stay in the list.
    manager.RegisterStrayBlock(region, index, 1, 2, 3, BlockType::Sand, false);
    manager.RegisterStrayBlock(region, index, 5, 5, 5, BlockType::Gravel, false);
    // Stone takes over the slot of Dirt, the first match, and leaves Sand behind it untouched. The
    // order of the list is kept, which the index checks below rely on.
    manager.RegisterStrayBlock(region, index, 1, 2, 3, BlockType::Stone, true);
    manager.RegisterStrayBlock(region, index, 9, 9, 9, BlockType::Ice, true);  // nothing to replace
    const auto records = manager.TakeStrayBlocks(region, index);
    // Five calls leave four records, because Stone replaced one and Ice, finding no match, was
    // appended.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].type, BlockType::Stone);
    EXPECT_TRUE(records[0].overwrite);
    EXPECT_EQ(records[1].type, BlockType::Sand);
    EXPECT_EQ(records[2].type, BlockType::Gravel);
    EXPECT_EQ(records[3].type, BlockType::Ice);
}

TEST(StrayRecords, WaterKeepsTheHighestLevelPerBlock) {
    ChunkWorld world;
    ChunkManager& manager = world.manager();
    // World chunk (-1, 0, 0): region (-1, 0, 0), index (23, 0, 0).
    manager.RegisterStrayWater(BlockPosition(-1, 0, 0), 2, 3, 4, 0.5, 77);
    // A higher level replaces the existing record together with its source. The lower 0.3 that
    // follows is not dropped but kept as a second record, so this block ends with two.
    manager.RegisterStrayWater(BlockPosition(-1, 0, 0), 2, 3, 4, 0.8, 78);
    manager.RegisterStrayWater(BlockPosition(-1, 0, 0), 2, 3, 4, 0.3, 79);
    // Carried one chunk to the right, back into region (0, 0, 0).
    manager.RegisterStrayWater(BlockPosition(-1, 0, 0), 17, 3, 4, 0.4, 80);
    const auto water = manager.TakeStrayWater(BlockPosition(-1, 0, 0), BlockPosition(23, 0, 0));
    ASSERT_EQ(water.size(), 2u);
    EXPECT_DOUBLE_EQ(water[0].height, 0.8);
    EXPECT_EQ(water[0].source, 78);
    EXPECT_DOUBLE_EQ(water[1].height, 0.3);
    // x = 17 is one chunk further with 1 left over; from world chunk -1 that leads to chunk 0,
    // block 1.
    const auto carried = manager.TakeStrayWater(BlockPosition(0, 0, 0), BlockPosition(0, 0, 0));
    ASSERT_EQ(carried.size(), 1u);
    EXPECT_EQ(carried[0].x, 1);
}

TEST(StrayRecords, DirectionsOffsetsAndLightsKeepOneRecordPerBlock) {
    ChunkWorld world;
    ChunkManager& manager = world.manager();
    const BlockPosition region(0, 0, 0);
    // Directions and offsets canonicalise their address: (-1, 0, 0) of region 0 is region -1.
    manager.RegisterStrayDirectionData(region, BlockPosition(-1, 0, 0), 1, 1, 1, FaceDirection::Left);
    // For facings the later record wins, and -1 has to survive as it is.
    manager.RegisterStrayDirectionData(region, BlockPosition(-1, 0, 0), 1, 1, 1,
                                       static_cast<FaceDirection>(-1));
    manager.RegisterStrayOffsetAndScale(region, BlockPosition(-1, 0, 0), 2, 2, 2, glm::vec3(0.1f), 0.5f);
    // Offset and scale are replaced together by the later call.
    manager.RegisterStrayOffsetAndScale(region, BlockPosition(-1, 0, 0), 2, 2, 2, glm::vec3(0.2f), 0.7f);
    manager.RegisterStrayLight(region, BlockPosition(3, 0, 3), 4, 4, 4);
    // A light mark carries no value, so a repeat adds nothing.
    manager.RegisterStrayLight(region, BlockPosition(3, 0, 3), 4, 4, 4);

    const auto directions = manager.TakeStrayDirections(BlockPosition(-1, 0, 0), BlockPosition(23, 0, 0));
    ASSERT_EQ(directions.size(), 1u);
    EXPECT_EQ(static_cast<std::int32_t>(directions[0].direction), -1);
    const auto offsets = manager.TakeStrayOffsetsAndScales(BlockPosition(-1, 0, 0), BlockPosition(23, 0, 0));
    ASSERT_EQ(offsets.size(), 1u);
    EXPECT_FLOAT_EQ(offsets[0].scale, 0.7f);
    EXPECT_EQ(manager.TakeStrayLights(region, BlockPosition(3, 0, 3)).size(), 1u);
}

// The whole path: writes into a chunk that is away are parked and land when it comes back.
TEST(StrayRecords, ParkedForAnAbsentChunkAndReplayedIntoIt) {
    ChunkWorld world;
    Chunk& centre = world.At(0, 0);
    Chunk& left = world.At(-1, 0);
    world.Remove(-1, 0);

    ChunkManager& manager = world.manager();
    // The coordinates are relative to the centre chunk: x = -1 and -2 become 15 and 14 of the
    // chunk on its left.
    manager.RegisterStrayBlock(centre.regionIndex, centre.chunkIndex, -1, 10, 2, BlockType::OakWood, false);
    manager.RegisterStrayBlock(centre.regionIndex, centre.chunkIndex, -2, 10, 2, BlockType::OakLeaves, false);
    // An ordinary write across the border, not a Register call; with the neighbour away it must
    // park the facing by itself.
    centre.SetBlockDirection(-1, 10, 2, FaceDirection::Right);
    manager.RegisterStrayOffsetAndScale(centre.regionIndex, BlockPosition(-1, 0, 0), 14, 10, 2,
                                        glm::vec3(0.25f, 0.0f, -0.25f), 0.8f);
    // Uses the address stored in the removed chunk, which Remove leaves readable.
    manager.RegisterStrayLight(left.regionIndex, left.chunkIndex, 15, 11, 2);
    // Parked blocks are not visible to readers: a block of an absent neighbour reads as
    // Uncalculated.
    EXPECT_EQ(centre.GetBlockType(-1, 10, 2), BlockType::Uncalculated);

    world.Restore(-1, 0);
    // Has to follow Restore, because placing a chunk clears its blocks and would wipe out records
    // replayed before it.
    world.ReplayStrayData(left);
    EXPECT_EQ(left.GetBlockTypeSimple(15, 10, 2), BlockType::OakWood);
    EXPECT_EQ(left.GetBlockTypeSimple(14, 10, 2), BlockType::OakLeaves);
    EXPECT_EQ(left.GetBlockDirectionSimple(15, 10, 2), FaceDirection::Right);
    const glm::vec4 offset =
        left.offsetsAndScale.Get(static_cast<std::size_t>(Chunk::ConvertBlockIndex(14, 10, 2)));
    // The offset fills the first three components and the scale the fourth.
    EXPECT_EQ(offset, glm::vec4(0.25f, 0.0f, -0.25f, 0.8f));
    EXPECT_TRUE(left.containsLight[static_cast<std::size_t>(Chunk::ConvertBlockIndex(15, 11, 2))]);
    // The same read that gave Uncalculated before now crosses into the returned chunk.
    EXPECT_EQ(centre.GetBlockType(-1, 10, 2), BlockType::OakWood);

    // Replayed once: nothing is left for the next generation of that chunk.
    EXPECT_TRUE(manager.TakeStrayBlocks(left.regionIndex, left.chunkIndex).empty());
}

}  // namespace

namespace {

// Addresses from damaged data or far travel wrap like the stored 32-bit values; the sanitizer
// build aborts on any signed overflow on the way.
TEST(StrayBlocks, ExtremeAddressesWrapInsteadOfOverflowing) {
    ChunkWorld world;
    ChunkManager& manager = world.manager();
    manager.RegisterStrayBlock(BlockPosition(0, 0, 0), BlockPosition(0, INT32_MAX, 0), 3, 128, 4,
                               BlockType::Stone, false);
    // Block y = 128 is one chunk up with 0 left over, and one step above INT32_MAX wraps to
    // INT32_MIN, so that is where the record is filed.
    const auto records = manager.TakeStrayBlocks(BlockPosition(0, 0, 0), BlockPosition(0, INT32_MIN, 0));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(BlockPosition(records[0].x, records[0].y, records[0].z), BlockPosition(3, 0, 4));
}

}  // namespace
