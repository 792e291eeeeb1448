#include <gtest/gtest.h>

#include <vector>

#include "fixtures/ChunkWorld.h"
#include "lighting/LightingManager.h"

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
    const std::int32_t previousMax = Kestrovan::LightingManager::MaxLight;
    Kestrovan::LightingManager::MaxLight = 15;
    const std::int32_t half = 7;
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
    EXPECT_EQ(&manager.GetHeightMap(region, BlockPosition(3, 1, 5)), &column);
    EXPECT_NE(&manager.GetHeightMap(region, BlockPosition(3, 0, 6)), &column);
    EXPECT_NE(&manager.GetHeightMap(BlockPosition(0, 0, 0), BlockPosition(3, 0, 5)), &column);
    ASSERT_EQ(column.heights.size(), 64u);
    for (std::size_t i = 0; i < column.heights.size(); ++i) EXPECT_EQ(column.heights[i], 0);

    manager.UpdateHeightMap(region, BlockPosition(3, 2, 5), 4, 2, 70);
    EXPECT_EQ(column.heights[4 + 2 * 8], 70);
    // Creating a map that exists keeps the one callers already hold.
    manager.CreateHeightMap(region, BlockPosition(3, 0, 5));
    EXPECT_EQ(&manager.GetHeightMap(region, BlockPosition(3, 0, 5)), &column);
    EXPECT_EQ(column.heights[20], 70);
}

}  // namespace
