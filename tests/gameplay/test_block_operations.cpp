// Placing and removing blocks at gameplay level on the fixture world: falling columns, water
// flowing in, blocks placed into decorations, the top layer.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneManager.h"
#include "fixtures/ChunkWorld.h"
#include "gameplay/BlockOperations.h"
#include "gameplay/FallingBlocks.h"
#include "water/WaterManager.h"

namespace {

using Kestrovan::Block;
using Kestrovan::BlockOperations;
using Kestrovan::BlockPosition;
using Kestrovan::BlockRef;
using Kestrovan::BlockType;
using Kestrovan::Chunk;
using Kestrovan::FaceDirection;
using Kestrovan::ItemGroup;
using KestrovanTest::ChunkWorld;

class BlockOperationsTest : public testing::Test {
protected:
    BlockOperationsTest() {
        world.FillLayers(0, 128, BlockType::Air);
        world.Definition(BlockType::Sand).affectedByGravity = true;
        world.Definition(BlockType::Sand).colliderType = Kestrovan::ColliderType::Cube;
        for (BlockType decoration : {BlockType::GrassDecoration, BlockType::Poppy}) {
            Block& d = world.Definition(decoration);
            d.isDecoration = true;
            d.customMesh = true;
            d.spawnOnDestroy = "flower";
        }
        world.Definition(BlockType::Water).groupType = ItemGroup::Water;
        world.Definition(BlockType::PlayerPlacedWater).groupType = ItemGroup::Water;
        Block::SetDropSpawner([this](const Block& block, const glm::vec3&) { drops.push_back(block.type); });
        Kestrovan::WaterManager::Instance = &water;
    }
    ~BlockOperationsTest() override {
        Block::SetDropSpawner(nullptr);
        Kestrovan::WaterManager::Instance = nullptr;
        // The falling columns are scene objects: gone before the pool that lists them.
        world.manager().fallingBlocksPool.ReleaseAll();
        engine::SceneManager::UnloadAll();
    }
    void Put(std::int32_t x, std::int32_t y, std::int32_t z, BlockType type) {
        centre.SetBlockSimple(BlockPosition(x, y, z), type, true);
    }
    BlockType At(std::int32_t x, std::int32_t y, std::int32_t z) {
        return centre.GetBlockTypeSimple(x, y, z);
    }

    ChunkWorld world{KestrovanTest::ChunkWorldOptions{.terrainGenerated = true}};
    Chunk& centre = world.At(0, 0);
    Kestrovan::WaterManager water;
    std::vector<BlockType> drops;
};

TEST_F(BlockOperationsTest, RemovingTheBlockUnderASandColumnDropsItWholeAndTakesTheFlower) {
    Put(5, 10, 5, BlockType::Stone);
    for (std::int32_t y : {11, 12, 13}) Put(5, y, 5, BlockType::Sand);
    Put(5, 14, 5, BlockType::Poppy);
    BlockOperations::RemoveBlock(world.Definition(BlockType::Stone), BlockRef(5, 10, 5, &centre),
                                 BlockType::Air, false, true);
    for (std::int32_t y : {10, 11, 12, 13, 14}) EXPECT_EQ(At(5, y, 5), BlockType::Air) << y;
    EXPECT_EQ(drops, (std::vector<BlockType>{BlockType::Poppy}));

    Kestrovan::FallingBlocks* column = nullptr;
    world.manager().fallingBlocksPool.ForEachObject([&](const Kestrovan::PoolableObject& f, bool free) {
        if (!free)
            column = static_cast<Kestrovan::FallingBlocks*>(const_cast<Kestrovan::PoolableObject*>(&f));
    });
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->blockTypes,
              (std::vector<BlockType>{BlockType::Sand, BlockType::Sand, BlockType::Sand}));
    EXPECT_EQ(column->startingBlockY, 11);
}

