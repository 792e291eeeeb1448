/*
 * Tests the layers that create land, oceans, climate and rivers, and the biome choice made from a
 * climate. Grid supplies a source computed from world coordinates, the layer under test gets a
 * world seed, and Values reads a square in row-major order. Random decisions come from a seed
 * derived per cell, so a second layer with equal seeds can repeat a draw and predict the exact
 * result. Where a single draw cannot be predicted simply, the tests run many seeds or cells and
 * check the set or number of outcomes.
 */
#include <gtest/gtest.h>

#include <set>

#include "LayerFixtures.h"
#include "fixtures/ScopedInstance.h"
#include "generation/BiomeManager.h"
#include "generation/RawBiomeData.h"
#include "generation/layers/AddIslandsLayer.h"
#include "generation/layers/AddRainfallLayer.h"
#include "generation/layers/AddTemperaturesLayer.h"
#include "generation/layers/BeachesLayer.h"
#include "generation/layers/DeepOceanLayer.h"
#include "generation/layers/InitialiseRiversLayer.h"
#include "generation/layers/IslandGenerationLayer.h"
#include "generation/layers/MergeRiversLayer.h"
#include "generation/layers/RemoveExcessOceanLayer.h"
#include "generation/layers/RiverGenerationLayer.h"

namespace Kestrovan {
namespace {

using Biomes::RawBiomeData;
using Testing::Grid;
using Testing::Values;

// A concrete layer with no output of its own. It lets a test call ApplyWorldSeed, SeedCell and
// RandomBelow directly, either to repeat another layer's draws or to stand as a source whose seed
// can be inspected.
class ProbeLayer : public BiomeLayer {
public:
    using BiomeLayer::BiomeLayer;
    std::span<const int> GetValues(int, int, int) override { return {}; }
};

TEST(IslandGenerationLayer, LandChance) {
    IslandGenerationLayer all(1, 1);
    all.ApplyWorldSeed(5);
    // A chance of 1 in 1 makes each cell land.
    for (int v : Values(all, -8, -8, 16)) EXPECT_EQ(v, 1);
    IslandGenerationLayer some(1, 10);
    some.ApplyWorldSeed(5);
    int land = 0;
    for (int v : Values(some, 0, 0, 64)) land += v;
    // One cell in ten of 4096 is about 409, so the accepted count lies strictly between 289 and
    // 529.
    EXPECT_GT(land, 4096 / 10 - 120);
    EXPECT_LT(land, 4096 / 10 + 120);
}

TEST(AddIslandsLayer, ErodesIsolatedLandOneTimeInFive) {
    // Land only at world cell (1, 1): the cell whose 3 x 3 block it centres is result cell (0, 0).
    int kept = 0;
    for (int seed = 0; seed < 200; ++seed) {
        AddIslandsLayer layer(3, Grid([](int x, int z) { return x == 1 && z == 1 ? 6 : 0; }), true, 1);
        layer.ApplyWorldSeed(seed);
        const int v = Values(layer, 0, 0, 1)[0];
        // The twin shares layer seed 3 and the world seed, so after SeedCell(0, 0) its first draw
        // equals the one made for that result cell. A draw of 0 out of 5 erodes the land, and the
        // others keep the 6.
        ProbeLayer twin(3);
        twin.ApplyWorldSeed(seed);
        twin.SeedCell(0, 0);
        EXPECT_EQ(v, twin.RandomBelow(5) == 0 ? 0 : 6);
        kept += v == 6;
    }
    // Four in five of 200 seeds should keep the land, about 160, so 130 leaves room for chance.
    EXPECT_GT(kept, 130);
}

TEST(AddIslandsLayer, RawDataKeepsTheClimateOfCornerA) {
    const int cornerA = RawBiomeData::Create(0, 33, 4, 0);  // ocean at (0, 0)
    const int land = RawBiomeData::Create(5, 12, 20, 0);
    bool eroded = false;
    // Stops at the first seed that erodes the centre. The flag checked afterwards keeps the test
    // from passing when no seed did.
    for (int seed = 0; seed < 100 && !eroded; ++seed) {
        AddIslandsLayer layer(9, Grid([&](int x, int z) { return x == 0 && z == 0 ? cornerA : land; }), false,
                              1);
        layer.ApplyWorldSeed(seed);
        const int v = Values(layer, 0, 0, 1)[0];
        if (v != land) {
            eroded = true;
            EXPECT_EQ(v, RawBiomeData::Create(0, 33, 4, 0));
        }
    }
    EXPECT_TRUE(eroded);
}

TEST(AddIslandsLayer, OceanNextToLandTakesOneOfTheLandCorners) {
    std::set<int> seen;
    for (int seed = 0; seed < 300; ++seed) {
        // Corners a (0,0) = 4 and d (2,2) = 9 are land; everything else ocean.
        AddIslandsLayer layer(
            9, Grid([](int x, int z) { return x == 0 && z == 0   ? 4
                                              : x == 2 && z == 2 ? 9
                                                                 : 0; }), true, 1);
        layer.ApplyWorldSeed(seed);
        seen.insert(Values(layer, 0, 0, 1)[0]);
    }
    // Zero belongs in the set because the ocean centre can also stay ocean. Values 4 and 9 show
    // that neither land corner is always preferred.
    EXPECT_EQ(seen, (std::set<int>{0, 4, 9}));
}

TEST(RemoveExcessOceanLayer, OnlyOpenWaterChanges) {
    RemoveExcessOceanLayer layer(2, Grid([](int x, int z) { return x == 3 && z == 3 ? 1 : 0; }));
    layer.ApplyWorldSeed(4);
    const auto v = Values(layer, 0, 0, 8);
    int turned = 0;
    for (int z = 0; z < 8; ++z) {
        for (int x = 0; x < 8; ++x) {
            // Distance is counted in steps along the axes, so the land cell and its four side
            // neighbours are protected. The diagonal cell (4, 4) is at distance 2 and counts as
            // open water.
            const bool nearLand = std::abs(x - 3) + std::abs(z - 3) <= 1;
            const int value = v[static_cast<std::size_t>(x + z * 8)];
            if (nearLand) {
                EXPECT_EQ(value, x == 3 && z == 3 ? 1 : 0);
            } else {
                // New land has the value 1, so the sum counts the changed cells among the 59 open
                // ones.
                turned += value;
            }
        }
    }
    EXPECT_GT(turned, 10);
}

TEST(DeepOceanAndBeaches, FollowTheNeighbours) {
    // Land (id 4) in the column x = 0 only.
    const auto map = [](int x, int) {
        return x == 0 ? RawBiomeData::Create(4, 20, 10, 0) : RawBiomeData::Create(0, 7, 3, 0);
    };
    DeepOceanLayer deep(1, Grid(map));
    BeachesLayer beach(1, Grid(map));
    // The query starts at x = -2, so index 2 in the first row is the land column x = 0.
    const auto d = Values(deep, -2, 0, 5);
    const auto b = Values(beach, -2, 0, 5);
    // Only the last field changes, from 0 to 1; the id and the climate 7 and 3 are kept.
    EXPECT_EQ(d[0], RawBiomeData::Create(0, 7, 3, 1));  // x = -2: all ocean around
    EXPECT_EQ(d[1], map(-1, 0));                        // x = -1: next to land
    EXPECT_EQ(d[2], map(0, 0));
    // Only the id changes, from 4 to 8, so the beach keeps the climate of the land it replaces.
    EXPECT_EQ(b[2], RawBiomeData::Create(8, 20, 10, 0));  // land with ocean beside it
    EXPECT_EQ(b[1], map(-1, 0));                          // ocean stays
}

TEST(ClimateLayers, BandsStayInTheirRanges) {
    // The source is null because these layers start a climate map from their own draws. GetValues
    // must therefore not read a source.
    AddTemperaturesLayer temperatures(20, nullptr, 4);
    AddRainfallLayer rainfall(30, nullptr, 4);
    temperatures.ApplyWorldSeed(1);
    rainfall.ApplyWorldSeed(1);
    std::set<int> bandsT, bandsR;
    for (int v : Values(temperatures, 0, 0, 32)) {
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 39);
        // Splits the values at 10 and 30, so 9 falls in the first band, 10 in the second and 30 in
        // the third. All three must occur within 1024 cells.
        bandsT.insert(v < 10 ? 0 : v < 30 ? 1 : 2);
    }
    for (int v : Values(rainfall, 0, 0, 32)) {
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 39);
        bandsR.insert(v < 10 ? 0 : v < 30 ? 1 : 2);
    }
    EXPECT_EQ(bandsT.size(), 3u);
    EXPECT_EQ(bandsR.size(), 3u);
}

