// Which regions keep their cave masks: those the player's spawn range (with the margin) reaches.
#include <gtest/gtest.h>

#include "fixtures/ChunkWorld.h"
#include "fixtures/TestTerrain.h"
#include "generation/caves/CaveMap.h"

namespace {

using Kestrovan::BlockPosition;
using Kestrovan::CaveMap;
using Kestrovan::ChunkManager;
using KestrovanTest::ChunkWorld;

TEST(CaveRegions, TheSpanCoversTheRegionsTheSpawnRangeReaches) {
    ChunkWorld world;  // regions of 24 chunks
    ChunkManager& manager = world.manager();
    const BlockPosition region(5, 0, -2);
    struct Case {
        std::int32_t range, localX, localZ;
        BlockPosition low, high;
    };
    // Offsets from the region; the margin is CaveRegionMargin chunks beyond the range.
    const Case cases[] = {
        {8, 12, 12, {0, 0, 0}, {0, 0, 0}},     // the start of a new world: one region
        {8, 1, 12, {-1, 0, 0}, {0, 0, 0}},     // near the low x border
        {8, 12, 22, {0, 0, 0}, {0, 0, 1}},     // near the high z border
        {8, 0, 23, {-1, 0, 0}, {0, 0, 1}},     // a corner
        {16, 12, 12, {-1, 0, -1}, {1, 0, 1}},  // the default range spans the neighbours
        {60, 12, 12, {-1, 0, -1}, {1, 0, 1}},  // never beyond the eight neighbours
    };
    for (const Case& c : cases) {
        manager.maxSpawnRange = c.range;
        const auto span = manager.CaveRegionsAround(region, BlockPosition(c.localX, 0, c.localZ));
        const BlockPosition low(region.x() + c.low.x(), 0, region.z() + c.low.z());
        const BlockPosition high(region.x() + c.high.x(), 0, region.z() + c.high.z());
        EXPECT_EQ(span.low, low) << c.range << " at " << c.localX << "," << c.localZ;
        EXPECT_EQ(span.high, high) << c.range << " at " << c.localX << "," << c.localZ;
        EXPECT_TRUE(span.Contains(region));
        EXPECT_FALSE(span.Contains(BlockPosition(high.x() + 1, 0, region.z())));
    }
}

// A span that narrows as the player moves on within a region leaves the neighbours' masks alone:
// freeing and carving them again moved resident memory up and down on every crossing.
TEST(CaveRegions, ThePlayersRegionAndItsNeighboursKeepTheirMasksWhenTheSpanNarrows) {
    ChunkWorld world;
    ChunkManager& manager = world.manager();
    CaveMap::Initialise(KestrovanTest::ShortCaves(), KestrovanTest::SmallCaveShape(), 31337);
    const BlockPosition centre(5, 0, -2);
    const BlockPosition farAway(centre.x() + 2, 0, centre.z());
    for (std::int32_t dz = -1; dz <= 1; ++dz)
        for (std::int32_t dx = -1; dx <= 1; ++dx)
            CaveMap::CarveRegion(BlockPosition(centre.x() + dx, 0, centre.z() + dz));
    CaveMap::CarveRegion(farAway);

    manager.maxSpawnRange = 8;
    const auto span = manager.CaveRegionsAround(centre, BlockPosition(12, 0, 12));
    ASSERT_EQ(span.low, span.high);  // the span holds the centre alone
    manager.ReleaseDistantCaveMasks(span);
    manager.ApplyCaveMaskReleases();
    EXPECT_EQ(CaveMap::LiveMaskCount(), 9U);
    EXPECT_TRUE(CaveMap::IsRegionCarved(BlockPosition(centre.x() + 1, 0, centre.z() - 1)));
    EXPECT_FALSE(CaveMap::IsRegionCarved(farAway));
    CaveMap::Clear();
}

}  // namespace
