/*
 * Tests the path from a layer chain to a biome map, then the terrain heights and block choices of
 * a single Biome. The fixture owns a BiomeManager and registers it as the current instance, since
 * static calls such as BiomeMap::DecodeBiome are given no manager. A map test sets definitions and
 * a chain, lets Build turn them into layers, and then reads squares of the world. Fill reads
 * decoded biomes with their climate, while Raw reads the packed integers before decoding. Layer
 * results live in arrays of the shared LayerArrayPool, which the tests must release or reuse
 * between queries.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "fixtures/ScopedInstance.h"
#include "generation/BiomeDataLoader.h"
#include "generation/BiomeManager.h"
#include "generation/SimplexNoise.h"
#include "generation/layers/LayerArrayPool.h"

namespace Kestrovan::Biomes {
namespace {

// A standalone game data and biome manager, as the scene would hold them.
class BiomeWorld : public ::testing::Test {
protected:
    void Authored(int seed) {
        manager.LoadAuthoredData(BiomeManager::DefaultAssetsFolder());
        Build(seed);
    }
    // Runs the chain from entry 0 through the last one, so the chain arrays must be filled first,
    // by Chain or by LoadAuthoredData.
    void Build(int seed = 1) {
        manager.GenerateBiomes(0, static_cast<int>(manager.generationTypes.size()), seed);
    }
    // The chain is held as parallel arrays with one slot per entry. Types, parents and others must
    // therefore have equal lengths, and the remaining arrays are sized to match. Each entry gets
    // the layer seed 5, so only the world seed passed to Build varies the result.
    void Chain(std::vector<BiomeLayerType> types, std::vector<int> parents, std::vector<int> others) {
        manager.generationTypes = std::move(types);
        manager.generationSeeds.assign(manager.generationTypes.size(), 5);
        manager.parentLayer = std::move(parents);
        manager.otherParameters = std::move(others);
        manager.secondParameters.assign(manager.generationTypes.size(), 0);
        manager.thirdParameters.assign(manager.generationTypes.size(), 0);
    }
    struct Columns {
        std::vector<Biome*> biomes;
        std::vector<int> rainfall, temperature;
        // A plain bool array is used because std::vector<bool> packs its bits and cannot be viewed
        // as a span of bool.
        std::unique_ptr<bool[]> alternate;
    };
    Columns Fill(int x, int z, int size) {
        const auto n = static_cast<std::size_t>(size * size);
        Columns c{std::vector<Biome*>(n), std::vector<int>(n), std::vector<int>(n),
                  std::make_unique<bool[]>(n)};
        manager.biomeMap->FillBiomeData(c.biomes, c.rainfall, c.temperature, std::span(c.alternate.get(), n),
                                        x, z, size);
        return c;
    }
    // Returns a copy that stays valid after later queries. Arrays from earlier queries are
    // released first, so no view from a previous GetValues call may still be in use here.
    std::vector<int> Raw(int x, int z, int size) {
        LayerArrayPool::ReleaseAll();
        const auto v = manager.biomeMap->GeneratedBiomes()->GetValues(x, z, size);
        return {v.begin(), v.begin() + size * size};
    }

    BiomeManager manager;
    // Declared after manager so that it is destroyed first, while the manager it points to still
    // exists.
    KestrovanTest::ScopedInstance<BiomeManager> managerInstance{&manager};
};

// A lone island layer writes only ids 0 and 1, so the climate and alternate height decoded from
// its values must be zero. With a land chance of 10, the 576 cells are expected to show both
// biomes.
TEST_F(BiomeWorld, SingleIslandLayerGivesOceanAndPlains) {
    manager.SetDefinitions(BiomeDataLoader::DefaultBiomes());
    Chain({BiomeLayerType::IslandGeneration}, {0}, {10});
    Build();
    const auto c = Fill(-20, 7, 24);
    std::set<BiomeType> seen;
    for (std::size_t i = 0; i < c.biomes.size(); ++i) {
        seen.insert(c.biomes[i]->type);
        EXPECT_EQ(c.temperature[i], 0);
        EXPECT_EQ(c.rainfall[i], 0);
        EXPECT_FALSE(c.alternate[i]);
    }
    EXPECT_EQ(seen, (std::set<BiomeType>{BiomeType::Ocean, BiomeType::Plains}));
}

TEST_F(BiomeWorld, BadChainsStopTheBuildAndKeepThePreviousMap) {
    manager.SetDefinitions(BiomeDataLoader::DefaultBiomes());
    Chain({BiomeLayerType::IslandGeneration}, {0}, {10});
    Build();
    const BiomeLayerPtr good = manager.biomeMap->GeneratedBiomes();

    // An empty range of entries must leave the single layer built above in place.
    manager.GenerateBiomes(0, 0, 1);
    EXPECT_EQ(manager.generatedLayers.size(), 1u);

    struct Case {
        std::vector<BiomeLayerType> types;
        std::vector<int> parents, others;
        const char* log;
    };
    // The cases break the chain in turn by a type outside the switch, a river source that comes
    // later (entry 1 names entry 2), a parent that is the entry itself, and a land chance of zero.
    // Layers are built in order, so an entry can refer only to smaller indices.
    const std::vector<Case> cases = {
        {{BiomeLayerType::IslandGeneration, static_cast<BiomeLayerType>(16)},
         {0, 0},
         {10, 0},
         "Unknown layer type detected! If you made a new one add it to this switch statement so it is run "
         "properly"},
        {{BiomeLayerType::IslandGeneration, BiomeLayerType::MergeRivers, BiomeLayerType::Zoom},
         {0, 0, 0},
         {10, 2, 0},
         "Layer chain entry 1: river source 2 does not name an earlier entry"},
        {{BiomeLayerType::IslandGeneration, BiomeLayerType::Zoom},
         {0, 1},
         {10, 0},
         "Layer chain entry 1: parent layer 1 does not name an earlier entry"},
        {{BiomeLayerType::IslandGeneration},
         {0},
         {0},
         "Layer chain entry 0: landChance must be at least 1, not 0"},
    };
    for (const Case& c : cases) {
        engine::LogCapture capture;
        Chain(c.types, c.parents, c.others);
        Build();
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, c.log)) << c.log;
        // Compares pointers, not values: the map must still hold the very layer object built
        // before the failure.
        EXPECT_EQ(manager.biomeMap->GeneratedBiomes(), good) << c.log;
    }
}

TEST_F(BiomeWorld, DecodeRejectsUnknownIds) {
    manager.SetDefinitions(BiomeDataLoader::DefaultBiomes());
    engine::LogCapture capture;
    // A negative value and a well-formed one with the unknown id 13 both fall back to the first
    // definition, so callers get a usable pointer.
    EXPECT_EQ(BiomeMap::DecodeBiome(-5), manager.biomes[0]);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Invalid biome ID: -5"));
    EXPECT_EQ(BiomeMap::DecodeBiome(RawBiomeData::Create(13, 1, 1, 0)), manager.biomes[0]);
    Biome* river = BiomeMap::DecodeBiome(RawBiomeData::Create(7, 25, 9, 2));
    EXPECT_EQ(river->type, BiomeType::River);
    EXPECT_EQ(river->temperature, 25);
    EXPECT_EQ(river->rainfall, 9);
    EXPECT_TRUE(river->useAlternateHeight);
    EXPECT_EQ(manager.GetTemperatureCategory(40), Biome::TemperatureCategory::Medium);
}

TEST_F(BiomeWorld, MissingChainFillsWithTheFirstDefinition) {
    manager.SetDefinitions(BiomeDataLoader::DefaultBiomes());
    engine::LogCapture capture;
    const auto c = Fill(0, 0, 4);
    for (Biome* b : c.biomes) EXPECT_EQ(b, manager.biomes[0]);
    // The message is expected once for the whole query, not once for each of its 16 columns.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "no layer chain"), 1u);
}

TEST(Biome, GetBlockLayers) {
    Biome b;
    const WorldLevels levels{62, 12, 3};
    engine::Random random(4);
    // A fractional height puts the surface at its floor: 70.5 gives grass at 70, dirt at 69 and
    // air from 71.
    b.groundHeight = 70.5;
    // GetBlock is handed the generator, so each height is asked repeatedly to show that these
    // answers do not change with the draws.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(b.GetBlock(0, random, levels), BlockType::Bedrock);
        EXPECT_EQ(b.GetBlock(70, random, levels), b.grassBlock);
        EXPECT_EQ(b.GetBlock(69, random, levels), b.dirtBlock);
        EXPECT_EQ(b.GetBlock(71, random, levels), BlockType::Air);
        EXPECT_EQ(b.GetBlock(60, random, levels), b.stoneBlock);
    }
    Biome ocean;
    ocean.type = BiomeType::Ocean;
    ocean.groundHeight = 40;
    // Ocean ground lies at 40, so water fills 41 to 61, and 62, the first number in levels, is
    // already air.
    for (int y = 41; y <= 61; ++y) EXPECT_EQ(ocean.GetBlock(y, random, levels), BlockType::Water) << y;
    EXPECT_EQ(ocean.GetBlock(62, random, levels), BlockType::Air);
}

TEST(Biome, GenerateTerrainAndDecorations) {
    const SimplexNoise noise(1);
    const WorldLevels levels{62, 12, 3};
    const NoiseData negative{0.1, 1, 0.5, 0, 1.0f, -0.5f};  // constant -0.5
    Biome land;
    land.type = BiomeType::Plains;
    land.minHeight = 0.25f;
    land.maxHeight = 0.75f;
    land.GenerateTerrain(3, 4, noise, negative, levels);
    // Noise of -0.5 is raised to minHeight, so the ground is 62 + 0.25 * 12 = 65. The ocean below
    // folds it to 0.5, which lies inside the limits, and gets 68.
    EXPECT_DOUBLE_EQ(land.groundHeight, 62 + 0.25 * 12);
    Biome ocean = land;
    ocean.type = BiomeType::Ocean;
    ocean.GenerateTerrain(3, 4, noise, negative, levels);  // ocean folds negative noise up
    EXPECT_DOUBLE_EQ(ocean.groundHeight, 62 + 0.5 * 12);
    land.useAlternateHeight = true;
    land.GenerateTerrain(3, 4, noise, NoiseData{0.1, 1, 0.5, 0, 1.0f, 3.0f}, levels);
    // Noise of 3 exceeds the limit, and with useAlternateHeight set the cap is maxAlternateHeight
    // instead of maxHeight. The tolerance allows for the float limit being widened to double.
    EXPECT_NEAR(land.groundHeight, 62 + static_cast<double>(land.maxAlternateHeight) * 12, 1e-5);

    land.decorationTypes = {BlockType::Poppy, BlockType::Tulip, BlockType::Poppy};
    // The result is the index of the first match, so the second Poppy is never reported, and -1
    // means absent.
    EXPECT_EQ(land.CanSpawnDecoration(BlockType::Poppy), 0);
    EXPECT_EQ(land.CanSpawnDecoration(BlockType::Tulip), 1);
    EXPECT_EQ(land.CanSpawnDecoration(BlockType::Cactus), -1);
}

// Hash of the raw values of the authored chain: pins the map of seed 1 on every machine.
std::uint64_t Hash(const std::vector<int>& values) {
    std::uint64_t h = 1469598103934665603ull;
    // The cast to 32 bits keeps a negative value from spreading its sign into the upper half of
    // the hash. Each step depends on the one before, so the same values in another order give
    // another hash.
    for (int v : values) h = (h ^ static_cast<std::uint32_t>(v)) * 1099511628211ull;
    return h;
}

TEST_F(BiomeWorld, AuthoredChainIsDeterministicAndSeeded) {
    Authored(1);
    const auto first = Raw(-700, 300, 256);
    // Loads and builds again from the start, so the comparison covers the rebuild and not just a
    // second query on one map.
    Authored(1);
    EXPECT_EQ(Raw(-700, 300, 256), first);
    std::set<int> ids;
    for (int v : first) ids.insert(RawBiomeData::ExtractID(v));
    EXPECT_GE(ids.size(), 3u) << "the pinned square should hold a coast";
    EXPECT_EQ(Hash(first), 2236052639381728059ull) << "pinned map of seed 1";

    // Every part of the chain follows the seed, the climate too.
    Authored(2);
    const auto other = Raw(-700, 300, 256);
    int sameClimate = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        sameClimate +=
            RawBiomeData::ExtractTemperature(first[i]) == RawBiomeData::ExtractTemperature(other[i]);
    }
    // Of 65536 cells, fewer than 32768 may keep their temperature. A climate layer that ignored
    // the world seed would match everywhere.
    EXPECT_LT(sameClimate, static_cast<int>(first.size()) / 2);
}

TEST_F(BiomeWorld, ColumnsDoNotDependOnTheQueryRectangle) {
    Authored(1);
    // A chunk's padded square, asked alone and as part of larger or shifted squares.
    const int cx = 16 * 37 - 1, cz = -16 * 5 - 1, side = 18;
    const auto chunk = Raw(cx, cz, side);
    for (const auto& [x, z, size] : std::vector<std::array<int, 3>>{{cx - 16, cz - 16, 50},
                                                                    {cx + 3, cz - 2, 18},
                                                                    {cx - 1, cz + 7, 20},
                                                                    {cx + 17, cz + 17, 1},
                                                                    {cx - 200, cz - 100, 256}}) {
        const auto other = Raw(x, z, size);
        // Only the overlap of the two squares is compared. For the square shifted by (3, -2) that
        // is 15 columns by 16 rows, and each side turns world coordinates into its own row-major
        // index.
        for (int wz = std::max(z, cz); wz < std::min(z + size, cz + side); ++wz)
            for (int wx = std::max(x, cx); wx < std::min(x + size, cx + side); ++wx)
                ASSERT_EQ(other[static_cast<std::size_t>(wx - x + (wz - z) * size)],
                          chunk[static_cast<std::size_t>(wx - cx + (wz - cz) * side)])
                    << wx << "," << wz << " from " << x << "," << z << " size " << size;
    }
}

TEST_F(BiomeWorld, SeedOneShowsMostBiomes) {
    Authored(1);
    std::set<int> ids;
    constexpr int Tile = 512;
    // Covers 4096 by 4096 cells as 64 tiles. Raw releases the pool before each tile, so arrays are
    // not held for the whole area at once.
    for (int z = -2048; z < 2048; z += Tile)
        for (int x = -2048; x < 2048; x += Tile)
            for (int v : Raw(x, z, Tile)) ids.insert(RawBiomeData::ExtractID(v));
    EXPECT_GE(ids.size(), 8u);
    EXPECT_TRUE(ids.count(static_cast<int>(BiomeType::Ocean)) &&
                ids.count(static_cast<int>(BiomeType::River)) &&
                ids.count(static_cast<int>(BiomeType::Beach)));
}

TEST_F(BiomeWorld, WarmChunkQueriesMakeNoArrays) {
    Authored(1);
    Fill(0, 0, 18);
    Fill(160, -48, 18);
    // The count is taken after two warm-up queries of the same size have filled the pool. Fill
    // never calls ReleaseAll itself, so a steady count means the query path reuses its arrays.
    const std::size_t made = LayerArrayPool::ArraysMade();
    for (int i = 0; i < 20; ++i) Fill(i * 16 - 1, -i * 16 - 1, 18);
    EXPECT_EQ(LayerArrayPool::ArraysMade(), made);
}

}  // namespace
}  // namespace Kestrovan::Biomes