TEST(InitialiseRiversLayer, OnlyZeroTwoAndThree) {
    InitialiseRiversLayer layer(100, Grid([](int x, int z) { return (x + z) % 3 == 0 ? 0 : 5; }));
    layer.ApplyWorldSeed(77);
    std::set<int> values;
    const auto v = Values(layer, -10, -10, 20);
    for (int i = 0; i < 400; ++i) {
        values.insert(v[static_cast<std::size_t>(i)]);
        // Turns the row-major index back into world coordinates: i = 23 is column 3 of row 1,
        // hence (-7, -9).
        const int x = -10 + i % 20, z = -10 + i / 20;
        if ((x + z) % 3 == 0) {
            EXPECT_EQ(v[static_cast<std::size_t>(i)], 0);
        }
    }
    EXPECT_EQ(values, (std::set<int>{0, 2, 3}));
}

TEST(RiverGenerationLayer, EdgesBecomeRiversAndWidenTowardMinusX) {
    RiverGenerationLayer uniform(1, Grid([](int, int) { return 2; }), 3);
    // Without a difference between neighbours there is no river, which the layer marks as -1.
    for (int v : Values(uniform, 0, 0, 6)) EXPECT_EQ(v, -1);

    // Seeds 2 for x < 5 and 3 from x = 5: cells 4 and 5 see the edge.
    for (int passes : {1, 3}) {
        RiverGenerationLayer rivers(1, Grid([](int x, int) { return x < 5 ? 2 : 3; }), passes);
        const auto v = Values(rivers, 0, 0, 10);
        for (int z = 0; z < 10; ++z) {
            for (int x = 0; x < 10; ++x) {
                // The first pass marks both sides of the edge, cells 4 and 5. Each further pass
                // adds one cell toward minus x, so three passes give cells 2 to 5.
                const bool river = x >= 4 - (passes - 1) && x <= 5;
                EXPECT_EQ(v[static_cast<std::size_t>(x + z * 10)], river ? 7 : -1)
                    << passes << ": " << x << "," << z;
            }
        }
    }
}

