/*
 * Runs TerrainGenerator on single chunks and compares the outcome with a TerrainBuilder that the
 * test sets up by hand with the same seed, position, noise and cave mask. The fixture first sets
 * small chunk sizes and a biome manager with one biome, then starts the cave map and the generator
 * with the same default seed. Caves come from a per-region mask, so a region has to be carved
 * before its chunks are generated if they are to have caves. Sizes, cave masks and the generator's
 * seed are shared state that outlives a single test, which is why tests put them back.
 */
#include "generation/terrain/TerrainGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "fixtures/ScopedInstance.h"
#include "generation/BiomeManager.h"
#include "generation/caves/CaveMap.h"
#include "generation/terrain/TerrainFixture.h"
#include "saving/GameData.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan {
namespace {

// Chunks of 8 x 64 x 8, default world settings and region size, one hand-made biome.
class TerrainGeneratorTest : public ::testing::Test {
protected:
    // Runs after the members below are constructed, so the log capture and the biome manager are
    // already in place.
    void SetUp() override {
        ChunkRegistry::SetSizes(8, 64, 4);
        std::vector<Biomes::Biome> definitions{TestTerrain::Hills()};
        biomes.SetDefinitions(std::move(definitions));
        biomes.terrainHeightNoise = TestTerrain::HeightNoise();
        CaveMap::Initialise({}, GameData::DefaultWorldSeed);
        TerrainGenerator::Initialise(GameData::DefaultWorldSeed);
    }
    // Clearing the masks matters to the test that expects region (0, 0, 0) to be uncarved, and the
    // sizes are put back for other tests in the same process.
    void TearDown() override {
        CaveMap::Clear();
        ChunkRegistry::SetSizes(16, 128, 8);
    }

    // Chunk (cx, row, cz) of region (0, 0, 0).
    static void Place(Chunk& chunk, std::int32_t cx, std::int32_t row, std::int32_t cz) {
        // With the region at the origin, a chunk's world position and its position within the
        // region are the same numbers. Chunk (5, 1, 9) starts at world (40, 64, 72), the values
        // the tests pass to the builder by hand.
        chunk.Initialise();
        chunk.regionIndex = BlockPosition(0, 0, 0);
        chunk.chunkIndex = BlockPosition(cx, row, cz);
        chunk.indexX = cx * 8;
        chunk.indexY = row * 64;
        chunk.indexZ = cz * 8;
        chunk.xIndexWithinRegion = cx * 8;
        chunk.zIndexWithinRegion = cz * 8;
    }

    static std::vector<BlockType> Blocks(const Chunk& chunk) {
        // Copied one element at a time into a plain vector, because BlockHash takes a span of
        // BlockType.
        std::vector<BlockType> blocks(chunk.blocks.size());
        for (std::size_t i = 0; i < blocks.size(); ++i) blocks[i] = chunk.blocks[i];
        return blocks;
    }

