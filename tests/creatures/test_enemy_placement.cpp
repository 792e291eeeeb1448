// Where night enemies may stand: the ground surface when it is dark, a two-block cave space in the
// column when the candidate lies in rock, nothing under light, outside the loaded world, or where
// the ground lies at the edge of the chunk's rows, on worlds 16 and 128 blocks high.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "creatures/EnemyPlacementManager.h"
#include "fixtures/ChunkWorld.h"

namespace {

using Kestrovan::BlockType;
using Kestrovan::Chunk;
using Kestrovan::EnemyPlacementManager;
using KestrovanTest::ChunkWorld;
using KestrovanTest::ChunkWorldOptions;

constexpr std::int32_t W = 16;

// Every column of every chunk of the world.
void ForEachColumn(ChunkWorld& world, const std::function<void(Chunk&, std::int32_t, std::int32_t)>& fn) {
    for (std::int32_t dy = 0; dy < world.options().layers; ++dy)
        for (std::int32_t dz = -1; dz <= 1; ++dz)
            for (std::int32_t dx = -1; dx <= 1; ++dx)
                for (std::int32_t z = 0; z < W; ++z)
                    for (std::int32_t x = 0; x < W; ++x) fn(world.At(dx, dz, dy), x, z);
}

// Light marks on one world row of every column.
void LightRow(ChunkWorld& world, std::int32_t worldY) {
    ForEachColumn(world, [&](Chunk& chunk, std::int32_t x, std::int32_t z) {
        const std::int32_t y = worldY - chunk.indexY;
        if (y >= 0 && y < world.options().chunkHeight)
            chunk.containsLight.Set(static_cast<std::size_t>(Chunk::ConvertBlockIndex(x, y, z)), true);
    });
}

struct Case {
    std::string name;
    std::int32_t height;
    std::int32_t layers;
    // Stone fills world rows [0, groundTop); air rows [caveFrom, caveTo) are cut out of it.
    std::int32_t groundTop;
    std::int32_t caveFrom, caveTo;
    // A light mark on this world row everywhere (-1: none).
    std::int32_t litRow;
    float originY;
    float distance;
    bool found;
    // World row the enemy stands in when found.
    std::int32_t spotY;
    // Directions tried: 1 on a first success, 5 after lit surfaces, 6 after other failures.
    std::int64_t attempts;
};

class Placement : public testing::TestWithParam<Case> {};

TEST_P(Placement, FindsADarkFreeSpotOrReportsNone) {
    const Case& c = GetParam();
    ChunkWorld world(ChunkWorldOptions{.chunkWidth = W,
                                       .chunkHeight = c.height,
                                       .meshCount = c.height / 16,
                                       .layers = c.layers,
                                       .terrainGenerated = true});
    world.FillLayers(0, c.groundTop, BlockType::Stone);
    if (c.caveTo > c.caveFrom) world.FillLayers(c.caveFrom, c.caveTo, BlockType::Air);
    if (c.litRow >= 0) LightRow(world, c.litRow);

    EnemyPlacementManager placement;
    placement.random.SetSeed(7);
    const glm::vec3 origin(8.0f, c.originY, 8.0f);
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE(run);
        const std::int64_t before = placement.attempts;
        const Kestrovan::SpawnPlacement spot = placement.GetSpawnPositionNear(origin, c.distance);
        ASSERT_EQ(spot.found, c.found);
        EXPECT_EQ(placement.attempts - before, c.attempts);
        if (!c.found) continue;
        EXPECT_EQ(spot.position.y, static_cast<float>(c.spotY));
        EXPECT_TRUE(EnemyPlacementManager::IsDarkStandingSpot(spot.position));
        // Whole blocks, within a block of the asked distance from the player's column.
        EXPECT_EQ(spot.position.x, std::round(spot.position.x));
        const float dx = spot.position.x - origin.x, dz = spot.position.z - origin.z;
        EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), c.distance, 0.75f);
    }
    EXPECT_EQ(placement.searches, 20);
    EXPECT_EQ(placement.failures, c.found ? 0 : 20);
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, Placement,
    testing::Values(
        // Open dark ground: the block above it, at the distance.
        Case{"OpenGround128", 128, 1, 60, 0, 0, -1, 61.0f, 6.0f, true, 60, 1},
        Case{"OpenGround16", 16, 1, 8, 0, 0, -1, 9.0f, 6.0f, true, 8, 1},
        Case{"DistanceZeroIsThePlayersColumn", 128, 1, 60, 0, 0, -1, 61.0f, 0.0f, true, 60, 1},
        // The surface is lit everywhere: each attempt fails at once, the fifth gives up.
        Case{"LitSurface", 128, 1, 60, 0, 0, 60, 61.0f, 6.0f, false, 0, 5},
        // Past the loaded world: every attempt fails, the sixth gives up.
        Case{"OutsideTheWorld", 128, 1, 60, 0, 0, -1, 61.0f, 200.0f, false, 0, 6},
        // In rock under a cave two high: scanning up stops at the cave's floor.
        Case{"RockBelowCave", 128, 1, 60, 20, 22, -1, 18.0f, 6.0f, true, 20, 1},
        // In rock over a cave: scanning down stops under rock and fails, scanning up finds no
        // space below the ground: nowhere.
        Case{"RockAboveCave", 128, 1, 60, 20, 22, -1, 40.0f, 6.0f, false, 0, 6},
        // A cave one block high has no room for a body.
        Case{"LowCave", 128, 1, 60, 20, 21, -1, 18.0f, 6.0f, false, 0, 6},
        // A lit candidate in the open air: the column is searched, and the first dark space
        // under it is the block below the light.
        Case{"LitAirScansDownToTheFirstDarkSpace", 128, 1, 60, 0, 0, 70, 70.0f, 6.0f, true, 69, 1},
        // Ground at the top row of a one-layer world: the block above lies outside every chunk.
        Case{"GroundAtTheTopRow16", 16, 1, 16, 0, 0, -1, 15.0f, 6.0f, false, 0, 6},
        // Columns with no ground at all.
        Case{"NoGround", 16, 1, 0, 0, 0, -1, 5.0f, 6.0f, false, 0, 6},
        // Two layers of 16: the ground row lies in the chunk below the candidate's, or in its own.
        Case{"GroundInTheLayerBelow", 16, 2, 10, 0, 0, -1, 20.0f, 6.0f, true, 10, 1},
        Case{"GroundInTheUpperLayer", 16, 2, 20, 0, 0, -1, 24.0f, 6.0f, true, 20, 1}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(PlacementScans, StopAtTheFirstDarkSpaceAndHoldInsideTheChunk) {
    ChunkWorld world(
        ChunkWorldOptions{.chunkWidth = W, .chunkHeight = 16, .meshCount = 1, .terrainGenerated = true});
    Chunk& chunk = world.At(0, 0);
    world.FillLayers(0, 16, BlockType::Stone);
    const auto at = [](std::int32_t y) { return Chunk::ConvertBlockIndex(3, y, 3); };
    // Air at 5 (rock above it) and at 9..13, 12 lit.
    for (const std::int32_t y : {5, 9, 10, 11, 12, 13}) chunk.SetBlockSimple(at(y), BlockType::Air, true);
    chunk.containsLight.Set(static_cast<std::size_t>(at(12)), true);

    std::int32_t k = at(12);
    EXPECT_TRUE(EnemyPlacementManager::ScanDownForSpace(chunk, k)) << "lit 12 is passed over";
    EXPECT_EQ(k, at(11));
    k = at(8);
    EXPECT_FALSE(EnemyPlacementManager::ScanDownForSpace(chunk, k))
        << "5 has rock above; the scan ends there";
    EXPECT_EQ(k, at(5));
    k = at(6);
    EXPECT_TRUE(EnemyPlacementManager::ScanUpForSpace(chunk, k, at(15)));
    EXPECT_EQ(k, at(9));
    k = at(12);
    EXPECT_FALSE(EnemyPlacementManager::ScanUpForSpace(chunk, k, at(15))) << "13 has rock above";
    EXPECT_EQ(k, at(13));
    // The top row's upper neighbour and indexes outside the array fail without reading them.
    k = at(15);
    EXPECT_FALSE(EnemyPlacementManager::ScanUpForSpace(chunk, k, at(15) + 1000));
    k = -1;
    EXPECT_FALSE(EnemyPlacementManager::ScanDownForSpace(chunk, k));
    k = static_cast<std::int32_t>(chunk.blocks.size());
    EXPECT_FALSE(EnemyPlacementManager::ScanUpForSpace(chunk, k, k + 1));
}

}  // namespace
