// Generation throughput on one core: terrain with caves plus the full light of a row of chunks,
// in blocks per second, so later generation work shows its cost against it.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchTerrain.h"
#include "blocks/BlockDatabase.h"
#include "engine/core/Debug.h"
#include "generation/Biome.h"
#include "generation/NoiseData.h"
#include "generation/SimplexNoise.h"
#include "generation/caves/CaveRegionBuilder.h"
#include "generation/terrain/TerrainBuilder.h"
#include "lighting/LightingManager.h"
#include "saving/RegionData.h"
#include "streaming/ChunkManager.h"
#include "world/Chunk.h"

namespace {

using namespace Kestrovan;
using KestrovanBench::HeightNoise;
using KestrovanBench::Hills;
using KestrovanBench::Seed;

// With i from 0 to 7 the row takes chunk columns 4 to 11 along x, all at z 6, so one region cave
// mask covers it.
constexpr std::int32_t RowLength = 8;

// A row of registered chunks along x in region 0, generated and lit afresh every iteration.
void BM_TerrainAndLightRow(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    // Each Instance pointer aims at a local of this function, so all three are set back to null
    // before the locals go out of scope.
    RegionData regions;
    RegionData::Instance = &regions;
    BlockDatabase database;
    database.LoadDefault();
    BlockDatabase::Instance = &database;
    auto manager = std::make_unique<ChunkManager>();
    LightingManager lighting;
    LightingManager::Instance = &lighting;
    lighting.Initialise();

    // Carved once outside the timed loop, so the figures leave out the cost of the mask. Generate
    // gets only a raw pointer to it, so the mask has to outlive the loop.
    const auto mask = CaveRegionBuilder(CaveSettings{}, CaveWorldShape{}, Seed).Build(BlockPosition(0, 0, 0));
    const SimplexNoise simplex(Seed);
    const NoiseData noise = HeightNoise();
    Biomes::Biome biome = Hills();
    TerrainBuilder builder{TerrainShape{}};
    std::vector<BlockType> blocks(builder.BlockCount());
    std::vector<std::unique_ptr<Chunk>> row;
    for (std::int32_t i = 0; i < RowLength; ++i) {
        row.push_back(std::make_unique<Chunk>());
        row.back()->Initialise();
        row.back()->Place(BlockPosition(0, 0, 0), BlockPosition(4 + i, 0, 6), 0);
    }
    for (auto _ : state) {
        for (auto& chunk : row) {
            for (auto& column : builder.PaddedBiomes()) column = &biome;
            engine::Random random = TerrainBuilder::ChunkRandom(Seed, chunk->indexX, 0, chunk->indexZ);
            builder.Generate(blocks, chunk->indexX, 0, chunk->indexZ, simplex, noise,
                             ChunkCaves{mask.get(), chunk->indexX, chunk->indexZ}, random);
            for (std::size_t i = 0; i < blocks.size(); ++i) chunk->blocks.Set(i, blocks[i]);
            // The chunk still counts as lit from the previous iteration, so the flag is cleared
            // before the initial levels are filled in again.
            chunk->lightingCalculated = false;
            lighting.PopulateInitialLightLevels(*chunk);
        }
        // A second pass, so that light is worked out only once every chunk of the row holds this
        // iteration's blocks and initial levels.
        for (auto& chunk : row) lighting.CalculateLight(*chunk, false);
        benchmark::ClobberMemory();
    }
    // Both factors are widened before the product. With chunks of 16 x 128 x 16 a row is 8 *
    // 32,768 = 262,144 blocks.
    const auto blocksPerRow = static_cast<std::int64_t>(RowLength) * static_cast<std::int64_t>(blocks.size());
    state.SetItemsProcessed(state.iterations() * blocksPerRow);
    state.counters["blocksPerSecond"] =
        benchmark::Counter(static_cast<double>(blocksPerRow), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["msPerChunk"] =
        benchmark::Counter(static_cast<double>(RowLength),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // Chunks leave the manager before row.clear() destroys them, so it is not left holding a
    // destroyed chunk.
    for (auto& chunk : row) manager->UnregisterChunk(*chunk);
    row.clear();
    LightingManager::Instance = nullptr;
    BlockDatabase::Instance = nullptr;
    RegionData::Instance = nullptr;
}
BENCHMARK(BM_TerrainAndLightRow)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
