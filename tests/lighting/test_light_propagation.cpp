#include <gtest/gtest.h>

#include "fixtures/ChunkWorld.h"
#include "fixtures/ScopedInstance.h"
#include "lighting/LightingManager.h"

namespace {

using Kestrovan::BlockType;
using Kestrovan::Chunk;
using Kestrovan::LightingManager;
using Kestrovan::RenderLayer;
using KestrovanTest::ChunkWorld;
using KestrovanTest::ChunkWorldOptions;

constexpr std::int32_t W = 8;
constexpr std::int32_t H = 32;

// A 3 x 3 world of 8 x 32 chunks with the default light settings.
class LightPropagation : public ::testing::Test {
protected:
    LightPropagation() : world(ChunkWorldOptions{W, H, 2}) {
        world.Definition(BlockType::Stone).transparency = RenderLayer::Solid;
        world.Definition(BlockType::Glass).transparency = RenderLayer::Transparent;
        world.Definition(BlockType::OakLeaves).transparency = RenderLayer::SemiTransparent;
        lighting.Initialise();
    }

    static std::int32_t Index(std::int32_t x, std::int32_t y, std::int32_t z) {
        return Chunk::ConvertBlockIndex(x, y, z);
    }
    static std::int32_t LightAt(Chunk& chunk, std::int32_t x, std::int32_t y, std::int32_t z) {
        return chunk.lightValues.Get(static_cast<std::size_t>(Index(x, y, z)));
    }
    void FillChunk(Chunk& chunk, BlockType type) {
        for (std::int32_t i = 0; i < W * W * H; ++i) chunk.SetBlockSimple(i, type, true);
    }

    ChunkWorld world;
    LightingManager lighting;
    KestrovanTest::ScopedInstance<LightingManager> lightingInstance{&lighting};
};

TEST_F(LightPropagation, TransmissionDependsOnTheBlockEntered) {
    struct Case {
        BlockType target;
        std::int32_t incoming;
        bool downward;
        std::int32_t expected;
    };
    const Case cases[] = {
        {BlockType::Air, 100, true, 70},  // empty costs the air loss, also downward
        {BlockType::Air, 100, false, 70},
        {BlockType::OakLeaves, 100, true, 99},   // full sky light falling into leaves
        {BlockType::OakLeaves, 100, false, 70},  // the same leaves entered sideways
        {BlockType::Glass, 100, false, 84},
        {BlockType::Stone, 100, true, 0},
        {BlockType::Air, 20, false, 6},  // never below the floor
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LightingManager::GetTransmittedLight(c.target, c.incoming, c.downward), c.expected)
            << static_cast<int>(c.target) << " from " << c.incoming;
    }
}

TEST_F(LightPropagation, OpenSkyAboveGroundIsFullAndSolidGroundIsDark) {
    world.FillLayers(0, H, BlockType::Air);
    world.FillLayers(0, 11, BlockType::Stone);
    Chunk& centre = world.At(0, 0);
    lighting.PopulateInitialLightLevels(centre);
    lighting.CalculateLight(centre, false);

    EXPECT_EQ(LightAt(centre, 3, H - 1, 3), 100);
    EXPECT_EQ(LightAt(centre, 3, 11, 3), 100);  // the air right above the ground
    EXPECT_EQ(LightAt(centre, 3, 10, 3), 0);    // the ground itself
    EXPECT_EQ(LightAt(centre, 3, 0, 3), 0);
    EXPECT_TRUE(centre.lightingCalculated);
    EXPECT_TRUE(centre.meshNeedsCalculated);
    EXPECT_FALSE(centre.meshNeedsLight);
}

