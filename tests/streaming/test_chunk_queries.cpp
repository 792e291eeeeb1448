// Chunk queries on the fixture world: starting place, enemy spots, mini-map colours, what
// surrounds a block and where under water a decoration may go.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "fixtures/ChunkWorld.h"

namespace {

using Kestrovan::BlockPosition;
using Kestrovan::BlockType;
using Kestrovan::Chunk;
using KestrovanTest::ChunkWorld;

// Each test gets a fresh fixture, so blocks, light flags and removed chunks from one test do not
// reach the next. The queries go to the centre chunk, with coordinates counted from its own
// corner.
class ChunkQueries : public testing::Test {
protected:
    ChunkQueries() {
        // Empties every column first, so a test knows exactly which blocks it has added. The upper
        // bound is exclusive: layers 0 to 127.
        world.FillLayers(0, 128, BlockType::Air);
        // Poppy fills the flower row of the air and floating table, where it has to count as
        // neither air nor support.
        world.Definition(BlockType::Poppy).customMesh = true;
        // A green of 0.8 tells a grass answer from the clear colour, whose green is 0.
        world.Definition(BlockType::Grass).mapPreviewColour = engine::Color{0.1f, 0.8f, 0.2f, 1.0f};
    }
    void Put(Chunk& chunk, std::int32_t x, std::int32_t y, std::int32_t z, BlockType type) {
        chunk.SetBlockSimple(BlockPosition(x, y, z), type, true);
    }