TEST_F(BlockOperationsTest, ABlockPlacedIntoADecorationStaysThatBlockBesideWater) {
    Put(5, 9, 5, BlockType::Stone);
    Put(5, 10, 5, BlockType::GrassDecoration);
    Put(5, 11, 5, BlockType::Sand);
    Put(5, 10, 4, BlockType::Water);
    ASSERT_TRUE(BlockOperations::PlaceBlock(BlockRef(5, 10, 5, &centre), BlockType::Stone,
                                            {.onlyIntoFree = true, .silent = true}));
    EXPECT_EQ(At(5, 10, 5), BlockType::Stone);
    EXPECT_EQ(At(5, 11, 5), BlockType::Air) << "the sand above fell and left air";
    EXPECT_EQ(water.expandRequests, 0);
}

TEST_F(BlockOperationsTest, PlacingRefusesOccupiedCellsButNotWater) {
    Put(5, 9, 5, BlockType::Stone);
    Put(5, 10, 5, BlockType::Dirt);
    EXPECT_FALSE(BlockOperations::PlaceBlock(BlockRef(5, 10, 5, &centre), BlockType::Stone,
                                             {.onlyIntoFree = true, .silent = true}));
    EXPECT_EQ(At(5, 10, 5), BlockType::Dirt);
    Put(5, 10, 5, BlockType::Water);
    EXPECT_TRUE(BlockOperations::PlaceBlock(BlockRef(5, 10, 5, &centre), BlockType::Stone,
                                            {.onlyIntoFree = true, .silent = true}));
    EXPECT_EQ(At(5, 10, 5), BlockType::Stone);
}

TEST_F(BlockOperationsTest, RemovedCellAboveNaturalWaterWithNoAirTakesWater) {
    Put(5, 10, 5, BlockType::Stone);
    Put(5, 9, 5, BlockType::Water);
    for (auto [x, z] : {std::pair{4, 5}, {6, 5}, {5, 4}, {5, 6}}) Put(x, 10, z, BlockType::Stone);
    Put(5, 11, 5, BlockType::Stone);
    BlockOperations::RemoveBlock(world.Definition(BlockType::Stone), BlockRef(5, 10, 5, &centre),
                                 BlockType::Air, false, false);
    EXPECT_EQ(At(5, 10, 5), BlockType::PlayerPlacedWater);
}

TEST_F(BlockOperationsTest, RemovedCellBesideWaterAndAirBecomesASourceThatSpreads) {
    Put(5, 10, 5, BlockType::Stone);
    Put(5, 10, 4, BlockType::Water);
    BlockOperations::RemoveBlock(world.Definition(BlockType::Stone), BlockRef(5, 10, 5, &centre),
                                 BlockType::Air, false, false);
    EXPECT_EQ(At(5, 10, 5), BlockType::PlayerPlacedWater);
    EXPECT_EQ(water.expandRequests, 1);
    EXPECT_GT(water.GetWaterHeight(BlockPosition(centre.indexX + 5, 10, centre.indexZ + 5)), 0.0);
}

TEST_F(BlockOperationsTest, NothingFallsPastTheTopLayerOrFromOutsideTheWorld) {
    const std::int32_t top = Kestrovan::ChunkManager::ChunkHeightMinus1;
    Put(5, top, 5, BlockType::Sand);
    EXPECT_EQ(BlockOperations::DropBlocksAbove(centre, BlockPosition(5, top, 5), BlockType::Air), nullptr);
    EXPECT_EQ(At(5, top, 5), BlockType::Sand);
    // Below the bottom layer lies no chunk: nothing to drop, nothing read out of range.
    Put(5, 0, 5, BlockType::Sand);
    EXPECT_EQ(BlockOperations::DropBlocksAbove(centre, BlockPosition(5, -2, 5), BlockType::Air), nullptr);
    EXPECT_EQ(At(5, 0, 5), BlockType::Sand);
}

TEST_F(BlockOperationsTest, TorchesFaceTheHitSideAndHangFromUndersides) {
    EXPECT_EQ(BlockOperations::TorchFacing(FaceDirection::Bottom), static_cast<FaceDirection>(-1));
    EXPECT_EQ(BlockOperations::TorchFacing(FaceDirection::Right), FaceDirection::Right);
    EXPECT_EQ(BlockOperations::TorchFacing(FaceDirection::Top), FaceDirection::Top);
}

}  // namespace
