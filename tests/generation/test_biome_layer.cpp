/*
 * Pins down the parts that biome layers are built from: the seeded random draws, the packed biome
 * value and the pool of int arrays. A layer mixes its own seed with the world seed, then with a
 * cell's coordinates, and each draw moves the cell's state on by one step, so the expected numbers
 * hold only for this exact order of calls. The pool hands out arrays that stay taken until
 * ReleaseAll, and it belongs to the calling thread, so the pool tests release everything before
 * they start.
 */
#include "generation/layers/BiomeLayer.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "LayerFixtures.h"
#include "generation/RawBiomeData.h"
#include "generation/layers/LayerArrayPool.h"

namespace Kestrovan {
namespace {

using Biomes::RawBiomeData;

// Adds only the GetValues override, with an empty result, so that a layer can be created and its
// seed functions called directly.
class ProbeLayer : public BiomeLayer {
public:
    using BiomeLayer::BiomeLayer;
    std::span<const int> GetValues(int, int, int) override { return {}; }
};

// Reference values from an independent implementation of the wrapping seed arithmetic.
TEST(BiomeLayer, SeedsAndDrawsMatchReference) {
    ProbeLayer layer(1);
    EXPECT_EQ(layer.layerSeed, 3107951898966440229LL);
    EXPECT_EQ(ProbeLayer(2000).layerSeed, -8774101820360152064LL);
    // Stays zero until ApplyWorldSeed is called, which therefore has to come before any cell is
    // seeded.
    EXPECT_EQ(layer.worldLayerSeed, 0);
    layer.ApplyWorldSeed(666);
    EXPECT_EQ(layer.worldLayerSeed, -2853866205095869143LL);
    layer.SeedCell(3, -5);
    EXPECT_EQ(layer.cellSeed, 7979321665136329477LL);
    EXPECT_EQ(layer.RandomBelow(10), 9);
    EXPECT_EQ(layer.RandomBelow(10), 3);
    EXPECT_EQ(layer.RandomBelow(10), 8);

    ProbeLayer negative(-7);
    negative.ApplyWorldSeed(-123456789);
    EXPECT_EQ(negative.worldLayerSeed, 6406223237797978610LL);
    negative.SeedCell(-1000, 77);
    // With negative seeds and coordinates the mixed state can be negative as well, but a draw must
    // still land in 0 to 6.
    for (int expected : {0, 0, 2, 1}) EXPECT_EQ(negative.RandomBelow(7), expected);
}

TEST(BiomeLayer, DrawsDependOnlyOnTheCell) {
    ProbeLayer layer(42);
    layer.ApplyWorldSeed(9);
    std::vector<int> first;
    layer.SeedCell(-12, 40);
    for (int i = 0; i < 5; ++i) first.push_back(layer.RandomBelow(1000));
    // A hundred other cells are seeded and drawn from in between. If anything but the cell itself
    // fed the state, the repeated draws for (-12, 40) would differ from the first five.
    for (int x = -50; x < 50; ++x) {
        layer.SeedCell(x, -x * 7);
        for (int i = 0; i < 3; ++i) {
            const int v = layer.RandomBelow(13);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, 13);
        }
    }
    layer.SeedCell(-12, 40);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(layer.RandomBelow(1000), first[static_cast<std::size_t>(i)]);

