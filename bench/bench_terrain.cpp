// Terrain cost per chunk: heights, smoothing and the block fill of one 16 x 128 x 16 chunk with
// its region's caves, and the cost of carving one region's cave mask (paid once per region by
// the cave worker, shared by its 576 chunks).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "fixtures/TestTerrain.h"
#include "generation/Biome.h"
#include "generation/NoiseData.h"
#include "generation/SimplexNoise.h"
#include "generation/caves/CaveRegionBuilder.h"
#include "generation/terrain/TerrainBuilder.h"

namespace {

using namespace Kestrovan;

constexpr std::int32_t Seed = 20261230;

using KestrovanTest::HeightNoise;
using KestrovanTest::Hills;

const CaveMask& RegionMask() {
    static const std::unique_ptr<CaveMask> mask =
        CaveRegionBuilder(CaveSettings{}, CaveWorldShape{}, Seed).Build(BlockPosition(0, 0, 0));
    return *mask;
}

void BM_ChunkTerrainWithCaves(benchmark::State& state) {
    const CaveMask& mask = RegionMask();
    TerrainBuilder builder{TerrainShape{}};
    Biomes::Biome biome = Hills();
    const SimplexNoise noise(Seed);
    const NoiseData settings = HeightNoise();
    std::vector<BlockType> blocks(builder.BlockCount());
    std::int32_t chunk = 0;
    for (auto _ : state) {
        // Walk the region's chunks so the caves differ from one iteration to the next.
        const std::int32_t cx = chunk % 24;
        const std::int32_t cz = (chunk / 24) % 24;
        ++chunk;
        for (auto& column : builder.PaddedBiomes()) column = &biome;
        engine::Random random = TerrainBuilder::ChunkRandom(Seed, cx * 16, 0, cz * 16);
        const std::int32_t height = builder.Generate(blocks, cx * 16, 0, cz * 16, noise, settings,
                                                     ChunkCaves{&mask, cx * 16, cz * 16}, random);
        benchmark::DoNotOptimize(height);
        benchmark::DoNotOptimize(blocks.data());
    }
}
BENCHMARK(BM_ChunkTerrainWithCaves)->Unit(benchmark::kMicrosecond);

void BM_RegionCaveMask(benchmark::State& state) {
    const CaveRegionBuilder builder(CaveSettings{}, CaveWorldShape{}, Seed);
    std::int32_t region = 0;
    for (auto _ : state) {
        auto mask = builder.Build(BlockPosition(region++, 0, 3));
        benchmark::DoNotOptimize(mask.get());
    }
}
BENCHMARK(BM_RegionCaveMask)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
