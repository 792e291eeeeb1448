/*
 * Exercises the shared CaveMap, which carves regions into masks, hands them out and frees them.
 * Its state is common to the whole program, so the fixture sets it up with the same settings and
 * seed before each case and clears it afterwards. The cases compare masks by hash, by identity or
 * by the blocks that terrain generation makes from them. Between them they hold that a region's
 * caves depend on the seed and region alone, whatever was carved, released or initialised before.
 */
#include "generation/caves/CaveMap.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/Debug.h"
#include "fixtures/TestTerrain.h"
#include "generation/caves/CaveRegionBuilder.h"
#include "generation/terrain/TerrainFixture.h"
#include "saving/GameData.h"
#include "world/Chunk.h"

namespace Kestrovan {
namespace {

// The shared small world with its tunnels allowed higher and fewer caves started.
CaveWorldShape MapShape() {
    CaveWorldShape shape = KestrovanTest::SmallCaveShape();
    shape.cavesLevel = 36;
    return shape;
}

CaveSettings MapCaves() {
    CaveSettings settings = KestrovanTest::ShortCaves();
    settings.caveSpawnChance = 30;
    return settings;
}

// Settings, shape and seed are the same for every case, so a CaveRegionBuilder given these three
// carves the same caves as the map. The order test relies on that to get a region without its
// neighbours' caves.
class CaveMapTest : public ::testing::Test {
protected:
    void SetUp() override { CaveMap::Initialise(MapCaves(), MapShape(), 31337); }
    void TearDown() override { CaveMap::Clear(); }
};

// Copies the sizes and levels that terrain and caves both use. If the two shapes disagreed on
// them, a mask cell would no longer stand for the block at the same place.
TerrainShape TerrainFor(const CaveWorldShape& caves) {
    TerrainShape shape;
    shape.chunkWidth = caves.chunkWidth;
    shape.chunkHeight = caves.chunkHeight;
    shape.seaLevel = caves.seaLevel;
    shape.maxTerrainHeight = caves.maxTerrainHeight;
    shape.maxBedrockLevel = caves.maxBedrockLevel;
    return shape;
}

// Blocks of chunk (cx, cz) inside `region`, with the given mask (default: the map's).
std::uint64_t ChunkHash(const BlockPosition& region, std::int32_t cx, std::int32_t cz,
                        std::shared_ptr<const CaveMask> mask = nullptr) {
    const CaveWorldShape caves = MapShape();
    TerrainBuilder builder(TerrainFor(caves));
    auto biome = TestTerrain::Hills();
    biome.minHeight = 0.0f;
    biome.maxHeight = 0.2f;  // low ground, so tunnels and ravines reach the grass
    // The fallback needs a region that is already carved, as the map answers null for one it does
    // not hold.
    if (!mask) mask = CaveMap::GetMask(region);
    const std::int32_t width = caves.RegionWidth();
    // This position is in world blocks, while the offsets in ChunkCaves below count from the
    // region's own corner. They differ by the region index times the region width.
    const TestTerrain::ChunkAt at{region.x() * width + cx * caves.chunkWidth, 0,
                                  region.z() * width + cz * caves.chunkWidth};
    // The mask goes in as a raw pointer. The shared pointer parameter keeps it alive until the
    // hash is done, even if the map lets go of its own share.
    return TestTerrain::BlockHash(TestTerrain::Generate(
        builder, biome, at, 31337, ChunkCaves{mask.get(), cx * caves.chunkWidth, cz * caves.chunkWidth}));
}

std::array<BlockPosition, 9> Around(const BlockPosition& centre) {
    std::array<BlockPosition, 9> regions;
    std::size_t i = 0;
    // Rows run along z with x innermost, so the centre itself lands at index 4.
    for (std::int32_t dz = -1; dz <= 1; ++dz)
        for (std::int32_t dx = -1; dx <= 1; ++dx)
            regions[i++] = BlockPosition(centre.x() + dx, 0, centre.z() + dz);
    return regions;
}

TEST_F(CaveMapTest, ChunkBlocksDoNotDependOnTheOrderRegionsAreCarvedIn) {
    const BlockPosition region(2, 0, 5);
    const std::int32_t chunks = MapShape().regionSize;

    // The region's own caves alone: some chunks must differ from it, or no neighbour reaches in.
    const CaveRegionBuilder builder(MapCaves(), MapShape(), 31337);
    // Built past the map, straight from the builder, so the map still holds nothing when the first
    // order begins.
    auto own = std::make_shared<CaveMask>(MapShape().TotalWorldHeight(), MapShape().RegionWidth());
    ASSERT_TRUE(builder.CarveSourceInto(region, region, *own));

    // Order one: the region first, alone.
    CaveMap::CarveRegion(region);
    ASSERT_TRUE(CaveMap::IsRegionCarved(region));
    // Read straight after the carve, because carving leaves its mark on this shared generator and
    // each draw moves it on. An extra draw before this one would change the value the second order
    // is compared with.
    const std::uint32_t villageDraw = GameData::cavesRandom.NextUInt();
    // Holding the pointer keeps this mask readable after the Clear below, so its hash can be
    // compared with the second one.
    const auto first = CaveMap::GetMask(region);
    std::vector<std::uint64_t> hashes;
    for (std::int32_t cz = 0; cz < chunks; ++cz)
        for (std::int32_t cx = 0; cx < chunks; ++cx) hashes.push_back(ChunkHash(region, cx, cz));
    // Counts the chunks whose blocks change when the neighbours' caves are left out. With none,
    // both orders would agree trivially and the test would prove nothing.
    std::int32_t reachedByNeighbours = 0;
    for (std::int32_t cz = 0; cz < chunks; ++cz)
        for (std::int32_t cx = 0; cx < chunks; ++cx)
            reachedByNeighbours +=
                ChunkHash(region, cx, cz, own) != hashes[static_cast<std::size_t>(cx + cz * chunks)];
    ASSERT_GT(reachedByNeighbours, 0) << "no neighbour cave reaches this region's blocks; pick another seed";

    // Order two: a fresh map, the neighbours first in reverse, then the region.
    CaveMap::Clear();
    auto neighbours = Around(region);
    for (auto it = neighbours.rbegin(); it != neighbours.rend(); ++it) {
        if (!(*it == region)) CaveMap::CarveRegion(*it);
    }
    // Carving all eight neighbours must not count as carving the region between them, even though
    // their caves cut into it.
    EXPECT_FALSE(CaveMap::IsRegionCarved(region));
    CaveMap::CarveRegion(region);
    EXPECT_EQ(GameData::cavesRandom.NextUInt(), villageDraw);
    EXPECT_EQ(CaveMap::GetMask(region)->Hash(), first->Hash());
    // Walks the hashes in the order they were pushed, z outside and x inside. Both loops have to
    // keep that order.
    std::size_t i = 0;
    for (std::int32_t cz = 0; cz < chunks; ++cz)
        for (std::int32_t cx = 0; cx < chunks; ++cx)
            EXPECT_EQ(ChunkHash(region, cx, cz), hashes[i++]) << cx << "," << cz;
}

TEST_F(CaveMapTest, CarvingTwiceKeepsTheFirstMaskAndOtherSeedsCarveOtherCaves) {
    const BlockPosition region(-1, 0, 0);
    CaveMap::CarveRegion(region);
    const auto mask = CaveMap::GetMask(region);
    ASSERT_TRUE(mask);
    CaveMap::CarveRegion(region);
    // Compares pointers, not contents: the second call must keep the very same mask and not swap
    // in an equal one.
    EXPECT_EQ(CaveMap::GetMask(region), mask);
    EXPECT_EQ(CaveMap::LiveMaskCount(), 1U);

    // Another seed empties the map. The local pointer still holds the first seed's mask for the
    // comparisons that follow.
    CaveMap::Initialise(MapCaves(), MapShape(), 31338);
    EXPECT_FALSE(CaveMap::IsRegionCarved(region));
    CaveMap::CarveRegion(region);
    const std::uint64_t otherSeed = CaveMap::GetMask(region)->Hash();
    EXPECT_NE(otherSeed, mask->Hash());

    // The first seed handed in again (a client learning the host's seed, then leaving) drops the
    // other seed's masks and carves the first seed's caves again.
    CaveMap::Initialise(MapCaves(), MapShape(), 31337);
    EXPECT_EQ(CaveMap::LiveMaskCount(), 0U);
    CaveMap::CarveRegion(region);
    EXPECT_EQ(CaveMap::GetMask(region)->Hash(), mask->Hash());
    EXPECT_EQ(CaveMap::LiveMaskCount(), 1U);
}

TEST_F(CaveMapTest, ReleasingFarRegionsKeepsMemoryFlatOnALongWalkAndRebuildsTheSameMasks) {
    CaveMap::CarveRegion({0, 0, 0});
    const std::uint64_t origin = CaveMap::GetMask({0, 0, 0})->Hash();
    // Only the origin is alive here, so the total is the size of that one mask and makes a fair
    // starting maximum.
    std::size_t largestMask = CaveMap::LiveMaskBytes();

    std::size_t mostAlive = 0;
    BlockPosition centre(0, 0, 0);
    // Twenty steps lead from (0, 0) to (20, 20) and twenty more to (40, 0), so the walk ends far
    // from the origin and its mask must have been dropped on the way.
    for (std::int32_t step = 0; step < 40; ++step) {
        // A diagonal walk with a turn: every pass carves the player's 3 x 3 regions.
        centre = BlockPosition(centre.x() + 1, 0, centre.z() + (step < 20 ? 1 : -1));
        for (const BlockPosition& region : Around(centre)) {
            CaveMap::CarveRegion(region);
            largestMask = std::max(largestMask, CaveMap::GetMask(region)->ByteSize());
        }
        // Measured before the release, when the count peaks. A diagonal step shares four of the
        // nine regions with the last square, so five old ones are still alive beside the nine new.
        mostAlive = std::max(mostAlive, CaveMap::LiveMaskCount());
        CaveMap::ReleaseRegionsOutside(centre, 1);
        EXPECT_LE(CaveMap::LiveMaskCount(), 9U);
    }
    EXPECT_LE(mostAlive, 9U + 5U);  // the previous centre's far side, freed after the pass
    // A mask's size follows its caves, so the bound is nine of the largest, held by exactly the
    // nine around the player.
    std::size_t aroundBytes = 0;
    for (const BlockPosition& region : Around(centre)) aroundBytes += CaveMap::GetMask(region)->ByteSize();
    EXPECT_EQ(CaveMap::LiveMaskBytes(), aroundBytes);
    EXPECT_LE(CaveMap::LiveMaskBytes(), 9 * largestMask);
    EXPECT_FALSE(CaveMap::IsRegionCarved({0, 0, 0}));

    CaveMap::CarveRegion({0, 0, 0});
    EXPECT_EQ(CaveMap::GetMask({0, 0, 0})->Hash(), origin);
    // Frees one named region, unlike the distance-based release used during the walk.
    CaveMap::ReleaseRegion({0, 0, 0});
    EXPECT_FALSE(CaveMap::IsRegionCarved({0, 0, 0}));
}

TEST_F(CaveMapTest, ReaderKeepsItsMaskAfterTheRegionIsFreed) {
    CaveMap::CarveRegion({1, 0, 1});
    const auto held = CaveMap::GetMask({1, 0, 1});
    // The map drops its share of the mask here, and the pointer taken above becomes what keeps it
    // alive.
    CaveMap::Clear();
    ASSERT_TRUE(held);
    EXPECT_EQ(CaveMap::GetMask({1, 0, 1}), nullptr);
    EXPECT_GT(held->CountSet(), 0U);  // still readable
}

TEST_F(CaveMapTest, IsCaveReadsTheChunksRegionMaskAndAnswersFalseWhenItCannot) {
    engine::LogCapture capture;
    Chunk chunk;
    chunk.regionIndex = BlockPosition(0, 0, 0);
    chunk.indexY = 0;
    // The chunk's place is given in blocks from the region's corner, so chunk cell (1, 20, 2) is
    // mask cell (9, 20, 18).
    chunk.xIndexWithinRegion = 8;
    chunk.zIndexWithinRegion = 16;

    // With no mask the answer is false, the same as for solid ground, so only the log tells the
    // two apart.
    EXPECT_FALSE(CaveMap::IsCave(chunk, 1, 20, 2));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "No cave mask for region: 0,0,0"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Info: X = 1 Y = 20 Z = 2"));

    CaveMap::CarveRegion({0, 0, 0});
    const auto mask = CaveMap::GetMask({0, 0, 0});
    // Counts agreements and checks the total once, 64 columns times the height, instead of
    // reporting thousands of cells one by one.
    std::int32_t agree = 0;
    for (std::int32_t y = 0; y < mask->Height(); ++y)
        for (std::int32_t z = 0; z < 8; ++z)
            for (std::int32_t x = 0; x < 8; ++x)
                agree += CaveMap::IsCave(chunk, x, y, z) == mask->Get(x + 8, y, z + 16);
    EXPECT_EQ(agree, mask->Height() * 64);

    capture.Clear();
    // The height itself is the first y outside, as cells run from 0 to height - 1.
    EXPECT_FALSE(CaveMap::IsCave(chunk, 0, mask->Height(), 0));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "outside the region's mask"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Y: outside"));
}

}  // namespace
}  // namespace Kestrovan
