// The start search over a small sea with dry patches: the starting chunk's own first dry column,
// else the nearest one ring by ring, waiting for chunks still to be generated, and none at all.
#include <gtest/gtest.h>

#include "fixtures/ChunkWorld.h"
#include "streaming/StartingColumnSearch.h"

namespace {

using Kestrovan::BlockPosition;
using Kestrovan::BlockType;
using Kestrovan::StartingColumnSearch;
using Outcome = StartingColumnSearch::Outcome;

constexpr std::int32_t Sea = 60;

class StartSearch : public ::testing::Test {
protected:
    void SetUp() override {
        // Mid-region, so that every neighbour lies in the starting region.
        world = std::make_unique<KestrovanTest::ChunkWorld>(
            KestrovanTest::ChunkWorldOptions{.centre = BlockPosition(12, 0, 12)});
        world->FillLayers(0, 50, BlockType::Stone);
        world->FillLayers(50, Sea, BlockType::Water);
        world->FillLayers(Sea, 128, BlockType::Air);
        for (std::int32_t dx = -1; dx <= 1; ++dx)
            for (std::int32_t dz = -1; dz <= 1; ++dz) world->At(dx, dz).terrainNeedsGenerated = false;
    }
    // A dry pillar of stone up to y at a column of chunk (dx, dz).
    void Pillar(std::int32_t dx, std::int32_t dz, std::int32_t x, std::int32_t z, std::int32_t top,
                BlockType above = BlockType::Air) {
        Kestrovan::Chunk& chunk = world->At(dx, dz);
        for (std::int32_t y = 50; y <= top; ++y)
            world->SetWorldBlock(chunk.indexX + x, y, chunk.indexZ + z, BlockType::Stone);
        world->SetWorldBlock(chunk.indexX + x, top + 1, chunk.indexZ + z, above);
    }
    StartingColumnSearch::Result Search(double now) {
        return search.Search(world->manager(), world->At(0, 0), Sea, now);
    }
    std::unique_ptr<KestrovanTest::ChunkWorld> world;
    StartingColumnSearch search;
};

TEST_F(StartSearch, TheStartingChunksOwnDryColumnComesFirst) {
    Pillar(1, 0, 8, 8, 62);
    Pillar(0, 0, 15, 15, 61, BlockType::GrassDecoration);
    world->Definition(BlockType::GrassDecoration).isDecoration = true;
    const auto found = Search(0.0);
    ASSERT_EQ(found.outcome, Outcome::Found);
    EXPECT_EQ(found.chunk, &world->At(0, 0));
    EXPECT_EQ(found.position, BlockPosition(15, 62, 15)) << "tall grass over the ground is no obstacle";
}

TEST_F(StartSearch, OverTheSeaTheNearestDryColumnOfTheNearestRingWins) {
    // Ring 1: two columns in the chunk to the right, the nearer one at its x 1; ring 2 is nearer
    // than neither but is not searched.
    Pillar(1, 0, 9, 8, 63);
    Pillar(1, 0, 1, 8, 63);
    // Under water, at sea level, and water above sea level: none counts.
    Pillar(-1, 0, 15, 8, Sea - 2);
    Pillar(0, -1, 8, 15, Sea);
    Pillar(0, 1, 8, 0, 62, BlockType::Water);
    const auto found = Search(0.0);
    ASSERT_EQ(found.outcome, Outcome::Found);
    EXPECT_EQ(found.chunk, &world->At(1, 0));
    EXPECT_EQ(found.position, BlockPosition(1, 64, 8));
}

TEST_F(StartSearch, AChunkStillToComeIsWaitedForUntilTheWaitRunsOut) {
    Pillar(1, 1, 0, 0, 63);
    world->At(-1, 1).terrainNeedsGenerated = true;
    EXPECT_EQ(Search(10.0).outcome, Outcome::Waiting);
    EXPECT_EQ(Search(10.0 + StartingColumnSearch::MaxWaitSeconds / 2).outcome, Outcome::Waiting);
    const auto late = Search(10.0 + StartingColumnSearch::MaxWaitSeconds + 0.1);
    ASSERT_EQ(late.outcome, Outcome::Found) << "after the wait, what is there is searched";
    EXPECT_EQ(late.chunk, &world->At(1, 1));
}

TEST_F(StartSearch, OpenSeaEverywhereGivesNone) {
    EXPECT_EQ(Search(0.0).outcome, Outcome::None);
    // A later start searches afresh: its own first search starts the wait again.
    world->At(1, 0).terrainNeedsGenerated = true;
    EXPECT_EQ(Search(100.0).outcome, Outcome::Waiting);
}

}  // namespace