    engine::LogCapture capture;
    Biomes::BiomeManager biomes;
    // Holds the address of biomes, so it must be declared after it: members are destroyed in
    // reverse order, and the pointer's holder then goes first.
    KestrovanTest::ScopedInstance<Biomes::BiomeManager> biomesInstance{&biomes};
};

TEST_F(TerrainGeneratorTest, ChunkGetsTheBuildersBlocksWithItsRegionsCavesAndItsColumnData) {
    CaveMap::CarveRegion({0, 0, 0});
    const auto mask = CaveMap::GetMask({0, 0, 0});
    ASSERT_TRUE(mask);
    Chunk chunk;
    Place(chunk, 5, 1, 9);
    TerrainGenerator::GenerateChunk(chunk);

    TerrainBuilder builder(TerrainGenerator::Shape());
    auto biome = TestTerrain::Hills();
    for (auto& column : builder.PaddedBiomes()) column = &biome;
    std::vector<BlockType> expected(builder.BlockCount());
    // The generator depends on the seed and the chunk's world position, so any other position here
    // would give different draws than the generated chunk used.
    engine::Random random = TerrainBuilder::ChunkRandom(GameData::DefaultWorldSeed, 40, 64, 72);
    const std::int32_t maxBlockHeight =
        builder.Generate(expected, 40, 64, 72, *TerrainGenerator::Noise(), TestTerrain::HeightNoise(),
                         ChunkCaves{mask.get(), 40, 72}, random);
    EXPECT_EQ(TestTerrain::BlockHash(Blocks(chunk)), TestTerrain::BlockHash(expected));
    // Equal next draws mean both runs also used up the same number of random values, which equal
    // blocks alone would not show.
    EXPECT_EQ(chunk.maxBlockHeight.load(), maxBlockHeight);
    // The worker's generator continues where the chunk's terrain left it.
    EXPECT_EQ(GameData::threadedRandom.NextUInt(), random.NextUInt());
    // One entry per column: 8 x 8 = 64.
    ASSERT_EQ(chunk.temperatureData.size(), 64U);
    ASSERT_EQ(chunk.rainfallData.size(), 64U);
    EXPECT_EQ(chunk.rainfallData[0], biomes.biomes[0]->rainfall);

    // A loaded chunk gets its column data back and keeps its blocks.
    Chunk loaded;
    Place(loaded, 5, 1, 9);
    TerrainGenerator::RestoreBiomeData(loaded);
    EXPECT_EQ(loaded.rainfallData, chunk.rainfallData);
    EXPECT_EQ(loaded.temperatureData, chunk.temperatureData);
    // Restoring writes only column data, so the blocks still have the value they got when the
    // chunk was initialised.
    EXPECT_EQ(loaded.blocks[0], BlockType::Uncalculated);
}

TEST_F(TerrainGeneratorTest, ASeedHandedInReachesTheNoiseAndTheChunksGenerator) {
    CaveMap::CarveRegion({0, 0, 0});
    const auto mask = CaveMap::GetMask({0, 0, 0});
    ASSERT_TRUE(mask);
    Chunk before;
    Place(before, 5, 1, 9);
    TerrainGenerator::GenerateChunk(before);

    // The cave map is not reseeded, so the mask taken above serves both chunks and only the
    // terrain seed changes.
    TerrainGenerator::ResetNoise(31337);
    EXPECT_EQ(TerrainGenerator::WorldSeed(), 31337);
    Chunk after;
    Place(after, 5, 1, 9);
    TerrainGenerator::GenerateChunk(after);

    TerrainBuilder builder(TerrainGenerator::Shape());
    auto biome = TestTerrain::Hills();
    for (auto& column : builder.PaddedBiomes()) column = &biome;
    std::vector<BlockType> expected(builder.BlockCount());
    engine::Random random = TerrainBuilder::ChunkRandom(31337, 40, 64, 72);
    // The noise is built here from the seed and not taken from TerrainGenerator::Noise(), so a
    // generator that kept its old noise would fail the comparison.
    builder.Generate(expected, 40, 64, 72, SimplexNoise(31337), TestTerrain::HeightNoise(),
                     ChunkCaves{mask.get(), 40, 72}, random);
    EXPECT_EQ(TestTerrain::BlockHash(Blocks(after)), TestTerrain::BlockHash(expected));
    EXPECT_NE(TestTerrain::BlockHash(Blocks(after)), TestTerrain::BlockHash(Blocks(before)));
    EXPECT_EQ(GameData::threadedRandom.NextUInt(), random.NextUInt());
    // The seed is kept in the generator itself, not in the fixture, so it is set back by hand.
    TerrainGenerator::ResetNoise(GameData::DefaultWorldSeed);
}

TEST_F(TerrainGeneratorTest, ChunkAboveTheTerrainStaysEmpty) {
    Chunk chunk;
    Place(chunk, 0, 2, 0);  // bottom at 128, terrain ends at 98
    TerrainGenerator::GenerateChunk(chunk);
    // Such a chunk gets neither blocks nor column data, so readers of temperatureData must expect
    // it to be empty.
    EXPECT_EQ(chunk.maxBlockHeight.load(), 0);
    EXPECT_TRUE(chunk.temperatureData.empty());
    EXPECT_EQ(chunk.blocks[0], BlockType::Uncalculated);
}

TEST_F(TerrainGeneratorTest, ChunkOfAnUncarvedRegionIsLoggedAndGeneratedWithoutCaves) {
    Chunk chunk;
    Place(chunk, 1, 0, 1);
    // No CarveRegion call comes before this. The missing mask costs the chunk its caves and logs
    // an error, but the terrain is still filled in.
    TerrainGenerator::GenerateChunk(chunk);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "No cave mask for region: 0,0,0"));
    EXPECT_EQ(chunk.blocks[0], BlockType::Bedrock);
}

TEST_F(TerrainGeneratorTest, CavesThreadCarvesWhileTheTerrainWorkerGenerates) {
    CaveMap::CarveRegion({0, 0, 0});
    std::atomic<bool> done{false};
    std::thread caves([&] {
        // The flag is read before each region, so once the rounds are over the join waits at most
        // for the region in progress.
        for (std::int32_t i = 1; i <= 4 && !done; ++i) {
            CaveMap::CarveRegion({i, 0, 0});
            CaveMap::ReleaseRegionsOutside({i, 0, 0}, 1);
        }
    });
    std::uint64_t first = 0;
    for (std::int32_t round = 0; round < 3; ++round) {
        Chunk chunk;
        Place(chunk, 3, 0, 4);
        TerrainGenerator::GenerateChunk(chunk);
        const std::uint64_t hash = TestTerrain::BlockHash(Blocks(chunk));
        if (round == 0) first = hash;
        // EXPECT and not ASSERT, since an early return would destroy a thread that has not been
        // joined and end the whole process.
        EXPECT_EQ(hash, first);
    }
    done = true;
    // Joined before the function ends, because the thread uses done by reference and TearDown
    // clears the cave map it works on.
    caves.join();
}

}  // namespace
}  // namespace Kestrovan
