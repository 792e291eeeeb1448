/*
 * Checks how block coordinates, array indices, world points and chunk addresses turn into one
 * another. Building a ChunkWorld sets the shared chunk sizes that the static conversions read, so
 * a world has to exist before a conversion is tested. The placement tests move chunk objects
 * between addresses with Remove, Place and MoveTo, then ask the manager's GetChunk what the
 * registry holds. Lookups report through a notFound flag, which the tests preset to the opposite
 * value so that the call has to write it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Debug.h"
#include "fixtures/ChunkWorld.h"

namespace {

using Kestrovan::BlockPosition;
using Kestrovan::Chunk;
using Kestrovan::ChunkManager;
using Kestrovan::FaceDirection;
using KestrovanTest::ChunkWorld;
using KestrovanTest::ChunkWorldOptions;

// The index runs along x first, then z, then y: x + width * (z + width * y). For (4, 18, 3) at
// width 16 that is 4 + 16 * (3 + 288) = 4660.
struct IndexCase {
    std::int32_t width;
    std::int32_t height;
    BlockPosition local;
    std::int32_t index;
};

TEST(ChunkIndexing, ForwardAndInverseAgreeForSeveralSizes) {
    const std::vector<IndexCase> cases = {
        {16, 128, {0, 0, 0}, 0},
        {16, 128, {15, 0, 0}, 15},
        {16, 128, {0, 0, 1}, 16},
        {16, 128, {0, 1, 0}, 256},
        {16, 128, {15, 127, 15}, 32767},
        {16, 128, {4, 18, 3}, 4660},
        {8, 32, {7, 0, 0}, 7},
        {8, 32, {0, 0, 1}, 8},
        {8, 32, {0, 1, 0}, 64},
        {8, 32, {7, 31, 7}, 2047},
        {8, 32, {3, 5, 2}, 3 + 2 * 8 + 5 * 64},
    };
    for (const auto& c : cases) {
        // The conversions below take no width, so this world must be built first to put the case's
        // sizes in force.
        ChunkWorld world(ChunkWorldOptions{.chunkWidth = c.width, .chunkHeight = c.height, .meshCount = 4});
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << c.local.ToString());
        EXPECT_EQ(Chunk::ConvertBlockIndex(c.local), c.index);
        EXPECT_EQ(Chunk::ConvertBlockIndex(c.local.x(), c.local.y(), c.local.z()), c.index);
        EXPECT_EQ(Chunk::ConvertBlockIndex(c.index), c.local);
        // Every per-block array spans exactly the layout.
        EXPECT_EQ(world.At(0, 0).blocks.size(), static_cast<std::size_t>(c.width * c.width * c.height));
        EXPECT_EQ(world.At(0, 0).lightValues.size(), world.At(0, 0).blocks.size());
        EXPECT_EQ(world.At(0, 0).offsetsAndScale.size(), world.At(0, 0).blocks.size());
    }
    // This overload takes the width as its last argument and ignores the shared one: 1 + 5 * 13 =
    // 66, whatever width the loop used last.
    EXPECT_EQ(Chunk::ConvertBlockIndex(1, 2, 3, 5), 1 + 5 * (3 + 2 * 5));
}

TEST(ChunkIndexing, SizesAreDerivedAndBadSizesRefused) {
    ChunkWorld world;
    EXPECT_EQ(ChunkManager::squaredWidth, 256);
    EXPECT_EQ(ChunkManager::meshHeight, 16);
    EXPECT_EQ(ChunkManager::HalfChunkWidth, 8);
    EXPECT_EQ(ChunkManager::ChunkWidthMinus1, 15);
    EXPECT_EQ(ChunkManager::ChunkHeightMinus1, 127);

    engine::LogCapture capture;
    EXPECT_FALSE(ChunkManager::SetSizes(0, 128, 8));
    EXPECT_FALSE(ChunkManager::SetSizes(16, 100, 8));  // not a multiple of the mesh count
    // One error for each refused call: a width of zero, and a height of 100 that leaves 4 over
    // when split into 8 meshes.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "Invalid chunk sizes"), 2u);
    // A refused call must leave the previous sizes in force, not store some of its arguments.
    EXPECT_EQ(ChunkManager::chunkWidth, 16);
    EXPECT_EQ(ChunkManager::chunkHeight, 128);
}

TEST(ChunkIndexing, WorldPointsMapToTheBlockTheyRoundTo) {
    ChunkWorld world(ChunkWorldOptions{.centre = {2, 0, -3}});
    const Chunk& chunk = world.At(0, 0);
    const glm::vec3 origin = chunk.Origin();
    // The origin is the chunk address times the width: 2 * 16 = 32 and -3 * 16 = -48.
    EXPECT_EQ(origin, glm::vec3(32.0f, 0.0f, -48.0f));

    struct Case {
        glm::vec3 local;
        BlockPosition block;
    };
    // Results are not wrapped into the chunk: 15.6 rounds to 16, one past the last block, and the
    // caller has to deal with the neighbour.
    const std::vector<Case> cases = {
        {{2.5f, 3.49f, -0.5f}, {3, 3, -1}},  // halves away from zero: lies in the Back neighbour
        {{-0.49f, 0.0f, 0.0f}, {0, 0, 0}},
        {{15.6f, 0.0f, 0.0f}, {16, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(chunk.PositionToBlockIndex(origin + c.local), c.block);

    // A hit on the top face of (4, 7, 4) selects that block, not the one above.
    EXPECT_EQ(chunk.PositionToBlockIndex(origin + glm::vec3(4.0f, 7.5f, 4.0f), glm::vec3(0.0f, 1.0f, 0.0f)),
              BlockPosition(4, 7, 4));
    // The way back gives the centre of the block, since block n covers the points from about n -
    // 0.5 to n + 0.5.
    EXPECT_EQ(chunk.BlockIndexToPosition(BlockPosition(1, 2, 3)), origin + glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(chunk.BlockIndexToPosition(1, 2, 3), origin + glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST(ChunkIndexing, MaxBlockHeightOnlyRisesAndIsCapped) {
    ChunkWorld world;
    Chunk& chunk = world.At(0, 0);
    // 300 lies above the top layer, so the stored height stops at 128 - 1 = 127; the lower 5 that
    // follows must not pull it down.
    chunk.MaxBlockHeight(300);
    EXPECT_EQ(chunk.maxBlockHeight.load(), 127);
    chunk.MaxBlockHeight(5);
    EXPECT_EQ(chunk.maxBlockHeight.load(), 127);
}

TEST(ChunkIndexing, MirrorSwapsOnlyLeftAndRight) {
    EXPECT_EQ(Chunk::MirrorDirectionX(FaceDirection::Left), FaceDirection::Right);
    EXPECT_EQ(Chunk::MirrorDirectionX(FaceDirection::Right), FaceDirection::Left);
    EXPECT_EQ(Chunk::MirrorDirectionX(FaceDirection::Front), FaceDirection::Front);
    // A facing of -1 is a legal stored value without a name and has to pass through unchanged.
    EXPECT_EQ(Chunk::MirrorDirectionX(static_cast<FaceDirection>(-1)), static_cast<FaceDirection>(-1));
}

TEST(ChunkPlacement, AddressOriginAndClearedState) {
    ChunkWorld world(ChunkWorldOptions{.regionSize = 32});
    Chunk& chunk = world.At(1, 1);
    // Entry 5 and the built flag are filled in beforehand to show which state Place resets and
    // which it keeps.
    chunk.blockDirections.Set(5, FaceDirection::Back);
    chunk.blocks.Set(5, Kestrovan::BlockType::Stone);
    chunk.beenBuilt = true;
    world.Remove(1, 1);

    ASSERT_TRUE(chunk.Place(BlockPosition(1, 0, -1), BlockPosition(3, 0, 5), 2));
    // With 16 blocks to a chunk and 32 chunks to a region, index 3 starts at block 3 * 16 = 48 of
    // its region. The world origin adds the region: (1 * 32 + 3) * 16 = 560 on x and (-1 * 32 + 5)
    // * 16 = -432 on z.
    EXPECT_EQ(chunk.xIndexWithinRegion, 48);
    EXPECT_EQ(chunk.zIndexWithinRegion, 80);
    EXPECT_EQ(chunk.indexX, 560);
    EXPECT_EQ(chunk.indexY, 0);
    EXPECT_EQ(chunk.indexZ, -432);
    EXPECT_EQ(chunk.spawnPriority, 2);
    EXPECT_EQ(chunk.ToString(), "3,0,5");
    EXPECT_TRUE(chunk.terrainNeedsGenerated.load());
    EXPECT_EQ(chunk.GetBlockTypeSimple(5), Kestrovan::BlockType::Uncalculated);
    // Facings and the built flag belong to the object, not the place.
    EXPECT_EQ(chunk.blockDirections[5], FaceDirection::Back);
    EXPECT_TRUE(chunk.beenBuilt);

    bool notFound = true;
    EXPECT_EQ(world.manager().GetChunk(BlockPosition(1, 0, -1), BlockPosition(3, 0, 5), notFound), &chunk);
    EXPECT_FALSE(notFound);
}

TEST(ChunkPlacement, ASecondChunkAtAnOccupiedAddressIsRefused) {
    ChunkWorld world;
    Chunk intruder;
    intruder.Initialise();
    engine::LogCapture capture;
    // The address is taken by the world's own chunk, so Place must fail and the lookup below must
    // still return the first owner.
    EXPECT_FALSE(intruder.Place(world.At(0, 0).regionIndex, world.At(0, 0).chunkIndex, 0));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "already registered"));
    bool notFound = true;
    EXPECT_EQ(world.manager().GetChunk(world.At(0, 0).regionIndex, world.At(0, 0).chunkIndex, notFound),
              &world.At(0, 0));
}

TEST(ChunkPlacement, PlacingAgainLeavesNoEntryAtTheOldAddress) {
    ChunkWorld world;
    // The old address is copied before the move, because MoveTo rewrites these fields in the chunk
    // itself.
    const BlockPosition oldRegion = world.At(1, 0).regionIndex;
    const BlockPosition oldIndex = world.At(1, 0).chunkIndex;
    world.MoveTo(1, 0, 0, BlockPosition(7, 0, 7));
    bool notFound = false;
    EXPECT_EQ(world.manager().GetChunk(oldRegion, oldIndex, notFound), nullptr);
    EXPECT_TRUE(notFound);
    EXPECT_EQ(world.manager().RegisteredChunkCount(), 9u);
}

}  // namespace

namespace {

TEST(ChunkPlacement, FarRegionsWrapTheOriginInsteadOfOverflowing) {
    ChunkWorld world;
    Kestrovan::Chunk& chunk = world.At(0, 0);
    world.Remove(0, 0);
    ASSERT_TRUE(chunk.Place(BlockPosition(INT32_MAX, 0, INT32_MIN), BlockPosition(23, INT32_MAX, 0), 0));
    // The expected values are worked out in unsigned arithmetic, which wraps modulo 2^32, while
    // signed overflow would be undefined.
    const auto regionBlocks = static_cast<std::uint32_t>(24 * 16);
    // INT32_MAX * 384 wraps to -384, and adding 23 * 16 = 368 gives -16. On y the same wrap gives
    // -128.
    EXPECT_EQ(chunk.indexX,
              static_cast<std::int32_t>(static_cast<std::uint32_t>(INT32_MAX) * regionBlocks + 23u * 16u));
    EXPECT_EQ(chunk.indexY, static_cast<std::int32_t>(static_cast<std::uint32_t>(INT32_MAX) * 128u));
}

}  // namespace
