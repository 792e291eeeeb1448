/*
 * Tests how a chunk reads and writes blocks, facings and states, within its own arrays and across
 * its borders. Coordinates outside the chunk are followed into neighbours found through a cache of
 * pointers, which must be emptied when a chunk leaves its place. Type reads give Uncalculated
 * where a chunk is missing, while facing writes are kept by the ChunkManager until they are taken.
 * ChunkWorld builds the neighbourhood, and tests remove, move or place chunks to create gaps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Debug.h"
#include "fixtures/ChunkWorld.h"

namespace {

using Kestrovan::BlockPosition;
using Kestrovan::BlockType;
using Kestrovan::Chunk;
using Kestrovan::ChunkManager;
using Kestrovan::FaceDirection;
using KestrovanTest::ChunkWorld;
using KestrovanTest::ChunkWorldOptions;

struct Sizes {
    std::int32_t width;
    std::int32_t height;
};

// Runs the border tests at two chunk sizes, so a fixed 16 or 128 in the index arithmetic would
// show. The world is built before the test body, which then reads the sizes from ChunkManager.
class ChunkBorderAccess : public testing::TestWithParam<Sizes> {
protected:
    ChunkWorld world{ChunkWorldOptions{
        .chunkWidth = GetParam().width, .chunkHeight = GetParam().height, .meshCount = 4, .layers = 2}};
};

TEST_P(ChunkBorderAccess, ReadsFollowCoordinatesIntoEveryNeighbour) {
    const std::int32_t w = ChunkManager::chunkWidth;
    const std::int32_t h = ChunkManager::chunkHeight;
    // A different type behind each border tells a read from the wrong neighbour apart from a right
    // one. Local x w - 1 is what the centre sees as x -1.
    world.At(-1, 0).SetBlockSimple(BlockPosition(w - 1, 5, 3), BlockType::Stone, true);
    world.At(1, 0).SetBlockSimple(BlockPosition(0, 5, 3), BlockType::Sand, true);
    world.At(0, -1).SetBlockSimple(BlockPosition(3, 5, w - 1), BlockType::Dirt, true);
    world.At(0, 1).SetBlockSimple(BlockPosition(3, 5, 0), BlockType::Grass, true);
    world.At(0, 0, 1).SetBlockSimple(BlockPosition(3, 0, 3), BlockType::Ice, true);
    world.At(1, 1, 1).SetBlockSimple(BlockPosition(1, 2, 1), BlockType::Gravel, true);

    const Chunk& centre = world.At(0, 0);
    EXPECT_EQ(centre.GetBlockType(-1, 5, 3), BlockType::Stone);
    EXPECT_EQ(centre.GetBlockType(w, 5, 3), BlockType::Sand);
    EXPECT_EQ(centre.GetBlockType(3, 5, -1), BlockType::Dirt);
    EXPECT_EQ(centre.GetBlockType(3, 5, w), BlockType::Grass);
    // y h is the first cell above the centre and becomes y 0 in the upper layer.
    EXPECT_EQ(centre.GetBlockType(BlockPosition(3, h, 3)), BlockType::Ice);
    // Diagonal, two chunks up and over: followed one chunk per step.
    EXPECT_EQ(centre.GetBlockType(w + 1, h + 2, w + 1), BlockType::Gravel);
    // Nothing is loaded below the bottom layer.
    EXPECT_EQ(centre.GetBlockType(3, -1, 3), BlockType::Uncalculated);
    // Border reads by world position land in the neighbour too.
    EXPECT_EQ(centre.GetBlockTypeAtPosition(centre.Origin() + glm::vec3(-1.0f, 5.0f, 3.0f)),
              BlockType::Stone);
}

TEST_P(ChunkBorderAccess, TypeReadsNeedEveryChunkOnTheWayFacingsOnlyTheLast) {
    const std::int32_t w = ChunkManager::chunkWidth;
    const std::int32_t h = ChunkManager::chunkHeight;
    // The chunk above the Left neighbour holds the target; the Left neighbour itself goes away.
    world.At(-1, 0, 1).SetBlockSimple(BlockPosition(w - 1, 0, 0), BlockType::Stone, true);
    world.At(-1, 0, 1).SetBlockDirectionSimple(w - 1, 0, 0, FaceDirection::Back);
    const Chunk& centre = world.At(0, 0);
    // The way leads left first and then up, so it passes through the Left neighbour before it
    // reaches the target chunk.
    EXPECT_EQ(centre.GetBlockType(-1, h, 0), BlockType::Stone);

    world.Remove(-1, 0);
    EXPECT_EQ(centre.GetBlockType(-1, 5, 3), BlockType::Uncalculated);
    // The target chunk is still loaded, but the type read stops at the gap left of the centre.
    EXPECT_EQ(centre.GetBlockType(-1, h, 0), BlockType::Uncalculated);
    // The facing read looks up the chunk that holds the cell without needing those between, so it
    // still finds the stored value.
    EXPECT_EQ(centre.GetBlockDirection(-1, h, 0), FaceDirection::Back);
    // Here the chunk that holds the cell is itself missing, and Top is the fallback.
    EXPECT_EQ(centre.GetBlockDirection(-1, 0, 0), FaceDirection::Top);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ChunkBorderAccess, testing::Values(Sizes{16, 128}, Sizes{8, 32}),
                         [](const auto& info) {
                             // The names come out as 16x128 and 8x32.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST(ChunkBlockAccess, FacingWritesCrossBordersOrWaitAsStrayData) {
    ChunkWorld world;
    Chunk& centre = world.At(0, 0);
    centre.SetBlockDirection(16, 0, 0, FaceDirection::Front);
    EXPECT_EQ(world.At(1, 0).GetBlockDirectionSimple(0, 0, 0), FaceDirection::Front);
    // A hanging torch stores -1: the facing stays a signed value end to end.
    const auto hanging = static_cast<FaceDirection>(-1);
    // Crosses two borders at once: -1, 4, -1 is 15, 4, 15 in the diagonal chunk.
    centre.SetBlockDirection(-1, 4, -1, hanging);
    EXPECT_EQ(world.At(-1, -1).GetBlockDirectionSimple(15, 4, 15), hanging);
    EXPECT_EQ(centre.GetBlockDirection(-1, 4, -1), hanging);

    world.Remove(1, 0);
    centre.SetBlockDirection(16, 0, 0, FaceDirection::Back);
    // The removed chunk object still carries its region and chunk index, which serve as the
    // address of the waiting facing.
    const Chunk& right = world.At(1, 0);
    const auto strays = world.manager().TakeStrayDirections(right.regionIndex, right.chunkIndex);
    // Must be an ASSERT, because the lines below index the first entry.
    ASSERT_EQ(strays.size(), 1u);
    // Stray entries use coordinates local to the missing chunk, so the centre's x 16 is stored as
    // 0.
    EXPECT_EQ(strays[0].x, 0);
    EXPECT_EQ(strays[0].y, 0);
    EXPECT_EQ(strays[0].z, 0);
    EXPECT_EQ(strays[0].direction, FaceDirection::Back);
}

TEST(ChunkBlockAccess, SimpleWritesRespectOccupiedCells) {
    ChunkWorld world;
    Chunk& chunk = world.At(0, 0);
    struct Case {
        BlockType before;
        BlockType written;
        bool overwrite;
        BlockType after;
    };
    // Without overwrite, Air and Uncalculated count as free and Dirt as occupied, even when the
    // new block is Air. With overwrite the old block does not matter.
    const std::vector<Case> cases = {
        {BlockType::Air, BlockType::Stone, false, BlockType::Stone},
        {BlockType::Uncalculated, BlockType::Stone, false, BlockType::Stone},
        {BlockType::Dirt, BlockType::Stone, false, BlockType::Dirt},
        {BlockType::Dirt, BlockType::Air, false, BlockType::Dirt},
        {BlockType::Dirt, BlockType::Stone, true, BlockType::Stone},
        {BlockType::Air, BlockType::Stone, true, BlockType::Stone},
    };
    const BlockPosition at(2, 3, 4);
    for (const auto& c : cases) {
        // Forces the starting block, so the result of the previous case has no influence.
        chunk.SetBlockSimple(at, c.before, true);
        // Writes through the flat index and reads back by position, so the two ways of addressing
        // a cell must agree.
        chunk.SetBlockSimple(Chunk::ConvertBlockIndex(at), c.written, c.overwrite);
        EXPECT_EQ(chunk.GetBlockTypeSimple(at), c.after);
    }
    // States are signed: a negative one has to come back unchanged.
    chunk.SetBlockState(at, -34);
    EXPECT_EQ(chunk.GetBlockState(2, 3, 4), -34);
}

TEST(ChunkBlockAccess, DefinitionsFallBackToUncalculated) {
    ChunkWorld world;
    Chunk& chunk = world.At(0, 0);
    chunk.SetBlockSimple(BlockPosition(1, 1, 1), BlockType::Stone, true);
    EXPECT_EQ(chunk.GetBlock(1, 1, 1).type, BlockType::Stone);
    EXPECT_EQ(chunk.GetBlockSimple(1, 1, 1).type, BlockType::Stone);

    // Last is a named value without a definition of its own. It falls back quietly, whereas the
    // unnamed 200 further down must log an error.
    chunk.SetBlockSimple(BlockPosition(1, 1, 1), BlockType::Last, true);
    engine::LogCapture capture;
    EXPECT_EQ(chunk.GetBlock(1, 1, 1).type, BlockType::Uncalculated);
    // Has to be checked before 200 is read, since the same capture then holds that error.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);

    // A number from damaged data that names no type is logged and answered safely.
    chunk.SetBlockSimple(BlockPosition(1, 1, 1), static_cast<BlockType>(200), true);
    EXPECT_EQ(chunk.GetBlock(1, 1, 1).type, BlockType::Uncalculated);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "No block definition for block type 200"));
    EXPECT_EQ(chunk.GetBlock(BlockPosition(1, 1, 1)).type, BlockType::Uncalculated);
    // A point outside the chunk reads a neutral facing rather than past the arrays.
    EXPECT_EQ(chunk.GetBlockDirectionAtPosition(chunk.Origin() + glm::vec3(-3.0f, 0.0f, 0.0f)),
              FaceDirection::Top);
}

TEST(ChunkNeighbourCache, FaceNeighboursAreCachedAndMissingOnesLookedUpAgain) {
    ChunkWorld world;
    Chunk& centre = world.At(0, 0);
    const std::vector<std::pair<FaceDirection, Chunk*>> faces = {{FaceDirection::Right, &world.At(1, 0)},
                                                                 {FaceDirection::Left, &world.At(-1, 0)},
                                                                 {FaceDirection::Front, &world.At(0, 1)},
                                                                 {FaceDirection::Back, &world.At(0, -1)}};
    for (const auto& [face, expected] : faces) {
        bool notFound = true;
        EXPECT_EQ(centre.GetNeighbourChunk(face, notFound), expected);
        EXPECT_FALSE(notFound);
    }
    // The first index picks the layer, with 1 for the chunk's own. Within a layer, 5 is the
    // neighbour at x + 1 and 1 the one at z + 1.
    EXPECT_EQ(centre.neighbourChunks[1][5].load(), &world.At(1, 0));
    EXPECT_EQ(centre.neighbourChunks[1][1].load(), &world.At(0, 1));

    bool notFound = false;
    EXPECT_EQ(centre.GetNeighbourChunk(FaceDirection::Top, notFound), nullptr);
    EXPECT_TRUE(notFound);
    // Layer 0 is the one above and slot 4 its middle, directly over the chunk. The flag records
    // that the lookup found nothing.
    EXPECT_TRUE(centre.neighbourChunksNull[0][4].load());
    EXPECT_EQ(centre.GetNeighbourChunk(FaceDirection::Last, notFound), nullptr);
    EXPECT_TRUE(notFound);
    EXPECT_EQ(centre.GetNeighbourChunk(static_cast<FaceDirection>(-1), notFound), nullptr);
    EXPECT_TRUE(notFound);

    // A chunk that arrives later is found on the next call.
    world.At(1, 1).Place(centre.regionIndex, BlockPosition(0, 1, 0), 0);
    // The flag set by the failed lookup must not be taken as final, or a chunk loaded later would
    // stay invisible.
    EXPECT_EQ(centre.GetNeighbourChunk(FaceDirection::Top, notFound), &world.At(1, 1));
    EXPECT_FALSE(notFound);
}

// A neighbour that leaves the registry and is reused elsewhere must vanish from every cache
// that held it, including the diagonal slots the light fill uses.
TEST(ChunkNeighbourCache, RemovedNeighbourIsForgottenBeforeItIsReused) {
    ChunkWorld world;
    Chunk& centre = world.At(0, 0);
    Chunk& right = world.At(1, 0);
    Chunk& corner = world.At(1, 1);
    bool notFound = true;
    // Fills the centre's cache. Without it the checks after the removal would pass with nothing to
    // forget.
    ASSERT_EQ(centre.GetNeighbourChunk(FaceDirection::Right, notFound), &right);
    const auto diagonal = static_cast<std::size_t>(Chunk::NeighbourSlot(1, -1));
    // The pointer and its null flag form a pair and are set together. The slot is filled by hand
    // because GetNeighbourChunk takes a face and so does not reach diagonals.
    corner.neighbourChunks[1][diagonal].store(&right);
    corner.neighbourChunksNull[1][diagonal].store(false);
    // Gives the right chunk a cached neighbour of its own, so that finding its cache empty later
    // proves it was cleared.
    ASSERT_EQ(right.GetNeighbourChunk(FaceDirection::Left, notFound), &centre);

    world.Remove(1, 0);
    world.MoveTo(1, 0, 0, BlockPosition(9, 0, 9));
    // A marker in the reused chunk: a stale pointer in the centre would make x 16 read Stone
    // instead of Uncalculated.
    right.SetBlockSimple(BlockPosition(0, 0, 0), BlockType::Stone, true);

    EXPECT_EQ(centre.GetNeighbourChunk(FaceDirection::Right, notFound), nullptr);
    EXPECT_TRUE(notFound);
    EXPECT_EQ(centre.GetBlockType(16, 0, 0), BlockType::Uncalculated);
    // Both halves of the pair must change, the pointer to null and the flag to true.
    EXPECT_EQ(corner.neighbourChunks[1][diagonal].load(), nullptr);
    EXPECT_TRUE(corner.neighbourChunksNull[1][diagonal].load());
    // The reused chunk starts its new place with an empty cache.
    EXPECT_EQ(right.neighbourChunks[1][3].load(), nullptr);

    // Once a chunk takes the old place again, the neighbours find it.
    world.At(-1, 1).Place(centre.regionIndex,
                          BlockPosition::GetAdjacent(centre.chunkIndex, FaceDirection::Right), 0);
    // The place is filled by a different chunk object, so this answer cannot come from the old
    // pointer.
    EXPECT_EQ(centre.GetNeighbourChunk(FaceDirection::Right, notFound), &world.At(-1, 1));
}

}  // namespace
