// Biome data for one chunk's columns (16 x 16 plus a margin of 1), from a cold and a warm array
// pool. The counters report heap allocations per chunk; the warm case should make none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "bench/CountingAllocations.h"
#include "engine/core/Debug.h"
#include "fixtures/ScopedInstance.h"
#include "generation/BiomeManager.h"
#include "generation/layers/LayerArrayPool.h"

namespace {

using Kestrovan::Biomes::Biome;
using Kestrovan::Biomes::BiomeManager;

constexpr int ChunkWidth = 16;
constexpr int Margin = 1;
// One column of margin on both sides makes Side 16 + 2 = 18, so a call fills 18 x 18 = 324
// columns.
constexpr int Side = ChunkWidth + 2 * Margin;
constexpr std::size_t Columns = static_cast<std::size_t>(Side) * Side;

// Holds the biome manager and the output arrays, which are allocated once here so that a fill
// reuses them and they never show in the allocation counts.
struct World {
    BiomeManager manager;
    // Declared after the manager, so it is destroyed first and the instance never outlives the
    // object it points to.
    KestrovanTest::ScopedInstance<BiomeManager> managerInstance{&manager};
    std::vector<Biome*> biomes = std::vector<Biome*>(Columns);
    std::vector<int> rainfall = std::vector<int>(Columns);
    std::vector<int> temperature = std::vector<int>(Columns);
    // A plain bool array, because std::vector<bool> packs its bits and cannot be viewed as a span
    // of bool.
    std::unique_ptr<bool[]> alternate = std::make_unique<bool[]>(Columns);

    World() {
        engine::Debug::SetConsoleOutput(false);
        manager.LoadAuthoredData(BiomeManager::DefaultAssetsFolder());
        manager.GenerateBiomes(0, static_cast<int>(manager.generationTypes.size()), 1);
    }
    // Chunks along a diagonal, so no two calls ask for the same columns.
    void Fill(int chunk) {
        // The margin moves the start one column back: chunk 0 starts at (-1, -1), chunk 1 at (15,
        // -9) and chunk 2 at (31, -17).
        const int x = chunk * ChunkWidth - Margin;
        const int z = -chunk * ChunkWidth / 2 - Margin;
        manager.biomeMap->FillBiomeData(biomes, rainfall, temperature, std::span(alternate.get(), Columns), x,
                                        z, Side);
        benchmark::DoNotOptimize(biomes.data());
    }
};

// Built on the first call and then shared, so loading the authored data stays out of the timed
// loops.
World& TheWorld() {
    static World world;
    return world;
}

void BM_ChunkBiomesColdPool(benchmark::State& state) {
    World& world = TheWorld();
    int chunk = 0;
    std::uint64_t counted = 0;
    for (auto _ : state) {
        // Emptying the pool is neither timed nor counted: the clock is paused, and the counter is
        // read only after FreeAll has returned.
        state.PauseTiming();
        Kestrovan::LayerArrayPool::FreeAll();
        state.ResumeTiming();
        const std::uint64_t before = bench::allocations.load(std::memory_order_relaxed);
        world.Fill(chunk++);
        counted += bench::allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocs_per_chunk"] =
        benchmark::Counter(static_cast<double>(counted) / state.iterations());
}
BENCHMARK(BM_ChunkBiomesColdPool);

void BM_ChunkBiomesWarmPool(benchmark::State& state) {
    World& world = TheWorld();
    // Chunk -1 is used because the loop counts up from 0, so the warming call does not ask for a
    // start position that is measured later.
    world.Fill(-1);  // warms this thread's pool for the chunk shape
    int chunk = 0;
    const std::uint64_t before = bench::allocations.load(std::memory_order_relaxed);
    for (auto _ : state) world.Fill(chunk++);
    const std::uint64_t counted = bench::allocations.load(std::memory_order_relaxed) - before;
    state.counters["allocs_per_chunk"] =
        benchmark::Counter(static_cast<double>(counted) / state.iterations());
}
BENCHMARK(BM_ChunkBiomesWarmPool);

}  // namespace

BENCHMARK_MAIN();