TEST_F(LightPropagation, ShaftOpenToTheSkyIsLitToItsFloorAndARoofDarkensIt) {
    world.FillLayers(0, H, BlockType::Air);
    world.FillLayers(0, 21, BlockType::Stone);
    Chunk& centre = world.At(0, 0);
    lighting.PopulateInitialLightLevels(centre);
    lighting.CalculateLight(centre, false);
    // A shaft one block wide, walled on all sides, dug from the surface down to y = 15: the
    // column's ground follows the dig down to the floor's stone, so the shaft is open sky: walled
    // cells sit one short of full all the way down.
    for (std::int32_t y = 20; y >= 15; --y) {
        centre.SetBlock(Kestrovan::BlockPosition(4, y, 4), BlockType::Air, {.overwrite = true});
    }
    EXPECT_EQ(centre.GetGroundPosition(4, 4), 14);
    lighting.CalculateLight(centre, false);
    EXPECT_EQ(LightAt(centre, 4, 21, 4), 100);
    for (std::int32_t y = 15; y <= 20; ++y) EXPECT_EQ(LightAt(centre, 4, y, 4), 99) << "y " << y;
    EXPECT_EQ(LightAt(centre, 3, 18, 4), 0) << "stone walls stay dark";

    // A roof over the mouth: the column's ground is the roof and the walled shaft under it
    // gets no light at all.
    centre.SetBlock(Kestrovan::BlockPosition(4, 21, 4), BlockType::Stone, {.overwrite = true});
    EXPECT_EQ(centre.GetGroundPosition(4, 4), 21);
    lighting.CalculateLight(centre, false);
    EXPECT_EQ(LightAt(centre, 4, 20, 4), 0);
    EXPECT_EQ(LightAt(centre, 4, 15, 4), 0);
}

// A shaft through the floor of a chunk: its lower cells belong to the chunk below, which must be
// relit when a change in the upper chunk moves the column's sky line past it, whether the change
// opens the shaft (the roof taken off) or closes it (a roof put back).
TEST_F(LightPropagation, AChangeAboveRelightsTheShaftInTheChunkBelow) {
    ChunkWorld tall(ChunkWorldOptions{
        .chunkWidth = W, .chunkHeight = 16, .meshCount = 2, .layers = 2, .terrainGenerated = true});
    tall.Definition(BlockType::Stone).transparency = RenderLayer::Solid;
    lighting.Initialise();
    tall.FillLayers(0, 32, BlockType::Air);
    tall.FillLayers(0, 20, BlockType::Stone);
    Chunk& lower = tall.At(0, 0, 0);
    Chunk& upper = tall.At(0, 0, 1);
    // Walls all round: the shaft from world y 12 to 18 under a roof at 19 (upper local 3).
    for (std::int32_t y = 12; y <= 18; ++y) {
        Chunk& holder = y < 16 ? lower : upper;
        holder.SetBlockSimple(Index(4, y - holder.indexY, 4), BlockType::Air, true);
    }
    // The upper chunk first, as the instant rebuild of a dig does.
    auto lightBoth = [&] {
        for (Chunk* chunk : {&upper, &lower}) {
            lighting.CalculateLight(*chunk, false);
            chunk->meshNeedsLight = false;
        }
    };
    lightBoth();
    ASSERT_EQ(LightAt(lower, 4, 13, 4), 0);

    // Open: the lower chunk's top cell starts at full light as any top cell under the sky does,
    // the cells under it one short of full.
    struct Step {
        BlockType roof;
        std::int32_t shaftLight;
    };
    for (const Step step : {Step{BlockType::Air, 99}, Step{BlockType::Stone, 0}, Step{BlockType::Air, 99}}) {
        upper.SetBlock(Kestrovan::BlockPosition(4, 3, 4), step.roof, {.updateMesh = true, .overwrite = true});
        EXPECT_TRUE(lower.meshNeedsLight) << "the chunk below was not queued for its light";
        lightBoth();
        for (std::int32_t y = 12; y <= 15; ++y) {
            EXPECT_EQ(LightAt(lower, 4, y - lower.indexY, 4),
                      y == 15 && step.shaftLight > 0 ? 100 : step.shaftLight)
                << "world y " << y << " under a roof of " << static_cast<int>(step.roof);
        }
    }

    // A change under the ground moves no sky line: the chunk below is left alone.
    upper.SetBlock(Kestrovan::BlockPosition(6, 1, 6), BlockType::Air,
                   {.updateMesh = true, .overwrite = true});
    EXPECT_FALSE(lower.meshNeedsLight);
}

