/*
 * Holds CaveMask to a plain array with one flag per cell, over sizes that leave its bricks partly
 * outside the mask. It also pins what brick storage has to deliver: memory that follows the bricks
 * touched, and a count and hash that depend on the size and the cells set, not on the order of
 * setting them. The last case takes a mask from CaveRegionBuilder and checks that it is handed
 * over without spare capacity.
 */
#include "generation/caves/CaveMask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "fixtures/TestTerrain.h"
#include "generation/caves/CaveRegionBuilder.h"

namespace Kestrovan {
namespace {

struct Cell {
    std::int32_t x, y, z;
};

// Every cell on a brick face near the corners and the far edges, plus a scatter with repeats.
std::vector<Cell> EdgeAndScatteredCells(std::int32_t height, std::int32_t width) {
    std::vector<Cell> cells;
    // Picks the cells on both sides of a brick face, such as 7 and 8, and those near the far edge.
    // Small sizes lose the values that fall outside or repeat: size 9 keeps 0, 7, 8 and 1, and
    // size 1 keeps only 0.
    const auto near = [](std::int32_t size) {
        std::vector<std::int32_t> at;
        for (const std::int32_t v : {0, 7, 8, 15, 16, size - 9, size - 8, size - 1})
            if (v >= 0 && v < size && std::find(at.begin(), at.end(), v) == at.end()) at.push_back(v);
        return at;
    };
    for (const std::int32_t y : near(height))
        for (const std::int32_t z : near(width))
            for (const std::int32_t x : near(width)) cells.push_back({x, y, z});
    // A constant seed, and a generator whose sequence the standard lays down, give the same cells
    // on every run and platform.
    std::mt19937 random(7);
    for (std::int32_t i = 0; i < 200; ++i) {
        cells.push_back({static_cast<std::int32_t>(random() % static_cast<unsigned>(width)),
                         static_cast<std::int32_t>(random() % static_cast<unsigned>(height)),
                         static_cast<std::int32_t>(random() % static_cast<unsigned>(width))});
    }
    // Guarantees at least one repeat, so a count that went up on every Set would be caught.
    cells.push_back(cells.front());
    return cells;
}

TEST(CaveMask, AgreesWithAPlainCellSetOverSizesThatAreNotBrickMultiples) {
    // Each pair is height first, then width, matching the CaveMask constructor.
    const std::array<std::array<std::int32_t, 2>, 6> sizes{
        {{1, 1}, {7, 9}, {9, 17}, {16, 8}, {25, 24}, {98, 13}}};
    for (const auto& [height, width] : sizes) {
        SCOPED_TRACE(testing::Message() << height << " high, " << width << " wide");
        const std::vector<Cell> cells = EdgeAndScatteredCells(height, width);
        // One flat index for each cell, with x fastest, then z, then y. At width 9 the cell x = 1,
        // y = 2, z = 3 gives 1 + 9 * (3 + 9 * 2) = 190.
        const auto index = [&](std::int32_t x, std::int32_t y, std::int32_t z) {
            return static_cast<std::size_t>(x + width * (z + width * y));
        };
        std::vector<bool> reference(static_cast<std::size_t>(height * width * width));
        CaveMask mask(height, width);
        for (const Cell& c : cells) {
            ASSERT_TRUE(mask.Contains(c.x, c.y, c.z));
            mask.Set(c.x, c.y, c.z);
            reference[index(c.x, c.y, c.z)] = true;
        }
        // Counts mismatches over all cells, the unset ones included, so a Set that also marked a
        // neighbour would show.
        std::size_t wrong = 0;
        for (std::int32_t y = 0; y < height; ++y)
            for (std::int32_t z = 0; z < width; ++z)
                for (std::int32_t x = 0; x < width; ++x)
                    wrong += mask.Get(x, y, z) != reference[index(x, y, z)];
        EXPECT_EQ(wrong, 0U);
        EXPECT_EQ(mask.CountSet(),
                  static_cast<std::size_t>(std::count(reference.begin(), reference.end(), true)));
        // One step past the end on each axis in turn, with the other two coordinates valid.
        EXPECT_FALSE(mask.Contains(width, 0, 0));
        EXPECT_FALSE(mask.Contains(0, height, 0));
        EXPECT_FALSE(mask.Contains(0, 0, width));

        // The same cells in another order fill the bricks in another order: same mask, same hash.
        std::vector<Cell> shuffled = cells;
        std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(11));
        CaveMask reordered(height, width);
        for (const Cell& c : shuffled) reordered.Set(c.x, c.y, c.z);
        // Only this mask is shrunk, so the equal hashes below also show that spare capacity does
        // not enter the hash.
        reordered.ShrinkToFit();
        EXPECT_EQ(reordered.Hash(), mask.Hash());
        EXPECT_EQ(reordered.CountSet(), mask.CountSet());

        // One cell fewer is another mask.
        CaveMask fewer(height, width);
        // Leaves out every copy of the far corner cell, which the edge list always contains. At
        // size 1 by 1 that is the only cell, so the mask stays empty.
        for (const Cell& c : cells)
            if (c.x != width - 1 || c.y != height - 1 || c.z != width - 1) fewer.Set(c.x, c.y, c.z);
        EXPECT_NE(fewer.Hash(), mask.Hash());
    }
}

TEST(CaveMask, HoldsOnlyTheBricksItsCellsTouch) {
    constexpr std::int32_t height = 98;
    constexpr std::int32_t width = 384;
    // One bit per cell would take 98 * 384 * 384 / 8 = 1806336 bytes. The first factor is a
    // size_t, so the product is worked out in that type.
    constexpr std::size_t denseBytes = std::size_t{height} * width * width / 8;
    CaveMask empty(height, width);
    CaveMask mask(height, width);
    for (std::int32_t y = 40; y < 48; ++y)
        for (std::int32_t x = 100; x < 164; ++x) mask.Set(x, y, 200);  // 8 bricks
    // A lone cell in the last corner, far from the others, must cost little more than the brick
    // that holds it.
    mask.Set(width - 1, height - 1, width - 1);
    EXPECT_LT(empty.ByteSize(), denseBytes / 10);
    EXPECT_LT(mask.ByteSize(), empty.ByteSize() + 2048);
    EXPECT_EQ(mask.CountSet(), 8U * 64U + 1U);
    EXPECT_TRUE(mask.Get(width - 1, height - 1, width - 1));
    EXPECT_FALSE(mask.Get(width - 1, height - 1, width - 2));
    EXPECT_NE(mask.Hash(), empty.Hash());
    // Two empty masks of different width still hash apart, so the size has to be part of the hash.
    EXPECT_NE(CaveMask(height, width - 1).Hash(), empty.Hash());
}

TEST(CaveMask, BuiltMaskKeepsNoGrowthSlack) {
    const auto built =
        CaveRegionBuilder(KestrovanTest::ShortCaves(), KestrovanTest::SmallCaveShape(), 77).Build({3, 0, -2});
    ASSERT_TRUE(built);
    ASSERT_GT(built->CountSet(), 0U);
    // Copying serves as the yardstick: if the built mask had kept growth slack, it would report
    // more bytes than its copy.
    const CaveMask tight = *built;  // a copy holds exactly what it needs
    EXPECT_EQ(built->ByteSize(), tight.ByteSize());
    EXPECT_EQ(tight.Hash(), built->Hash());
}

}  // namespace
}  // namespace Kestrovan