TEST(RiverGenerationLayer, CellsDoNotDependOnTheQuerySquare) {
    // A river just past the +x edge of the small square still widens into it.
    RiverGenerationLayer rivers(1, Grid([](int x, int z) { return (x / 7 + z / 5) % 2 == 0 ? 2 : 3; }), 4);
    const auto wide = Values(rivers, 0, 0, 40);
    for (const auto& [qx, qz, size] :
         std::vector<std::array<int, 3>>{{0, 0, 6}, {3, 8, 5}, {10, 1, 9}, {20, 20, 1}}) {
        const auto small = Values(rivers, qx, qz, size);
        for (int row = 0; row < size; ++row)
            for (int col = 0; col < size; ++col)
                EXPECT_EQ(small[static_cast<std::size_t>(col + row * size)],
                          wide[static_cast<std::size_t>(qx + col + (qz + row) * 40)])
                    << qx + col << "," << qz + row;
    }
}

TEST(MergeRiversLayer, RiversCrossLandButNotOcean) {
    const int land = RawBiomeData::Create(4, 20, 10, 1);
    const int ocean = RawBiomeData::Create(0, 20, 10, 0);
    MergeRiversLayer merge(1, Grid([&](int x, int) { return x < 2 ? land : ocean; }),
                           Grid([](int, int) { return 7; }));
    const auto v = Values(merge, 0, 0, 4);
    // The river replaces the id alone, and the climate and last field come from the land beneath.
    // The ocean cell stays whole even though the river source covers it.
    EXPECT_EQ(v[0], RawBiomeData::Create(7, 20, 10, 1));
    EXPECT_EQ(v[2], ocean);
}