    ChunkWorld world{KestrovanTest::ChunkWorldOptions{.terrainGenerated = true}};
    // Declared after world, because members are initialised in declaration order and At needs the
    // finished world.
    Chunk& centre = world.At(0, 0);
};

TEST_F(ChunkQueries, StartingPlaceIsTheFirstDryColumnWithHeadroom) {
    // Ground at sea level everywhere: no place.
    world.FillLayers(0, 87, BlockType::Stone);
    EXPECT_FALSE(centre.FindStartingPosition().has_value());

    // (0, 0): dry, but the second cell above the one over its ground is taken (by a block too
    // high to count as ground); (0, 1): dry and free.
    Put(centre, 0, 97, 0, BlockType::Grass);
    // Ground at 97 would put the place at 98; two cells above that is 100, so this stone rules the
    // column out.
    Put(centre, 0, 100, 0, BlockType::Stone);
    Put(centre, 0, 90, 1, BlockType::Grass);
    // The height maps are updated only after the blocks are in place, once for each changed
    // column.
    world.manager().UpdateHeightMap(centre.regionIndex, centre.chunkIndex, 0, 0, -1);
    world.manager().UpdateHeightMap(centre.regionIndex, centre.chunkIndex, 0, 1, -1);
    EXPECT_EQ(centre.FindStartingPosition(), BlockPosition(0, 91, 1));
}

TEST_F(ChunkQueries, EnemySpotIsTheFirstUnlitBlockFromARandomStart) {
    const std::int32_t count = 16 * 16 * 128;
    for (std::int32_t i = 0; i < count; ++i) centre.containsLight.Set(static_cast<std::size_t>(i), true);
    // A generator with the global one's seed gives the same first draw, so the start is known
    // beforehand. This holds as long as the search picks its start with a single NextInt over the
    // block count.
    engine::Random expected(7);
    const std::int32_t start = expected.NextInt(count);
    ASSERT_GT(start, 0);
    engine::Random::Global().SetSeed(7);
    EXPECT_EQ(centre.GetEnemySpawnPosition(), centre.BlockIndexToPosition(Chunk::ConvertBlockIndex(start)))
        << "all lit: the start itself";
    // Stays set for both CanSpawnEnemy checks, so the light flag cleared at index 3 is what turns
    // the answer.
    centre.beenBuilt = true;
    EXPECT_FALSE(centre.CanSpawnEnemy());

    // The only dark block lies before the start: found by the wrap-around.
    centre.containsLight.Set(3, false);
    // The earlier search moved the global generator on; seeding it again brings back the same
    // start.
    engine::Random::Global().SetSeed(7);
    EXPECT_EQ(centre.GetEnemySpawnPosition(), centre.BlockIndexToPosition(Chunk::ConvertBlockIndex(3)));
    EXPECT_TRUE(centre.CanSpawnEnemy());
}

TEST_F(ChunkQueries, TopColourFollowsTheGroundIntoNeighboursAndIsClearWithoutOne) {
    world.FillLayers(0, 60, BlockType::Grass);
    const engine::Color grass = world.Definition(BlockType::Grass).mapPreviewColour;
    EXPECT_EQ(centre.GetTopBlockColor(4, 4).g, grass.g);
    // x = -1 is the column at x = 15 of the chunk on the -x side.
    EXPECT_EQ(centre.GetTopBlockColor(-1, 4).g, grass.g);
    world.Remove(-1, 0);
    const engine::Color clear = centre.GetTopBlockColor(-1, 4);
    EXPECT_EQ(clear.a, 0.0f);
    EXPECT_EQ(clear.g, 0.0f);
    // A column with no ground at all.
    for (std::int32_t y = 0; y < 60; ++y) Put(centre, 6, y, 6, BlockType::Air);
    EXPECT_EQ(centre.GetTopBlockColor(6, 6).a, 0.0f);
}

// One air cell at a side or below is enough for air, while one stone there is enough to stop
// floating. So stone sides over an air cell give air but no floating. The cell above has no say.
TEST_F(ChunkQueries, AirAndFloatingLookAtTheSidesAndBelowOnly) {
    struct Case {
        const char* name;
        BlockType sides, below, above;
        bool air, floating;
    };
    const Case cases[] = {
        {"all air", BlockType::Air, BlockType::Air, BlockType::Air, true, true},
        {"on stone", BlockType::Air, BlockType::Stone, BlockType::Air, true, false},
        {"walled, air below", BlockType::Stone, BlockType::Air, BlockType::Stone, true, false},
        {"walled in", BlockType::Stone, BlockType::Stone, BlockType::Air, false, false},
        {"among flowers", BlockType::Poppy, BlockType::Poppy, BlockType::Stone, false, true},
    };
    const BlockPosition p(5, 20, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto [dx, dz] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            Put(centre, 5 + dx, 20, 5 + dz, c.sides);
        // With the four sides, every row rewrites all six neighbours, so nothing is left over from
        // the row before.
        Put(centre, 5, 19, 5, c.below);
        Put(centre, 5, 21, 5, c.above);
        EXPECT_EQ(centre.CheckForAir(p), c.air);
        EXPECT_EQ(centre.CheckIfFloating(p), c.floating);
    }
    // Across a missing chunk nothing reads as air.
    world.Remove(-1, 0);
    // Stone on the other three sides and below leaves the cell in the removed chunk as the only
    // one that could still read as air.
    Put(centre, 1, 20, 5, BlockType::Stone);
    Put(centre, 0, 20, 6, BlockType::Stone);
    Put(centre, 0, 20, 4, BlockType::Stone);
    Put(centre, 0, 19, 5, BlockType::Stone);
    EXPECT_FALSE(centre.CheckForAir(BlockPosition(0, 20, 5)));
}

TEST_F(ChunkQueries, UnderwaterHeightLiesBelowTheTopWaterBlock) {
    engine::Random random(3);
    EXPECT_EQ(centre.UnderwaterPosition(2, 2, random), -1) << "no water";
    Put(centre, 2, 70, 2, BlockType::Water);
    EXPECT_EQ(centre.UnderwaterPosition(2, 2, random), -1) << "a single height";
    Put(centre, 3, 0, 3, BlockType::Water);
    EXPECT_EQ(centre.UnderwaterPosition(3, 3, random), -1) << "only at height 0";
    for (std::int32_t y = 60; y <= 85; ++y) Put(centre, 4, y, 4, BlockType::Water);
    // Must not count as the top: with 90 as the top, heights up to 89 could come back and break
    // the bound of 84.
    Put(centre, 4, 90, 4, BlockType::PlayerPlacedWater);
    for (int i = 0; i < 200; ++i) {
        const std::int32_t y = centre.UnderwaterPosition(4, 4, random);
        ASSERT_GE(y, 60);
        ASSERT_LE(y, 84);
    }
}

TEST_F(ChunkQueries, DecorationValuesAndBiomesPerBlockAndColumn) {
    EXPECT_EQ(centre.GetDecorationOffsetAndScale(1, 2, 3), glm::vec4(0.0f));
    centre.SetDecorationOffsetAndScale(1, 2, 3, glm::vec3(0.25f, 0.0f, -0.25f), 1.5f);
    EXPECT_EQ(centre.GetDecorationOffsetAndScale(1, 2, 3), glm::vec4(0.25f, 0.0f, -0.25f, 1.5f));
    // The index form has to reach the same entry as the coordinate form used to read it back.
    centre.SetDecorationOffsetAndScale(Chunk::ConvertBlockIndex(4, 5, 6), glm::vec3(0.1f), 2.0f);
    EXPECT_EQ(centre.GetDecorationOffsetAndScale(4, 5, 6).w, 2.0f);
    EXPECT_EQ(centre.GetDecorationOffsetAndScale(1, 2, 4), glm::vec4(0.0f));
    EXPECT_EQ(centre.GetBiome(0, 0), nullptr) << "before generation";
}

}  // namespace