TEST_F(LightPropagation, BorderPullNeedsADifferenceAboveTheAirLoss) {
    struct Case {
        std::int32_t neighbourLight;
        std::int32_t expected;
    };
    for (const Case c : {Case{75, 50}, Case{81, 51}}) {
        for (std::int32_t dx = -1; dx <= 1; ++dx) {
            for (std::int32_t dz = -1; dz <= 1; ++dz) FillChunk(world.At(dx, dz), BlockType::Stone);
        }
        Chunk& centre = world.At(0, 0);
        Chunk& left = world.At(-1, 0);
        centre.SetBlockSimple(Index(0, 5, 3), BlockType::Air, true);
        left.SetBlockSimple(Index(W - 1, 5, 3), BlockType::Air, true);
        centre.lightValues.Fill(0);
        centre.lightValues.Set(static_cast<std::size_t>(Index(0, 5, 3)), 50);
        left.lightValues.Set(static_cast<std::size_t>(Index(W - 1, 5, 3)), c.neighbourLight);
        centre.lightingCalculated = false;

        lighting.CalculateLight(centre, false);
        EXPECT_EQ(LightAt(centre, 0, 5, 3), c.expected) << "neighbour at " << c.neighbourLight;
        EXPECT_EQ(LightAt(left, W - 1, 5, 3), c.neighbourLight) << "a pull never writes the neighbour";
    }
}

TEST_F(LightPropagation, MissingNeighboursLeaveOnlyTheOwnSky) {
    world.FillLayers(0, H, BlockType::Air);
    world.FillLayers(0, 11, BlockType::Stone);
    for (std::int32_t dx = -1; dx <= 1; ++dx) {
        for (std::int32_t dz = -1; dz <= 1; ++dz) {
            if (dx != 0 || dz != 0) world.Remove(dx, dz);
        }
    }
    Chunk& centre = world.At(0, 0);
    lighting.PopulateInitialLightLevels(centre);
    lighting.CalculateLight(centre, false);
    EXPECT_EQ(LightAt(centre, 0, 11, 0), 100);
    for (std::int32_t slot = 0; slot < Chunk::NeighbourSlots; ++slot) {
        if (slot != 4) {
            EXPECT_TRUE(centre.neighbourChunksNull[1][static_cast<std::size_t>(slot)]);
        }
    }
}

TEST_F(LightPropagation, DisabledLightingLeavesTheArraysAlone) {
    world.FillLayers(0, H, BlockType::Air);
    Chunk& centre = world.At(0, 0);
    centre.lightValues.Fill(42);
    centre.isMeshVisible.assign(2, false);
    lighting.disableAllLighting = true;
    lighting.PopulateInitialLightLevels(centre);
    lighting.CalculateLight(centre, false);
    EXPECT_EQ(LightAt(centre, 1, 1, 1), 42);
    EXPECT_FALSE(centre.isMeshVisible[0]);
    EXPECT_FALSE(centre.lightingCalculated);
}

TEST_F(LightPropagation, RelightAfterAChangeStartsAgainFromTheColumns) {
    world.FillLayers(0, H, BlockType::Air);
    world.FillLayers(0, 11, BlockType::Stone);
    Chunk& centre = world.At(0, 0);
    lighting.PopulateInitialLightLevels(centre);
    lighting.CalculateLight(centre, false);
    ASSERT_EQ(LightAt(centre, 3, 12, 3), 100);

    // Roof the chunk over: only a recomputed column estimate can lower the light.
    for (std::int32_t x = 0; x < W; ++x) {
        for (std::int32_t z = 0; z < W; ++z) centre.SetBlockSimple(Index(x, 20, z), BlockType::Stone, true);
    }
    world.manager().GetHeightMap(centre.regionIndex, centre.chunkIndex).heights.Fill(-1);
    centre.reLightChunk = true;
    lighting.CalculateLight(centre, false);
    EXPECT_LT(LightAt(centre, 3, 12, 3), 100);
    EXPECT_FALSE(centre.reLightChunk);
}

}  // namespace
