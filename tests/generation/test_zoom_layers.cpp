#include <gtest/gtest.h>

#include "LayerFixtures.h"
#include "generation/layers/AddIslandsLayer.h"
#include "generation/layers/FuzzyZoomLayer.h"
#include "generation/layers/SmoothLayer.h"
#include "generation/layers/TemperatureZoomLayer.h"
#include "generation/layers/ZoomLayer.h"

namespace Kestrovan {
namespace {

using Testing::Grid;
using Testing::Values;

// Distinct value per source cell, so every output can be traced to the cell it came from.
int Cell(int x, int z) {
    return 1000 + x * 37 + z * 101;
}

TEST(ZoomLayer, AsksForTheHalvedSquareAndKeepsCornerCells) {
    struct Case {
        int x, z, size;
        int sourceX, sourceZ, sourceSize;
    };
    for (const Case c : {Case{0, 0, 1, 0, 0, 2}, Case{5, -3, 1, 2, -2, 2}, Case{0, 0, 5, 0, 0, 4},
                         Case{-7, 9, 6, -4, 4, 5}, Case{3, 3, 16, 1, 1, 10}}) {
        auto source = Grid(Cell);
        ZoomLayer zoom(7, source);
        zoom.ApplyWorldSeed(11);
        LayerArrayPool::ReleaseAll();
        const auto v = Values(zoom, c.x, c.z, c.size);
        ASSERT_EQ(source->queries.size(), 1u);
        EXPECT_EQ(source->queries[0].x, c.sourceX);
        EXPECT_EQ(source->queries[0].z, c.sourceZ);
        EXPECT_EQ(source->queries[0].size, c.sourceSize);
        for (int row = 0; row < c.size; ++row) {
            for (int col = 0; col < c.size; ++col) {
                const int wx = c.x + col, wz = c.z + row;
                const int value = v[static_cast<std::size_t>(col + row * c.size)];
                // Even cells copy their source cell; the others pick among the source neighbours.
                const int sx = wx >> 1, sz = wz >> 1;
                if ((wx & 1) == 0 && (wz & 1) == 0) {
                    EXPECT_EQ(value, Cell(sx, sz));
                } else {
                    EXPECT_TRUE(value == Cell(sx, sz) || value == Cell(sx + 1, sz) ||
                                value == Cell(sx, sz + 1) || value == Cell(sx + 1, sz + 1));
                }
            }
        }
    }
}

TEST(ZoomLayer, OverlappingQueriesAgree) {
    ZoomLayer zoom(3, Grid([](int x, int z) { return (x * 7 + z * 13) % 5; }));
    zoom.ApplyWorldSeed(-99);
    for (const auto& [ax, az, asize, bx, bz, bsize] :
         std::vector<std::array<int, 6>>{{0, 0, 8, 1, 0, 8}, {-5, -5, 9, -4, -3, 4}, {10, 11, 3, 7, 8, 12}}) {
        const auto a = Values(zoom, ax, az, asize);
        const auto b = Values(zoom, bx, bz, bsize);
        for (int z = std::max(az, bz); z < std::min(az + asize, bz + bsize); ++z)
            for (int x = std::max(ax, bx); x < std::min(ax + asize, bx + bsize); ++x)
                EXPECT_EQ(a[static_cast<std::size_t>(x - ax + (z - az) * asize)],
                          b[static_cast<std::size_t>(x - bx + (z - bz) * bsize)])
                    << x << "," << z;
    }
}

TEST(ZoomLayer, UniformStaysUniformAndFuzzyAlwaysDraws) {
    ZoomLayer zoom(1, Grid([](int, int) { return 4; }));
    zoom.ApplyWorldSeed(2);
    for (int v : Values(zoom, -3, 2, 7)) EXPECT_EQ(v, 4);

    FuzzyZoomLayer fuzzy(1, Grid(Cell));
    fuzzy.ApplyWorldSeed(2);
    fuzzy.SeedCell(0, 0);
    const auto before = fuzzy.cellSeed;
    EXPECT_EQ(fuzzy.PickMajority(5, 5, 5, 5), 5);
    EXPECT_NE(fuzzy.cellSeed, before);
    // With four different neighbours the fuzzy diagonal reaches all of them over many cells.
    std::set<int> diagonal;
    const auto v = Values(fuzzy, 0, 0, 32);
    for (int row = 1; row < 32; row += 2)
        for (int col = 1; col < 32; col += 2)
            diagonal.insert(v[static_cast<std::size_t>(col + row * 32)] - Cell(col >> 1, row >> 1));
    EXPECT_EQ(diagonal, (std::set<int>{0, 37, 101, 138}));
}

TEST(TemperatureZoomLayer, BlendsNumbers) {
    TemperatureZoomLayer layer(5, Grid([](int, int) { return 20; }));
    layer.ApplyWorldSeed(1);
    layer.SeedCell(0, 0);
    EXPECT_EQ(layer.BlendTemperature(10, 30), 20);
    EXPECT_EQ(layer.BlendTemperature(30, 11), 21);
    const auto before = layer.cellSeed;
    EXPECT_EQ(layer.BlendTemperature(0, 0), 0);
    EXPECT_EQ(layer.cellSeed, BiomeLayer::Mix(before, layer.worldLayerSeed));
    for (int v : Values(layer, 0, 0, 9)) EXPECT_EQ(v, 20);

    // Two bands meet halfway along x.
    TemperatureZoomLayer bands(5, Grid([](int x, int) { return x <= 0 ? 10 : 30; }));
    bands.ApplyWorldSeed(1);
    const auto v = Values(bands, -2, 0, 4);
    EXPECT_EQ(v[0], 10);  // x = -2, a source cell
    EXPECT_EQ(v[1], 10);  // x = -1, blend of 10 and 10
    EXPECT_EQ(v[2], 10);  // x = 0, source cell 0
    EXPECT_EQ(v[3], 20);  // x = 1, blend of 10 and 30
}

TEST(SmoothLayer, KeepsMatchingPairsAndDrawsOnlyForTwoPairs) {
    // Rows of the 5 x 5 source around the 3 x 3 result at (0, 0):
    const std::vector<std::vector<int>> g = {
        {9, 1, 9, 9, 9}, {2, 3, 2, 9, 4}, {9, 1, 8, 9, 4}, {6, 5, 7, 5, 9}, {9, 9, 9, 9, 9},
    };
    SmoothLayer smooth(4, Grid([&g](int x, int z) {
                           return g[static_cast<std::size_t>(z + 1)][static_cast<std::size_t>(x + 1)];
                       }));
    smooth.ApplyWorldSeed(8);
    smooth.cellSeed = 12345;
    const auto v = Values(smooth, 0, 0, 3);
    // (0,0): left 2 = right 2, top 1 = bottom 1 -> a draw between 2 and 1.
    EXPECT_TRUE(v[0] == 2 || v[0] == 1);
    // (1,0): left 3, right 9, top 9, bottom 8 -> centre.
    EXPECT_EQ(v[1], 2);
    // (2,0): left 2, right 4 (x=3,z=0), top 9, bottom 9 -> top.
    EXPECT_EQ(v[2], 9);
    // (0,1): left 9, right 8, top 3, bottom 5 -> centre 1.
    EXPECT_EQ(v[3], 1);
    // (1,2): left 5, right 5, top 8, bottom 9 -> left.
    EXPECT_EQ(v[7], 5);

    // The draw comes from the cell's own seed: a twin layer reproduces it.
    SmoothLayer twin(4, Grid([](int, int) { return 0; }));
    twin.ApplyWorldSeed(8);
    twin.SeedCell(0, 0);
    EXPECT_EQ(v[0], twin.RandomBelow(2) == 0 ? 2 : 1);
}

TEST(SmoothLayer, NoDrawWithoutTwoPairs) {
    SmoothLayer smooth(4, Grid([](int x, int z) { return x * 3 + z; }));  // no two opposite cells match
    smooth.ApplyWorldSeed(8);
    smooth.cellSeed = 777;
    Values(smooth, -4, 4, 6);
    EXPECT_EQ(smooth.cellSeed, 777);
}

TEST(ZoomFactories, StackLayersWithOffsetSeeds) {
    auto source = Grid(Cell);
    auto top = ZoomLayer::Magnify(100, source, 2, true, true);
    // From the top down: zoom (seed + 1), islands (seed + 1), zoom (seed), islands (seed + 1).
    const std::vector<std::int64_t> expected = {
        ZoomLayer(101, nullptr).layerSeed, AddIslandsLayer(101, nullptr, true, 1).layerSeed,
        ZoomLayer(100, nullptr).layerSeed, AddIslandsLayer(101, nullptr, true, 1).layerSeed};
    BiomeLayer* layer = top.get();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->layerSeed, expected[i]) << i;
        EXPECT_EQ(dynamic_cast<ZoomLayer*>(layer) != nullptr, i % 2 == 0) << i;
        layer = layer->source.get();
    }
    EXPECT_EQ(layer, source.get());

    EXPECT_EQ(ZoomLayer::Magnify(1, source, 0, true, true), source);
    EXPECT_EQ(SmoothLayer::RepeatSmooth(1, source, 0), source);
    auto smooths = SmoothLayer::RepeatSmooth(50, source, 2);
    EXPECT_EQ(smooths->layerSeed, SmoothLayer(51, nullptr).layerSeed);
    EXPECT_EQ(smooths->source->layerSeed, SmoothLayer(50, nullptr).layerSeed);
    auto temps = TemperatureZoomLayer::RepeatTemperatureZoom(-1, source, 3);
    EXPECT_EQ(temps->layerSeed, TemperatureZoomLayer(1, nullptr).layerSeed);
    EXPECT_EQ(temps->source->source->source, source);
}

}  // namespace
}  // namespace Kestrovan
