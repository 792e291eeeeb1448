/*
 * Checks how the chunk manager finds chunks from region addresses, world points and world blocks.
 * The world holds nine chunks around its centre, and lookups first bring an index into its
 * region's range before searching the registry. Points are rounded to blocks before they are
 * divided into chunks, and the two position lookups round halves differently. Further tests cover
 * removal, lookups from several threads while the registry changes, and the conditions for letting
 * the player spawn.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "fixtures/ChunkWorld.h"
#include "fixtures/ScopedInstance.h"
#include "saving/GameData.h"

namespace {

using Kestrovan::BlockPosition;
using Kestrovan::Chunk;
using Kestrovan::ChunkManager;
using KestrovanTest::ChunkWorld;
using KestrovanTest::ChunkWorldOptions;

TEST(ChunkLookup, CanonicalAddressesForNegativeAndOverflowingIndices) {
    ChunkWorld world;  // centre at world chunk (0, 0, 0), region size 24
    struct Case {
        BlockPosition worldChunk;
        BlockPosition region;
        BlockPosition index;
    };
    // Regions are 24 chunks wide, so index -1 of region 0 is index 23 of region -1. The y axis
    // plays no part in these carries.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {{-1, 0, 0}, {-1, 0, 0}, {23, 0, 0}},
        {{-1, 0, -1}, {-1, 0, -1}, {23, 0, 23}},
        {{1, 0, -1}, {0, 0, -1}, {1, 0, 23}},
    };
    for (const auto& c : cases) {
        const auto [region, index] = ChunkWorld::Address(c.worldChunk);
        EXPECT_EQ(region, c.region) << c.worldChunk.ToString();
        EXPECT_EQ(index, c.index) << c.worldChunk.ToString();
        bool notFound = true;
        // The raw index is passed with region 0 on purpose; the manager has to carry it into the
        // right region itself.
        Chunk* chunk = world.manager().GetChunk(BlockPosition(0, 0, 0), c.worldChunk, notFound);
        // An assert, since the lines below dereference the pointer.
        ASSERT_FALSE(notFound) << c.worldChunk.ToString();
        EXPECT_EQ(chunk->regionIndex, c.region);
        EXPECT_EQ(chunk->chunkIndex, c.index);
    }

    // A neighbour one step across a region border, asked for from the region it left.
    world.MoveTo(1, 1, 0, BlockPosition(-1, 0, 25));
    bool notFound = true;
    Chunk* moved = world.manager().GetChunk(BlockPosition(0, 0, 0), BlockPosition(-1, 0, 25), notFound);
    ASSERT_FALSE(notFound);
    // Index 25 is one whole region and one chunk, so z becomes region 1, index 1, while x = -1
    // becomes region -1, index 23.
    EXPECT_EQ(moved->regionIndex, BlockPosition(-1, 0, 1));
    EXPECT_EQ(moved->chunkIndex, BlockPosition(23, 0, 1));
    // The overload with separate coordinates, given the canonical address, must reach the same
    // object.
    EXPECT_EQ(world.manager().GetChunk(BlockPosition(-1, 0, 1), 23, 0, 1, notFound), moved);
}

TEST(ChunkLookup, WorldPositionsToChunks) {
    ChunkWorld world;
    ChunkManager& manager = world.manager();
    struct Case {
        glm::vec3 point;
        BlockPosition worldChunk;
    };
    // Halves away from zero.
    const std::vector<Case> atPosition = {
        {{-0.4f, 10.0f, 3.0f}, {0, 0, 0}},
        {{-0.5f, 10.0f, 3.0f}, {-1, 0, 0}},
        {{-16.4f, 10.0f, 0.0f}, {-1, 0, 0}},
        {{15.6f, 10.0f, 0.0f}, {1, 0, 0}},
    };
    // -0.5 rounds to block -1, which belongs to chunk -1. -16.4 rounds to -16, still the first
    // block of that chunk, and 15.6 rounds to 16, the first block of chunk 1.
    for (const auto& c : atPosition) {
        bool notFound = true;
        Chunk* chunk = manager.GetChunkAtPosition(c.point, notFound);
        ASSERT_FALSE(notFound);
        EXPECT_EQ(chunk, &world.At(c.worldChunk.x(), c.worldChunk.z()));
    }
    // Halves to even.
    const std::vector<Case> toChunk = {
        {{-15.5f, 0.0f, 0.0f}, {-1, 0, 0}}, {{-0.3f, 0.0f, 0.0f}, {0, 0, 0}},
        {{-0.5f, 0.0f, 0.0f}, {0, 0, 0}},   {{16.5f, 0.0f, 0.0f}, {1, 0, 0}},
        {{15.5f, 0.0f, 0.0f}, {1, 0, 0}},
    };
    // Here -0.5 rounds to 0 and stays in chunk 0, where the lookup above gives chunk -1. Swapping
    // one lookup for the other would therefore change the result at block borders.
    for (const auto& c : toChunk) {
        bool notFound = true;
        Chunk* chunk = manager.PositionToChunk(c.point, notFound);
        ASSERT_FALSE(notFound) << c.point.x;
        EXPECT_EQ(chunk, &world.At(c.worldChunk.x(), c.worldChunk.z())) << c.point.x;
    }
    bool notFound = false;
    // Below y = 0 lies chunk layer -1, which this world does not have. On x, 40 / 16 falls in
    // chunk 2, one beyond the nine chunks.
    EXPECT_EQ(manager.GetChunkAtPosition(glm::vec3(0.0f, -3.0f, 0.0f), notFound), nullptr);
    EXPECT_TRUE(notFound);
    EXPECT_EQ(manager.GetChunkAtPosition(glm::vec3(40.0f, 0.0f, 0.0f), notFound), nullptr);
    EXPECT_TRUE(notFound);
    // Far-off and non-finite points find nothing instead of misbehaving.
    EXPECT_EQ(manager.GetChunkAtPosition(glm::vec3(1e30f, 0.0f, -1e30f), notFound), nullptr);
    EXPECT_TRUE(notFound);
    // A NaN on x is expected to give the same chunk as x = 0 would.
    EXPECT_EQ(manager.PositionToChunk(glm::vec3(std::nanf(""), 0.0f, 0.0f), notFound), &world.At(0, 0));
}

TEST(ChunkLookup, WorldBlocksToChunkIndices) {
    struct Case {
        std::int32_t width;
        std::int32_t height;
        BlockPosition block;
        BlockPosition fromWorldIndex;  // floored on every axis
        BlockPosition chunkIndex;      // y truncated
    };
    // The conversions differ on y: at height 32, y = -1 floors to -1 but truncates to 0. On x both
    // floor, so -9 at width 8 gives -2, not -1.
    const std::vector<Case> cases = {
        {16, 128, {-16, 5, -1}, {-1, 0, -1}, {-1, 0, -1}},
        {16, 128, {15, 130, 0}, {0, 1, 0}, {0, 1, 0}},
        {16, 128, {-1, 0, -17}, {-1, 0, -2}, {-1, 0, -2}},
        {16, 128, {31, 127, 32}, {1, 0, 2}, {1, 0, 2}},
        {8, 32, {-9, 33, 8}, {-2, 1, 1}, {-2, 1, 1}},
        {8, 32, {-8, -1, 7}, {-1, -1, 0}, {-1, 0, 0}},
        {8,
         32,
         {INT32_MIN, 0, INT32_MAX},
         {INT32_MIN / 8, 0, INT32_MAX / 8},
         {INT32_MIN / 8, 0, INT32_MAX / 8}},
    };
    for (const auto& c : cases) {
        // The static conversions read the shared sizes, which this world sets for the case.
        ChunkWorld world(ChunkWorldOptions{.chunkWidth = c.width, .chunkHeight = c.height, .meshCount = 4});
        EXPECT_EQ(ChunkManager::WorldBlockToChunkIndex(c.block), c.fromWorldIndex) << c.block.ToString();
        EXPECT_EQ(ChunkManager::PositionToChunkIndex(c.block), c.chunkIndex) << c.block.ToString();
    }
    // A default world is built again because the loop left the sizes of its last case, 8 x 32,
    // behind.
    ChunkWorld world;
    bool notFound = true;
    EXPECT_EQ(world.manager().GetChunkFromWorldIndex(BlockPosition(-16, 5, -1), notFound), &world.At(-1, -1));
    EXPECT_FALSE(notFound);
}

TEST(ChunkLookup, ARemovedChunkIsNoLongerFound) {
    ChunkWorld world;
    const Chunk& chunk = world.At(-1, 0);
    world.Remove(-1, 0);
    bool notFound = false;
    // The removed object still carries its address, so the lookup asks for exactly the entry that
    // was dropped.
    EXPECT_EQ(world.manager().GetChunk(chunk.regionIndex, chunk.chunkIndex, notFound), nullptr);
    EXPECT_TRUE(notFound);
    EXPECT_EQ(world.manager().RegisteredChunkCount(), 8u);
    EXPECT_EQ(world.manager().RegisteredChunks().size(), 8u);
}

// Readers walk the registry while the main thread adds and removes chunks; the sanitizer runs
// catch a registry that is changed under a reader.
TEST(ChunkLookup, LookupsRunWhileChunksComeAndGo) {
    ChunkWorld world;
    std::atomic<bool> stop{false};
    std::atomic<std::int64_t> found{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t) {
        readers.emplace_back([&] {
            // The main thread leaves the centre chunk registered throughout, so the readers can
            // keep using this reference.
            const Chunk& centre = world.At(0, 0);
            while (!stop.load()) {
                for (std::int32_t x = -1; x <= 1; ++x) {
                    bool notFound = true;
                    // At x = 1 either answer is valid, depending on the moment; the other two
                    // chunks stay in place.
                    world.manager().GetChunk(BlockPosition(0, 0, 0), BlockPosition(x, 0, 0), notFound);
                    if (!notFound) ++found;
                }
                // Reads across the border into the chunk that comes and goes.
                (void)centre.GetBlockType(ChunkManager::chunkWidth, 0, 0);
            }
        });
    }
    // Each round ends with Restore, so all nine chunks are registered again when the readers have
    // finished.
    for (int i = 0; i < 300; ++i) {
        world.Remove(1, 0);
        world.Restore(1, 0);
    }
    // Must come before the joins, as the readers loop until they see it.
    stop = true;
    for (auto& reader : readers) reader.join();
    EXPECT_GT(found.load(), 0);
    EXPECT_EQ(world.manager().RegisteredChunkCount(), 9u);
}

TEST(ChunkLookup, SpawningWaitsForTheStartingChunkAndArea) {
    ChunkWorld world;
    Kestrovan::GameData gameData;
    // Makes this object the instance the manager sees. It is declared after gameData, so it is
    // destroyed first and never refers to a dead object.
    KestrovanTest::ScopedInstance<Kestrovan::GameData> gameDataInstance(&gameData);
    ChunkManager& manager = world.manager();
    // A starting area 3 chunks wide needs 3 * 3 = 9 spawned chunks, hence the checks with 9 and 8.
    manager.startingAreaSize = 3;
    gameData.playerStartingRegion = world.At(1, 0).regionIndex;
    gameData.playerStartingChunk = world.At(1, 0).chunkIndex;
    Chunk& start = world.At(1, 0);

    manager.chunksSpawned = 9;
    EXPECT_FALSE(manager.CanSpawnIntoWorld());  // terrain not generated yet
    start.terrainNeedsGenerated = false;
    EXPECT_FALSE(manager.CanSpawnIntoWorld());  // not lit
    start.lightingCalculated = true;
    // Set explicitly so that the next refusal comes from the unbuilt mesh now that terrain and
    // light are ready.
    start.meshNeedsBuilt = true;
    EXPECT_FALSE(manager.CanSpawnIntoWorld());  // not built
    start.meshNeedsBuilt = false;
    EXPECT_TRUE(manager.CanSpawnIntoWorld());
    manager.chunksSpawned = 8;
    EXPECT_FALSE(manager.CanSpawnIntoWorld());
    // The count is made sufficient again, leaving the missing starting chunk as the one reason for
    // the last refusal.
    manager.chunksSpawned = 9;
    world.Remove(1, 0);
    EXPECT_FALSE(manager.CanSpawnIntoWorld());
}

}  // namespace
