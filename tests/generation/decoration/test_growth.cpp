/*
 * Checks how saplings and seeds grow by calling GrowNow directly, with no waiting for a growth
 * timer. Each test gets a fresh engine and a flat world from the fixture, puts a block at or near
 * the centre of one chunk, grows it and reads the cells back. Growth has to look at what stands
 * there at that moment, so the tests also change or remove the block, or the whole chunk,
 * beforehand.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "fixtures/ChunkWorld.h"
#include "gameplay/CropManager.h"
#include "gameplay/TreeManager.h"

namespace Kestrovan {
namespace {

using KestrovanTest::ChunkWorld;

constexpr std::int32_t GroundY = 60;

// Members are built in declaration order, so the engine exists before the world, and both are
// ready when the constructor lays the ground.
class Growth : public ::testing::Test {
protected:
    Growth() {
        world.FillLayers(0, GroundY, BlockType::Stone);
        world.FillLayers(GroundY, GroundY + 1, BlockType::Grass);
        // Eight blocks in from the chunk's corner, so the offsets of 2 and 4 used below stay
        // inside the same 16-wide chunk.
        centre = world.At(0, 0).indexX + 8;
        centreZ = world.At(0, 0).indexZ + 8;
    }
    BlockPosition At(std::int32_t y) const { return {centre, y, centreZ}; }

    engine::Engine engine{engine::EngineOptions{.fakeClock = true}};
    ChunkWorld world{KestrovanTest::ChunkWorldOptions{.terrainGenerated = true}};
    std::int32_t centre = 0;
    std::int32_t centreZ = 0;
};

TEST_F(Growth, ASaplingStillStandingGrowsIntoAnOakAndAnythingElseIsLeft) {
    engine::LogCapture capture;
    world.SetWorldBlock(centre, GroundY + 1, centreZ, BlockType::OakSapling);
    // Cleared after the sapling is placed, so that finding it set later is due to the growth.
    world.At(0, 0).meshNeedsLight = false;
    EXPECT_TRUE(TreeManager::GrowNow(At(GroundY + 1)));
    EXPECT_EQ(world.GetWorldBlock(centre, GroundY + 1, centreZ), BlockType::OakWood);
    EXPECT_EQ(world.GetWorldBlock(centre, GroundY + 2, centreZ), BlockType::OakWood);
    EXPECT_TRUE(world.At(0, 0).meshNeedsLight);

    struct Case {
        BlockType standing;
        bool logged;
    };
    for (const Case c : {Case{BlockType::Air, false}, Case{BlockType::Dirt, true}}) {
        // Emptied for each case, so the count covers this attempt alone: air is passed over
        // silently, while dirt logs one error.
        capture.Clear();
        world.SetWorldBlock(centre + 4, GroundY + 1, centreZ, c.standing);
        EXPECT_FALSE(TreeManager::GrowNow(BlockPosition(centre + 4, GroundY + 1, centreZ)));
        EXPECT_EQ(world.GetWorldBlock(centre + 4, GroundY + 1, centreZ), c.standing);
        EXPECT_EQ(capture.Count(engine::LogLevel::Error, "No tree type set for this sapling! Type: Dirt"),
                  c.logged ? 1u : 0u);
    }
    // The chunk left meanwhile: nothing happens.
    world.Remove(0, 0);
    EXPECT_FALSE(TreeManager::GrowNow(At(GroundY + 1)));
}

TEST_F(Growth, SeedsGoOnlyIntoTilledDirtAndGrowOnlyWhileSown) {
    auto& crops = engine::GameObject::Create("Crops").AddComponent<CropManager>();
    engine::LogCapture capture;
    int consumed = 0;
    const auto consume = [&consumed] { ++consumed; };
    // On grass, nothing; with an item that is no seed, an error and nothing consumed.
    EXPECT_FALSE(crops.PlaceSeeds(ItemType::WheatSeeds, At(GroundY + 1), consume));
    world.SetWorldBlock(centre, GroundY, centreZ, BlockType::TilledDirt);
    EXPECT_FALSE(crops.PlaceSeeds(ItemType::IronSword, At(GroundY + 1), consume));
    // Capturing began before the attempt on grass, so exactly one error also means that the grass
    // attempt did not log this message.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "Tried to place a seed"), 1u);
    EXPECT_EQ(consumed, 0);

    // Seeds are aimed at the cell above the soil, at 61, but it is the soil at 60 that turns into
    // the sown block. GrowNow therefore takes the soil's position, puts the wheat above it and
    // turns the soil back into tilled dirt.
    EXPECT_TRUE(crops.PlaceSeeds(ItemType::WheatSeeds, At(GroundY + 1), consume));
    EXPECT_EQ(consumed, 1);
    EXPECT_EQ(world.GetWorldBlock(centre, GroundY, centreZ), BlockType::WheatSeeds);
    EXPECT_TRUE(CropManager::GrowNow(At(GroundY)));
    EXPECT_EQ(world.GetWorldBlock(centre, GroundY, centreZ), BlockType::TilledDirt);
    EXPECT_EQ(world.GetWorldBlock(centre, GroundY + 1, centreZ), BlockType::Wheat);

    // Dug up before it grew: the hole stays a hole.
    world.SetWorldBlock(centre + 2, GroundY, centreZ, BlockType::Air);
    EXPECT_FALSE(CropManager::GrowNow(BlockPosition(centre + 2, GroundY, centreZ)));
    EXPECT_EQ(world.GetWorldBlock(centre + 2, GroundY, centreZ), BlockType::Air);
    // The cell above is checked as well, since that is where a crop would have appeared.
    EXPECT_NE(world.GetWorldBlock(centre + 2, GroundY + 1, centreZ), BlockType::Wheat);
}

}  // namespace
}  // namespace Kestrovan