TEST(MergeRiversLayer, SeedsBothSources) {
    auto base = std::make_shared<ProbeLayer>(1);
    auto rivers = std::make_shared<ProbeLayer>(2);
    MergeRiversLayer merge(3, base, rivers);
    merge.ApplyWorldSeed(55);
    ProbeLayer expectRivers(2);
    expectRivers.ApplyWorldSeed(55);
    // Seeding the merge layer must reach the second source as well, with the same result as
    // seeding an equal layer directly.
    EXPECT_EQ(rivers->worldLayerSeed, expectRivers.worldLayerSeed);
    EXPECT_NE(base->worldLayerSeed, 0);
}

class SelectBiomeTest : public ::testing::Test {
protected:
    // The index in defs is the biome id. The ranges overlap on purpose, so that a climate can
    // match none, one or two placeable biomes.
    void SetUp() override {
        std::vector<Biomes::Biome> defs(5);
        const auto range = [&defs](int i, int t0, int t1, int r0, int r1, bool placeable = true) {
            defs[static_cast<std::size_t>(i)].minTemperature = t0;
            defs[static_cast<std::size_t>(i)].maxTemperature = t1;
            defs[static_cast<std::size_t>(i)].minRainFall = r0;
            defs[static_cast<std::size_t>(i)].maxRainFall = r1;
            defs[static_cast<std::size_t>(i)].placeable = placeable;
        };
        range(0, -100, 100, -100, 100);  // the ocean is never chosen
        range(1, 20, 30, 0, 10);
        range(2, 25, 40, 0, 40);
        // Its range covers most climates used below, so it would add a candidate, and with it a
        // draw, if placeable were ignored.
        range(3, 0, 40, 0, 40, false);
        range(4, 0, 10, 20, 30);
        manager.SetDefinitions(std::move(defs));
        layer.ApplyWorldSeed(3);
    }
    Biomes::BiomeManager manager;
    KestrovanTest::ScopedInstance<Biomes::BiomeManager> managerInstance{&manager};
    ProbeLayer layer{6};
};

TEST_F(SelectBiomeTest, StrictRangesAndDraws) {
    layer.SeedCell(0, 0);
    // The cell seed advances with each draw, so comparing it later shows how many draws were made.
    auto before = layer.cellSeed;
    // Nothing matches: plains with the given climate.
    EXPECT_EQ(Biomes::Biome::SelectBiome(45, 5, 1, layer), RawBiomeData::Create(1, 45, 5, 1));
    // Temperature 30 is the end of biome 1's range, so only biome 2 matches: no draw.
    EXPECT_EQ(Biomes::Biome::SelectBiome(30, 5, 0, layer), RawBiomeData::Create(2, 30, 5, 0));
    // Biomes 3 and 4 both cover this climate, but 3 is not placeable. That leaves a single
    // candidate and no draw.
    EXPECT_EQ(Biomes::Biome::SelectBiome(5, 25, 0, layer), RawBiomeData::Create(4, 5, 25, 0));
    EXPECT_EQ(layer.cellSeed, before);
    // Both 1 and 2 match: one draw picks between them.
    const int v = Biomes::Biome::SelectBiome(27, 5, 0, layer);
    EXPECT_TRUE(RawBiomeData::ExtractID(v) == 1 || RawBiomeData::ExtractID(v) == 2);
    // One Mix step from the saved seed proves exactly one draw.
    EXPECT_EQ(layer.cellSeed, BiomeLayer::Mix(before, layer.worldLayerSeed));
}

}  // namespace
}  // namespace Kestrovan
