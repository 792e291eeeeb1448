/*
 * Reads light at world points and follows the height maps that chunk columns share. The light
 * tests write values straight into chunks and read them back through the manager, inside the
 * loaded world and beyond it. The height map tests check which addresses share a map, and that
 * references to it stay valid. Removing a column's last chunk only lets its map go at a later pool
 * collection, once no read scope is open.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "fixtures/ChunkWorld.h"
#include "lighting/LightingManager.h"
#include "world/ChunkArrayPool.h"

namespace {

using Kestrovan::BlockPosition;
using Kestrovan::Chunk;
using Kestrovan::ChunkManager;
using KestrovanTest::ChunkWorld;
using KestrovanTest::ChunkWorldOptions;

void SetLight(Chunk& chunk, std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t value) {
    chunk.lightValues.Set(static_cast<std::size_t>(Chunk::ConvertBlockIndex(x, y, z)), value);
}

TEST(LightQueries, ReadTheBlockHoldingThePointAcrossChunkBorders) {
    ChunkWorld world;
    SetLight(world.At(1, 0), 0, 10, 3, 11);
    SetLight(world.At(-1, 0), 15, 10, 3, 4);
    SetLight(world.At(0, 0), 0, 10, 3, 9);
    const ChunkManager& manager = world.manager();
    EXPECT_EQ(manager.GetRawLightAtPosition(glm::vec3(15.6f, 10.0f, 3.0f)), 11);
    EXPECT_EQ(manager.GetRawLightAtPosition(glm::vec3(-0.6f, 10.0f, 3.0f)), 4);
    EXPECT_EQ(manager.GetRawLightAtPosition(glm::vec3(-0.4f, 10.0f, 3.0f)), 9);
    const glm::vec2 lit = manager.GetLightAtPosition(glm::vec3(15.6f, 10.0f, 3.0f));
    EXPECT_FLOAT_EQ(lit.x, Kestrovan::LightingManager::LightValueToIntensity(11.0f));
    EXPECT_EQ(lit.x, lit.y);
}

TEST(LightQueries, OutsideTheLoadedWorldIsHalfLit) {
    ChunkWorld world(ChunkWorldOptions{.chunkWidth = 8, .chunkHeight = 32, .meshCount = 4});
    const ChunkManager& manager = world.manager();
    // MaxLight is shared by the whole process, so the old value is put back at the end for later
    // tests.
    const std::int32_t previousMax = Kestrovan::LightingManager::MaxLight;
    Kestrovan::LightingManager::MaxLight = 15;
    // 15 / 2 in whole numbers. The shaded light is exactly 0.5 instead, not the intensity of level
    // 7.
    const std::int32_t half = 7;
    // Below, above, beside and far outside the world. 1e30 does not fit a 32-bit integer, so the
    // range has to be checked before any conversion.
    for (const glm::vec3 point : {glm::vec3(0.0f, -3.0f, 0.0f), glm::vec3(0.0f, 200.0f, 0.0f),
                                  glm::vec3(100.0f, 5.0f, 0.0f), glm::vec3(1e30f, 1e30f, -1e30f)}) {
        EXPECT_EQ(manager.GetRawLightAtPosition(point), half);
        EXPECT_EQ(manager.GetLightAtPosition(point), glm::vec2(0.5f, 0.5f));
    }
    // With the small sizes the border sits at 8: (7.6, 31, -0.6) is block (0, 31, 7) of chunk (1, 0, -1).
    SetLight(world.At(1, -1), 0, 31, 7, 13);
    EXPECT_EQ(manager.GetRawLightAtPosition(glm::vec3(7.6f, 31.0f, -0.6f)), 13);
    Kestrovan::LightingManager::MaxLight = previousMax;
}

TEST(HeightMaps, OneMapPerChunkColumnMadeOnDemand) {
    ChunkWorld world(ChunkWorldOptions{.chunkWidth = 8, .chunkHeight = 32, .meshCount = 4});
    ChunkManager& manager = world.manager();
    const BlockPosition region(-1, 0, 0);
    Kestrovan::HeightMap& column = manager.GetHeightMap(region, BlockPosition(3, 0, 5));
    // The chunk's y plays no part in the address; a different z or region gives another map.
    EXPECT_EQ(&manager.GetHeightMap(region, BlockPosition(3, 1, 5)), &column);
    EXPECT_NE(&manager.GetHeightMap(region, BlockPosition(3, 0, 6)), &column);
    EXPECT_NE(&manager.GetHeightMap(BlockPosition(0, 0, 0), BlockPosition(3, 0, 5)), &column);
    ASSERT_EQ(column.heights.size(), 64u);
    for (std::size_t i = 0; i < column.heights.size(); ++i) EXPECT_EQ(column.heights[i], 0);

    manager.UpdateHeightMap(region, BlockPosition(3, 2, 5), 4, 2, 70);
    // Cells are stored as x + z * width, here 4 + 2 * 8 = 20.
    EXPECT_EQ(column.heights[4 + 2 * 8], 70);
    // Creating a map that exists keeps the one callers already hold.
    manager.CreateHeightMap(region, BlockPosition(3, 0, 5));
    EXPECT_EQ(&manager.GetHeightMap(region, BlockPosition(3, 0, 5)), &column);
    EXPECT_EQ(column.heights[20], 70);
}

// A column's map goes with the last chunk of the column, but not while a worker step that may
// have fetched it still runs; a chunk left in the column keeps it.
TEST(HeightMaps, GoWithTheirColumnsLastChunkOnceNoStepCanHoldThem) {
    ChunkWorld world(ChunkWorldOptions{.chunkWidth = 8, .chunkHeight = 32, .meshCount = 4, .layers = 2});
    ChunkManager& manager = world.manager();
    Kestrovan::ChunkArrayPool& pool = Kestrovan::ChunkArrayPool::Instance();
    const Chunk& lower = world.At(1, 0, 0);
    // Copied by value, because the address is still needed after the chunk is removed.
    const BlockPosition region = lower.regionIndex;
    const BlockPosition index = lower.chunkIndex;
    manager.UpdateHeightMap(region, index, 2, 3, 40);
    // Fetches the map anew on every call, so once the old map is gone it reads a newly made one,
    // which holds 0.
    auto stored = [&] { return manager.GetHeightMap(region, index).heights[2 + 3 * 8]; };

    world.Remove(1, 0, 1);
    pool.Collect();
    EXPECT_EQ(stored(), 40) << "the lower chunk still holds the column";

    std::atomic<bool> fetched{false};
    std::atomic<bool> removed{false};
    std::int32_t seenByStep = 0;
    std::thread step([&] {
        // Opened before the map is fetched and held until the last read; this is what keeps the
        // collection from freeing the map.
        Kestrovan::ChunkArrayPool::ReadScope reading;
        Kestrovan::HeightMap& held = manager.GetHeightMap(region, index);
        fetched = true;
        while (!removed) std::this_thread::yield();
        seenByStep = held.heights[2 + 3 * 8];
    });
    while (!fetched) std::this_thread::yield();
    world.Remove(1, 0, 0);
    // Runs while the step still holds its reference, so the map has to survive. The removed flag
    // is set only afterwards, which makes the step read after this collection.
    pool.Collect();
    removed = true;
    step.join();
    EXPECT_EQ(seenByStep, 40);
    // The join has ended the read scope, so this collection can let the map go.
    pool.Collect();
    EXPECT_EQ(stored(), 0) << "a column loaded again starts with a new map";

    // Chunks still in other columns keep theirs.
    manager.UpdateHeightMap(world.At(0, 0).regionIndex, world.At(0, 0).chunkIndex, 1, 1, 33);
    world.Remove(1, 1, 0);
    world.Remove(1, 1, 1);
    pool.Collect();
    // Entry 9 is 1 + 1 * 8, the cell set to 33 above.
    EXPECT_EQ(manager.GetHeightMap(world.At(0, 0).regionIndex, world.At(0, 0).chunkIndex).heights[9], 33);
}

}  // namespace