    // A bound of 1 still advances the state.
    layer.SeedCell(5, 5);
    const std::int64_t before = layer.cellSeed;
    EXPECT_EQ(layer.RandomBelow(1), 0);
    // Skipping the step for a bound of 1 would shift each later draw in the same cell.
    EXPECT_NE(layer.cellSeed, before);
}

TEST(BiomeLayer, PickMajorityDrawsOnlyWhenUndecided) {
    ProbeLayer layer(3);
    layer.ApplyWorldSeed(1);
    struct Case {
        int a, b, c, d;
        int expected;  // -1: any of the four, by a draw
    };
    // Nine cases have a clear winner: three or four equal values, or one pair against two
    // different singles. The last three do not: two pairs, four different values, and two pairs
    // again in another order.
    for (const Case k :
         {Case{5, 5, 7, 8, 5}, Case{1, 7, 7, 7, 7}, Case{2, 2, 2, 9, 2}, Case{3, 4, 3, 3, 3},
          Case{3, 4, 3, 5, 3}, Case{3, 4, 5, 3, 3}, Case{1, 6, 6, 2, 6}, Case{1, 6, 2, 6, 6},
          Case{1, 2, 8, 8, 8}, Case{5, 5, 7, 7, -1}, Case{1, 2, 3, 4, -1}, Case{5, 7, 7, 5, -1}}) {
        layer.SeedCell(0, 0);
        const std::int64_t before = layer.cellSeed;
        const int v = layer.PickMajority(k.a, k.b, k.c, k.d);
        if (k.expected >= 0) {
            EXPECT_EQ(v, k.expected) << k.a << k.b << k.c << k.d;
            // An unchanged state matters as much as the value, since a needless draw would alter
            // whatever the cell draws next.
            EXPECT_EQ(layer.cellSeed, before) << "no draw for " << k.a << k.b << k.c << k.d;
        } else {
            EXPECT_TRUE(v == k.a || v == k.b || v == k.c || v == k.d);
            // The state must equal one mixing step from where it stood, so a tie costs exactly one
            // draw.
            EXPECT_EQ(layer.cellSeed, BiomeLayer::Mix(before, layer.worldLayerSeed)) << "one draw";
        }
    }
}

TEST(RawBiomeData, PacksWithExclusiveOr) {
    const int v = RawBiomeData::Create(1, 20, 20, 0);
    EXPECT_EQ(RawBiomeData::ExtractID(v), 1);
    EXPECT_EQ(RawBiomeData::ExtractTemperature(v), 20);
    EXPECT_EQ(RawBiomeData::ExtractRainfall(v), 20);
    EXPECT_EQ(RawBiomeData::ExtractHeight(v), 0);
    const int deep = RawBiomeData::Create(0, 35, 12, 1);
    // From the top: height from bit 24, temperature from bit 17, rainfall from bit 10, and the ID
    // in the low 10 bits.
    EXPECT_EQ(deep, (1 << 24) | (35 << 17) | (12 << 10));
    EXPECT_EQ(RawBiomeData::ExtractHeight(deep), 1);
    // Out-of-range fields spill into their neighbours: rainfall 128 reads back as temperature 1.
    const int spilled = RawBiomeData::Create(0, 0, 128, 0);
    // 128 << 10 is the same bit as 1 << 17, the lowest bit of the temperature, so nothing is left
    // in the rainfall field.
    EXPECT_EQ(RawBiomeData::ExtractRainfall(spilled), 0);
    EXPECT_EQ(RawBiomeData::ExtractTemperature(spilled), 1);
    // A value is oceanic if its ID is 0, whatever the climate bits hold, or if the raw number is
    // negative.
    for (int raw : {0, RawBiomeData::Create(0, 39, 39, 1), -5, -1, -1024})
        EXPECT_TRUE(RawBiomeData::IsOceanic(raw)) << raw;
    for (int raw : {1, 7, RawBiomeData::Create(12, 3, 3, 0)})
        EXPECT_FALSE(RawBiomeData::IsOceanic(raw)) << raw;
    // Negative values come back whole. Masking to the low 10 bits would turn -5 into 1019.
    EXPECT_EQ(RawBiomeData::ExtractID(-5), -5);
}

TEST(LayerArrayPool, ReusesArraysAcrossReleases) {
    LayerArrayPool::ReleaseAll();
    const auto a = LayerArrayPool::Acquire(300);
    const auto b = LayerArrayPool::Acquire(300);
    EXPECT_NE(a.data(), b.data());
    a[0] = 1234;
    b[0] = 5678;
    LayerArrayPool::ReleaseAll();
    const auto again = LayerArrayPool::Acquire(300);
    // Either array may come first: the test demands reuse, not a certain order.
    EXPECT_TRUE(again.data() == a.data() || again.data() == b.data());
    EXPECT_EQ(again[0], again.data() == a.data() ? 1234 : 5678);  // contents are not cleared

    const auto small = LayerArrayPool::Acquire(10);
    // A span can be longer than what was asked for, here 256 for 10, so callers have to keep their
    // own length and not rely on size().
    EXPECT_EQ(small.size(), 256u);
    // Growth depends on what earlier tests on this thread asked for, so the request is set one
    // above the present large length, and to 500 at least.
    const int grown = std::max(LayerArrayPool::LargeArrayLength() + 1, 500);
    const auto large = LayerArrayPool::Acquire(grown);
    EXPECT_EQ(LayerArrayPool::LargeArrayLength(), grown);
    const auto after = LayerArrayPool::Acquire(300);
    // After the growth even a request for 300 gets an array of the new large length.
    EXPECT_EQ(after.size(), static_cast<std::size_t>(grown));
    // Arrays made before the growth stay usable until the next release.
    again[1] = 7;
    EXPECT_EQ(again[1], 7);
    EXPECT_NE(large.data(), after.data());
    LayerArrayPool::ReleaseAll();
}

TEST(LayerArrayPool, AlternatingQueriesStopAllocating) {
    // A bigger query after a smaller one must find the arrays it used two calls ago.
    const auto query = [](int arrays, int length) {
        LayerArrayPool::ReleaseAll();
        for (int i = 0; i < arrays; ++i) LayerArrayPool::Acquire(length);
    };
    // The warm-up rounds bring the pool to its full size: 12 large arrays and 20 small ones are
    // the most that any one query holds.
    for (int warm = 0; warm < 2; ++warm) {
        query(12, 400);
        query(3, 400);
        query(20, 100);
        query(2, 100);
    }
    const std::size_t made = LayerArrayPool::ArraysMade();
    for (int i = 0; i < 10; ++i) {
        query(12, 400);
        query(3, 400);
        query(20, 100);
        query(2, 100);
    }
    // Ten more rounds of the same queries must not create a single array.
    EXPECT_EQ(LayerArrayPool::ArraysMade(), made);
}

TEST(LayerArrayPool, EachThreadHasItsOwnPool) {
    LayerArrayPool::ReleaseAll();
    const auto mine = LayerArrayPool::Acquire(300);
    mine[0] = 99;
    std::set<int*> theirs;
    std::thread other([&theirs] {
        for (int i = 0; i < 4; ++i) {
            LayerArrayPool::ReleaseAll();
            theirs.insert(LayerArrayPool::Acquire(300).data());
        }
    });
    other.join();
    // The other thread releases and acquires repeatedly while this one still holds its array. With
    // a shared pool, that release would free the array and its address would turn up in the set.
    // The set is read only after the join, so it needs no lock.
    EXPECT_EQ(theirs.count(mine.data()), 0u);
    EXPECT_EQ(mine[0], 99);
    LayerArrayPool::ReleaseAll();
}

}  // namespace
}  // namespace Kestrovan
