// Light cost per chunk: the column estimate and the full fill of one 16 x 128 x 16 chunk of
// generated terrain with caves, with its neighbours loaded.
#include <benchmark/benchmark.h>

#include "engine/core/Debug.h"
#include "fixtures/MeshWorld.h"
#include "world/Chunk.h"

namespace {

using namespace Kestrovan;

KestrovanTest::MeshWorld& World() {
    engine::Debug::SetConsoleOutput(false);
    static KestrovanTest::MeshWorld world({.centre = BlockPosition(5, 0, 5), .caves = true});
    return world;
}

void BM_InitialLightLevels(benchmark::State& state) {
    KestrovanTest::MeshWorld& world = World();
    for (auto _ : state) world.lighting().PopulateInitialLightLevels(world.Centre());
}
BENCHMARK(BM_InitialLightLevels)->Unit(benchmark::kMicrosecond);

void BM_LightFill(benchmark::State& state) {
    KestrovanTest::MeshWorld& world = World();
    Chunk& centre = world.Centre();
    for (auto _ : state) {
        // A relit chunk starts again from the column estimate, as after a block change.
        centre.reLightChunk = true;
        world.lighting().CalculateLight(centre, false);
    }
}
BENCHMARK(BM_LightFill)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
