/*
 * Checks TerrainBuilder by generating small chunks from a hand-made biome over real height noise
 * and looking at the resulting blocks. Most tests go through the fixture's Generate, which fills
 * the padded biome table, seeds the noise and the chunk's random generator, and hands back the
 * block array; the height, smoothing and bad-input tests also call single builder stages directly.
 * A builder keeps its biome, height and scratch arrays between calls, so a test that skips the
 * fixture has to fill the biome table itself before heights are computed. Block arrays are ordered
 * x first, then z, then y, so one layer is a contiguous run of chunkWidth squared entries.
 */
#include "generation/terrain/TerrainBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Debug.h"
#include "generation/terrain/TerrainFixture.h"

namespace Kestrovan {
namespace {

using TestTerrain::BlockHash;
using TestTerrain::ChunkAt;
using TestTerrain::Generate;
using TestTerrain::Index;

TerrainShape DefaultShape() {
    return TerrainShape{};
}

// Highest non-Air, non-Uncalculated block of the column, or -1.
std::int32_t GroundHeight(const std::vector<BlockType>& blocks, const TerrainShape& shape,
                          std::int32_t indexY, std::int32_t x, std::int32_t z) {
    // Scanning down from the top makes the first hit the highest one. The result is a world height
    // (indexY plus the local row), while the -1 for an empty column is a plain marker without
    // indexY added. Water counts as ground here.
    for (std::int32_t y = shape.chunkHeight - 1; y >= 0; --y) {
        const BlockType block = blocks[Index(shape, x, y, z)];
        if (block != BlockType::Air && block != BlockType::Uncalculated) return indexY + y;
    }
    return -1;
}

TEST(TerrainBuilder, SameSeedAndChunkGiveSameBlocksOtherSeedsAndPlacesDiffer) {
    auto biome = TestTerrain::Hills();
    TerrainBuilder first(DefaultShape());
    TerrainBuilder second(DefaultShape());
    // The reference comes from a builder that has never been used, so the comparisons below show
    // whether a used builder still gives the same result.
    const auto reference = BlockHash(Generate(first, biome, {32, 0, -48}, 1234));
    // Another chunk in between must not leak into the next one through the scratch arrays.
    Generate(second, biome, {400, 0, 16}, 99);
    EXPECT_EQ(BlockHash(Generate(second, biome, {32, 0, -48}, 1234)), reference);
    EXPECT_EQ(BlockHash(Generate(first, biome, {32, 0, -48}, 1234)), reference);
    // Seed and position are varied one at a time: first 1234 becomes 1235 at the same place, then
    // x moves from 32 to 48 with the seed kept.
    EXPECT_NE(BlockHash(Generate(first, biome, {32, 0, -48}, 1235)), reference);
    EXPECT_NE(BlockHash(Generate(first, biome, {48, 0, -48}, 1234)), reference);
}

TEST(TerrainBuilder, DefaultWorldHasBedrockFloorGroundNearSeaLevelAndNothingAboveTheTop) {
    const TerrainShape shape = DefaultShape();
    auto biome = TestTerrain::Hills();
    TerrainBuilder builder(shape);
    std::int32_t maxBlockHeight = 0;
    const auto blocks = Generate(builder, biome, {-160, 0, 80}, 42, {}, &maxBlockHeight);

    // Both start values lie outside the possible ground range, so the first column replaces them.
    std::int32_t lowest = 1000, highest = -1;
    for (std::int32_t z = 0; z < shape.chunkWidth; ++z) {
        for (std::int32_t x = 0; x < shape.chunkWidth; ++x) {
            EXPECT_EQ(blocks[Index(shape, x, 0, z)], BlockType::Bedrock);
            // Only row 0 must be Bedrock and only rows from maxBedrockLevel up must be free of it;
            // the rows between may hold either, so they are not checked.
            for (std::int32_t y = shape.maxBedrockLevel; y < shape.chunkHeight; ++y) {
                EXPECT_NE(blocks[Index(shape, x, y, z)], BlockType::Bedrock) << x << "," << y << "," << z;
            }
            for (std::int32_t y = shape.TerrainTop(); y < shape.chunkHeight; ++y) {
                ASSERT_EQ(blocks[Index(shape, x, y, z)], BlockType::Uncalculated) << y;
            }
            // The Bedrock in row 0 keeps this from being -1, which would make the index used for
            // the Grass check invalid.
            const std::int32_t ground = GroundHeight(blocks, shape, 0, x, z);
            lowest = std::min(lowest, ground);
            highest = std::max(highest, ground);
            EXPECT_EQ(blocks[Index(shape, x, ground, z)], BlockType::Grass);
        }
    }
    // The hills span 10%..90% of the terrain height above the sea.
    EXPECT_GE(lowest, shape.seaLevel);
    EXPECT_LT(highest, shape.TerrainTop());
    // The reported height lies two rows above the highest ground of the whole chunk, not of one
    // column. It is a row within the chunk, which equals the world height here because the chunk
    // starts at y = 0.
    EXPECT_EQ(maxBlockHeight, highest + 2);
}

TEST(TerrainBuilder, OtherSizesFillEveryBlockAndKeepLayersAboveTheTerrainUncalculated) {
    TerrainShape shape;
    // A width of 8 gives 64 blocks per layer, the divisor used below to turn a block index into a
    // row.
    shape.chunkWidth = 8;
    shape.chunkHeight = 16;
    auto biome = TestTerrain::Hills();
    biome.maxHeight = 0.5f;  // ground 87..91: the chunk at 96 is all air
    TerrainBuilder builder(shape);
    for (const std::int32_t indexY : {0, 80, 96}) {
        std::int32_t maxBlockHeight = 0;
        const auto blocks = Generate(builder, biome, {8, indexY, -8}, 5, {}, &maxBlockHeight);
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            // Integer division drops x and z. In the chunk at 80, block 130 lies in row 130 / 64 =
            // 2, so its world height is 82.
            const std::int32_t y = indexY + static_cast<std::int32_t>(i / 64);
            // The fixture fills the array with Last beforehand, so a Last that is still there
            // marks a block the builder never wrote.
            ASSERT_NE(blocks[i], BlockType::Last);
            // The terrain top is 98, so the chunk at 96 is split: its rows 0 and 1 must be
            // calculated, and rows 2 to 15 must stay Uncalculated.
            if (y >= shape.TerrainTop())
                ASSERT_EQ(blocks[i], BlockType::Uncalculated) << y;
            else
                ASSERT_NE(blocks[i], BlockType::Uncalculated) << y;
        }
        // 0..15: solid all the way up; 80..95 holds the surface; 96 and 97 are air above it.
        const std::int32_t expected = indexY == 0 ? shape.chunkHeight - 1 : indexY == 96 ? 1 : -1;
        // The chunk at 80 has no fixed expected value, because its surface follows the noise; it
        // only has to report more than the all-air chunk's 1.
        if (expected >= 0)
            EXPECT_EQ(maxBlockHeight, expected) << indexY;
        else
            EXPECT_GT(maxBlockHeight, 1);
    }
}

TEST(TerrainBuilder, HeightsComeFromTheNoiseOneBlockLowerInXAndZ) {
    TerrainShape shape;
    // Without smoothing the height array holds the raw noise heights, which can then be compared
    // with a single biome evaluated by hand.
    shape.smoothingPasses = 0;
    TerrainBuilder builder(shape);
    auto biome = TestTerrain::Hills();
    // ComputeHeights reads a biome for each padded column, and this test does not go through the
    // fixture that would fill them.
    for (auto& column : builder.PaddedBiomes()) column = &biome;
    const SimplexNoise noise(7);
    builder.ComputeHeights(100, -20, noise, TestTerrain::HeightNoise());
    const std::int32_t p = shape.PaddedWidth();
    ASSERT_EQ(builder.Heights().size(), static_cast<std::size_t>(p * p));
    auto probe = TestTerrain::Hills();
    // The two opposite corners and one inner cell catch swapped axes or a wrong margin. For (0, 0)
    // the padded column is world (99, -21), and the noise is sampled at (98, -22).
    for (const auto& [col, row] : {std::pair{0, 0}, std::pair{5, 3}, std::pair{p - 1, p - 1}}) {
        // Padded (col, row) is world column (100 - 1 + col, -20 - 1 + row).
        probe.GenerateTerrain(100 - 1 + col - 1, -20 - 1 + row - 1, noise, TestTerrain::HeightNoise(),
                              shape.Levels());
        EXPECT_DOUBLE_EQ(builder.Heights()[static_cast<std::size_t>(col + row * p)], probe.groundHeight);
    }
}

TEST(TerrainBuilder, SmoothingAveragesInPlaceAndSkipsTheFirstPaddedRowAndColumn) {
    TerrainShape shape;
    shape.chunkWidth = 2;  // P = 4, inner cells (1..2, 1..2)
    TerrainBuilder builder(shape);
    auto heights = builder.Heights();
    // Each cell holds its own index, col + row * 4, so the numbers in the sums below name the
    // cells they come from.
    for (std::size_t i = 0; i < heights.size(); ++i) heights[i] = static_cast<double>(i);
    builder.SmoothHeights();
    // (1,1): neighbours with row and column >= 1 only: 6, 9, 10 (smoothed cells come later).
    const double cell5 = ((6.0 + 9.0 + 10.0) / 3.0 + 5.0) * 0.5;
    // (2,1): sees the smoothed (1,1) and the last column: cell5, 7, 9, 10, 11.
    const double cell6 = ((cell5 + 7.0 + 9.0 + 10.0 + 11.0) / 5.0 + 6.0) * 0.5;
    // In numbers: (25 / 3 + 5) / 2 is about 6.667, and that result enters the next cell's sum,
    // giving about 7.367. Smoothing from a copy of the old heights, or in another cell order,
    // would change the second value.
    EXPECT_DOUBLE_EQ(heights[5], cell5);
    EXPECT_DOUBLE_EQ(heights[6], cell6);
    EXPECT_DOUBLE_EQ(heights[0], 0.0);  // margin cells keep their values
    EXPECT_DOUBLE_EQ(heights[15], 15.0);
}

TEST(TerrainBuilder, CaveCellsBecomeAirButSandAndWaterStay) {
    TerrainShape shape;
    shape.chunkWidth = 4;
    shape.chunkHeight = 128;
    TerrainBuilder builder(shape);
    auto biome = TestTerrain::Hills();
    // Every cell of the mask is cave: only water, sand and the layers above stay non-Air.
    CaveMask mask(shape.TerrainTop(), 8);
    // The mask is 8 wide and the chunk 4, placed at offset (4, 4), so the chunk reads cells 4 to 7
    // and just fits.
    for (std::int32_t y = 0; y < mask.Height(); ++y)
        for (std::int32_t z = 0; z < 8; ++z)
            for (std::int32_t x = 0; x < 8; ++x) mask.Set(x, y, z);
    biome.stoneBlock = BlockType::Sand;  // a sand core must survive the caves
    const auto solid = Generate(builder, biome, {0, 0, 0}, 3);
    // Same builder, seed and position as the solid chunk, so the cave mask is the only difference
    // between the two arrays.
    const auto hollow = Generate(builder, biome, {0, 0, 0}, 3, ChunkCaves{&mask, 4, 4});
    for (std::size_t i = 0; i < solid.size(); ++i) {
        const BlockType before = solid[i];
        if (before == BlockType::Sand || before == BlockType::Water || before == BlockType::Uncalculated) {
            EXPECT_EQ(hollow[i], before) << i;
        } else {
            // This covers Bedrock too: a cave cell in the floor is carved like any other block
            // outside the three exceptions.
            EXPECT_EQ(hollow[i], BlockType::Air) << i;
        }
    }
}

TEST(TerrainBuilder, BadInputsAreLoggedAndFallBack) {
    // The capture has to exist before the builder, since the first error is logged by its
    // constructor.
    engine::LogCapture capture;
    TerrainShape shape;
    shape.chunkWidth = 4;
    shape.smoothingSize = 0;  // with a smoothing pass: replaced by 1
    TerrainBuilder builder(shape);
    EXPECT_EQ(builder.Shape().smoothingSize, 1);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "smoothingSize 0"));

    // A mask that does not cover the chunk: no caves, one error line.
    CaveMask tooSmall(shape.TerrainTop(), 4);
    auto biome = TestTerrain::Hills();
    const auto plain = Generate(builder, biome, {0, 0, 0}, 3);
    // From x offset 2 a chunk 4 wide needs mask cells 2 to 5, but the mask ends at 3. The blocks
    // must then equal those made with no mask at all.
    EXPECT_EQ(BlockHash(Generate(builder, biome, {0, 0, 0}, 3, ChunkCaves{&tooSmall, 2, 0})),
              BlockHash(plain));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "does not hold the chunk"), 1);

    // Columns without a biome get a default one instead of a crash.
    for (auto& column : builder.PaddedBiomes()) column = nullptr;
    const SimplexNoise noise(3);
    std::vector<BlockType> blocks(builder.BlockCount());
    engine::Random random = TerrainBuilder::ChunkRandom(3, 0, 0, 0);
    // Called directly, because the fixture's Generate would put a biome back into each column that
    // was just cleared.
    builder.Generate(blocks, 0, 0, 0, noise, TestTerrain::HeightNoise(), {}, random);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "No biome for block column"));
    EXPECT_EQ(blocks[0], BlockType::Bedrock);

    // A block array of the wrong size is refused.
    std::vector<BlockType> shortArray(10, BlockType::Last);
    builder.FillBlocks(shortArray, 0, {}, random);
    // The refused array is left as it was: its first entry still holds the fill value.
    EXPECT_EQ(shortArray[0], BlockType::Last);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Chunk block array holds 10 blocks"));
}

}  // namespace
}  // namespace Kestrovan
