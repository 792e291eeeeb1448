// Mesh cost per chunk: the mesh data of one generated 16 x 128 x 16 chunk (combined builder and
// the eight slice builders, with the per-vertex light) on one core, and applying that data to
// the chunk's engine meshes on the main thread. The chunk sits in a 3 x 3 world of generated
// chunks so its borders cull against real neighbours.
#include <benchmark/benchmark.h>

#include <memory>

#include "streaming/MeshManager.h"
#include "fixtures/MeshWorld.h"
#include "world/Chunk.h"

namespace {

using namespace Kestrovan;

// The shared mesh world with a job bound to its middle chunk. Each benchmark makes its own and
// ends it before returning: a world kept in a static would tear its scene down after the
// engine's own statics at exit.
struct MeshBench {
    KestrovanTest::MeshWorld world;
    std::unique_ptr<MeshManager> job;

    MeshBench() : job(std::make_unique<MeshManager>()) { job->AssignChunk(world.Centre(), false); }
};

void BM_ChunkMeshData(benchmark::State& state) {
    MeshBench world;
    for (auto _ : state) {
        const bool calculated = world.job->CalculateMeshData();
        benchmark::DoNotOptimize(calculated);
    }
    state.counters["vertices"] = static_cast<double>(world.job->combinedBuilder.vertices.size());
}
BENCHMARK(BM_ChunkMeshData)->Unit(benchmark::kMillisecond);

void BM_ChunkMeshApply(benchmark::State& state) {
    MeshBench world;
    world.job->CalculateMeshData();
    for (auto _ : state) {
        const bool applied = world.job->ApplyMeshData();
        benchmark::DoNotOptimize(applied);
    }
    state.counters["vertices"] = static_cast<double>(world.world.Centre().combinedMesh->vertexCount());
}
BENCHMARK(BM_ChunkMeshApply)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
