// The cost of carving one region's cave mask (paid once per region by the cave worker, shared by
// its 576 chunks). The terrain of one chunk with its caves is measured in bench_meshing, beside
// the mesh data of a chunk.
#include <benchmark/benchmark.h>

#include "BenchTerrain.h"
#include "generation/caves/CaveRegionBuilder.h"

namespace {

using namespace Kestrovan;
using KestrovanBench::Seed;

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
