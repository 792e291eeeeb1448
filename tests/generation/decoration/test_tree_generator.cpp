/*
 * Checks which blocks trees and leaf shapes place and how many random draws they take. Shapes are
 * built into a GridCanvas, which keeps both the final blocks and the list of writes, and the tests
 * compare one or the other with the expected cells. Draws are counted by comparing the next value
 * of the used GameRandom with that of a second one of the same seed, so an extra or missing draw
 * shows. The table test reads tree rows from JSON and expects refused rows to keep their defaults.
 */
#include "generation/decoration/TreeGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "BuildPaths.h"
#include "engine/core/Debug.h"
#include "generation/Biome.h"
#include "generation/decoration/GridCanvas.h"
#include "generation/decoration/LeafShapeBuilder.h"
#include "saving/GameData.h"

namespace Kestrovan::Generators {
namespace {

using Cell = std::tuple<std::int32_t, std::int32_t, std::int32_t>;

// Reads the final state, not the writes: a leaf later replaced by wood counts as wood. A set makes
// the comparison independent of the order in which cells were placed.
std::set<Cell> CellsOf(const GridCanvas& canvas, BlockType type) {
    std::set<Cell> cells;
    for (std::int32_t y = 0; y < canvas.size; ++y)
        for (std::int32_t z = 0; z < canvas.size; ++z)
            for (std::int32_t x = 0; x < canvas.size; ++x)
                if (canvas.Get(x, y, z) == type) cells.insert({x, y, z});
    return cells;
}

// Equal minimum and maximum fix the size whatever the blend, and LeafShape::Last stands for no
// crown, so the canvas ends up holding trunk blocks alone. The wood stays at the row's default,
// OakWood.
TreeRow TrunkOnly(std::int32_t width, std::int32_t height) {
    TreeRow row;
    row.minWidth = row.maxWidth = width;
    row.minHeight = row.maxHeight = height;
    row.leafShape = LeafShape::Last;
    return row;
}

TEST(TreeGenerator, TrunkWidthsCoverTheirColumnsEvenOnesTowardMinus) {
    struct Case {
        std::int32_t width;
        std::int32_t fromX, toX, fromZ, toZ;  // relative to the tree's position
    };
    // The low side reaches width / 2 rounded down and the rest goes to the high side: 4 gives
    // -2..1, 3 gives -1..1.
    const Case cases[] = {{1, 0, 0, 0, 0}, {2, -1, 0, -1, 0}, {3, -1, 1, -1, 1}, {4, -2, 1, -2, 1}};
    for (const Case& c : cases) {
        GridCanvas canvas(16);
        GameRandom random(1);
        TreeGenerator::Generate(8, 2, 8, canvas, TrunkOnly(c.width, 3), random, 0.5f);
        std::set<Cell> expected;
        for (std::int32_t y = 2; y < 5; ++y)
            for (std::int32_t x = 8 + c.fromX; x <= 8 + c.toX; ++x)
                for (std::int32_t z = 8 + c.fromZ; z <= 8 + c.toZ; ++z) expected.insert({x, y, z});
        // Comparing whole sets also catches blocks outside the trunk, which a check of single
        // cells would let through.
        EXPECT_EQ(CellsOf(canvas, BlockType::OakWood), expected) << "width " << c.width;
    }
}

TEST(TreeGenerator, CrownFirstTrunkThroughItAndNoDrawsWithoutAlternateWood) {
    TreeRow row;
    row.minWidth = row.maxWidth = 1;
    row.minHeight = row.maxHeight = 5;
    row.minLeafRange = row.maxLeafRange = 3;
    GridCanvas canvas(16);
    GameRandom random(9);
    GameRandom untouched(9);
    // The crown has to be placed before the trunk. In the other order leaves could take the
    // trunk's cells inside the sphere.
    TreeGenerator::Generate(8, 1, 8, canvas, row, random, 0.0f);
    // Sphere of size 4 around (8, 5, 8): the trunk (y 1..5) replaced the leaves in its column.
    for (std::int32_t y = 1; y <= 5; ++y) EXPECT_EQ(canvas.Get(8, y, 8), BlockType::OakWood) << y;
    EXPECT_GT(canvas.Count(BlockType::OakLeaves), 20);
    // Equal next values mean that the tree took no draw at all, so a row without alternate wood
    // leaves the random sequence of later decoration unchanged.
    EXPECT_EQ(random.NextUInt(), untouched.NextUInt());

    // With an alternate wood each trunk block draws once.
    row.alternateWoodType = BlockType::OakWoodVines;
    row.alternateWoodChance = 0.5f;
    GridCanvas second(16);
    GameRandom drawn(9);
    GameRandom reference(9);
    TreeGenerator::Generate(8, 1, 8, second, row, drawn, 0.0f);
    // One draw for each of the five trunk blocks, whether or not it turns into the alternate wood.
    for (int k = 0; k < 5; ++k) reference.NextDouble();
    EXPECT_EQ(drawn.NextUInt(), reference.NextUInt());
}

TEST(TreeGenerator, HeightsAndWidthsFollowTheBlendUnlessTheirRangeIsEmpty) {
    TreeRow row = TrunkOnly(1, 4);
    row.maxHeight = 8;
    row.maxWidth = 3;
    // Height runs from 4 to 8 and width from 1 to 3. A blend of 0.5 gives height 6 and width 2, so
    // 6 * 2 * 2 = 24 blocks; a blend of -1 gives the minimum, just as 0 does.
    for (const auto& [blend, height, wood] : {std::tuple{0.0f, 4, 4}, std::tuple{0.5f, 6, 6 * 4},
                                              std::tuple{1.0f, 8, 8 * 9}, std::tuple{-1.0f, 4, 4}}) {
        GridCanvas canvas(20);
        GameRandom random(2);
        TreeGenerator::Generate(10, 0, 10, canvas, row, random, blend);
        EXPECT_EQ(canvas.Count(BlockType::OakWood), wood) << blend;
        // Column (10, 10) belongs to the trunk at every width, because even widths grow toward
        // minus. The tree starts at y 0, so its top block is at height - 1.
        EXPECT_EQ(canvas.Get(10, height - 1, 10), BlockType::OakWood) << blend;
        EXPECT_NE(canvas.Get(10, height, 10), BlockType::OakWood) << blend;
    }
}

TEST(LeafShapes, SmallShapesPlaceExactlyTheirCells) {
    GridCanvas sphere(9);
    // The size is not a plain distance limit: a diagonal neighbour in the same layer is about 1.41
    // away, less than 1.53, and still stays empty.
    LeafShapeBuilder::FillSphere(4, 4, 4, 1.53f, sphere, BlockType::OakLeaves, false);
    const std::set<Cell> centreAndSix{{4, 4, 4}, {3, 4, 4}, {5, 4, 4}, {4, 3, 4},
                                      {4, 5, 4}, {4, 4, 3}, {4, 4, 5}};
    EXPECT_EQ(CellsOf(sphere, BlockType::OakLeaves), centreAndSix);

    GridCanvas cut(9);
    // At size 1 the pyramid is a single block, so the cut form has nothing left to place.
    LeafShapeBuilder::FillPyramid(4, 6, 4, 1, true, cut, BlockType::OakLeaves, false);
    EXPECT_EQ(cut.Count(BlockType::OakLeaves), 0);
    GridCanvas whole(9);
    LeafShapeBuilder::FillPyramid(4, 6, 4, 1, false, whole, BlockType::OakLeaves, false);
    EXPECT_EQ(CellsOf(whole, BlockType::OakLeaves), (std::set<Cell>{{4, 6, 4}}));

    GridCanvas cube(9);
    // Size 0 must not even attempt a write, hence the look at writes and not at the blocks. The
    // same canvas can then serve for size 1, which gives 8 blocks and not one.
    LeafShapeBuilder::FillCube(4, 4, 4, 0, cube, BlockType::OakLeaves, false);
    EXPECT_TRUE(cube.writes.empty());
    LeafShapeBuilder::FillCube(4, 4, 4, 1, cube, BlockType::OakLeaves, false);
    EXPECT_EQ(cube.Count(BlockType::OakLeaves), 8);
}

TEST(LeafShapes, CustomRowsOfWidthOneNeverReplaceWiderRowsDo) {
    GridCanvas canvas(9, BlockType::Stone);
    // Rows run from the top down: width 1 at y 6, then width 3 at y 5, which makes 1 + 9 writes.
    const int rows[] = {1, 3};
    GameRandom random(4);
    LeafShapeBuilder::FillCustomShape(4, 6, 4, rows, false, canvas, BlockType::OakLeaves,
                                      BlockType::OakLeaves, 0.0f, true, random);
    // An ASSERT, because the lines below index into writes and would read past its end if the list
    // were empty.
    ASSERT_EQ(canvas.writes.size(), 1u + 9u);
    EXPECT_FALSE(canvas.writes[0].overwrite);
    EXPECT_EQ(canvas.Get(4, 6, 4), BlockType::Stone);
    EXPECT_TRUE(std::all_of(canvas.writes.begin() + 1, canvas.writes.end(),
                            [](const auto& w) { return w.overwrite; }));
    EXPECT_EQ(canvas.Get(3, 5, 5), BlockType::OakLeaves);
}

TEST(TreeGenerator, BiomeTreesNeedGrassSeaLevelAndTheTreeBand) {
    Biomes::Biome biome;
    biome.grassBlock = BlockType::Grass;
    biome.treeType = TreeType::Oak;
    biome.minTreeLevel = 90;
    biome.maxTreeLevel = 100;
    TreeTable table;
    struct Case {
        BlockType below;
        std::int32_t worldY;
        bool built;
    };
    // The band 90 to 100 includes its lower end, so 90 builds while 89 fails although it is above
    // the sea level of 86 passed below. 101 is past the top, and Sand and Stone fail inside the
    // band.
    const Case cases[] = {{BlockType::Grass, 90, true},   {BlockType::Sand, 90, false},
                          {BlockType::Stone, 95, false},  {BlockType::Grass, 85, false},
                          {BlockType::Grass, 101, false}, {BlockType::Grass, 89, false}};
    for (const Case& c : cases) {
        GridCanvas canvas(16);
        // The ground is one below the tree's canvas height of 4. The world height is handed over
        // separately, so the cases vary it without moving anything in the canvas.
        canvas.Put(8, 3, 8, c.below);
        GameRandom random(1);
        EXPECT_EQ(TreeGenerator::GenerateForBiome(8, 4, 8, c.worldY, canvas, biome, table, 86, random, 0.0f),
                  c.built)
            << BlockTypeName(c.below) << " at " << c.worldY;
        EXPECT_EQ(canvas.Get(8, 4, 8) == BlockType::OakWood, c.built);
    }
}

TEST(TreeTable, AuthoredTreesLoadAndBadRowsKeepTheBuiltInRow) {
    engine::LogCapture capture;
    const TreeTable authored = TreeTable::Load(std::string(KV_SOURCE_DIR) + "/assets/trees.json");
    // Must be read before Parse runs, since the capture goes on counting and the bad rows below
    // add to it.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
    ASSERT_EQ(authored.rows.size(), 6u);
    EXPECT_EQ(authored.Row(TreeType::Pine).leafShape, LeafShape::ThinPyramid);

    const TreeTable parsed = TreeTable::Parse(R"({"trees": [
        {"type": "Oak", "minHeight": 9, "maxHeight": 3},
        {"type": "Pine", "alternateWoodChance": 1.5},
        {"type": "Birch", "minHeight": 2, "maxHeight": 3, "leafShape": "Cube"}]})",
                                              "trees.json");
    // A default TreeRow is what a refused type keeps. Oak is refused because its minimum height 9
    // is above its maximum 3, Pine because a chance of 1.5 exceeds 1.
    const TreeRow builtIn;
    EXPECT_EQ(parsed.Row(TreeType::Oak).minHeight, builtIn.minHeight);
    EXPECT_EQ(parsed.Row(TreeType::Pine).alternateWoodChance, 0.0f);
    EXPECT_EQ(parsed.Row(TreeType::Birch).leafShape, LeafShape::Cube);
    // Two bad rows and three missing ones.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 5u);
    // A type outside the table gives the first row itself, so the addresses are compared and not
    // the contents.
    EXPECT_EQ(&parsed.Row(static_cast<TreeType>(40)), &parsed.rows.front());
}

}  // namespace
}  // namespace Kestrovan::Generators
