// Start-area time of the streaming world at range 8 on this machine's cores, and the memory a
// loaded chunk costs. Real components, real worker threads, a fake-clock engine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/core/ProcessInfo.h"
#include "fixtures/StreamingWorld.h"
#include "world/Chunk.h"
#include "streaming/ChunkManager.h"

namespace {

using Kestrovan::BlockPosition;
using Kestrovan::ChunkManager;
using KestrovanTest::StreamingWorld;

void BM_StartAreaRange8(benchmark::State& state) {
    constexpr std::int32_t Range = 8;
    double chunkMegabytes = 0.0;
    std::size_t loaded = 0;
    for (auto _ : state) {
        const double before = engine::ResidentMegabytes();
        StreamingWorld world(
            {.seed = 4242, .range = Range, .regionSize = 24, .startingAreaSize = 2, .firstFrame = false});
        ChunkManager& manager = *world.manager;

        const auto start = std::chrono::steady_clock::now();
        world.engineLoop->Step(StreamingWorld::FrameTime);
        const BlockPosition centre = world.gameData->playerStartingChunk;
        // Edge chunks wait for neighbours outside the range; everything inside it is lit.
        // A stalled start must end the benchmark rather than hang it.
        world.RunUntil([&] { return world.AreaReadyAround(centre, Range - 1); }, std::chrono::seconds(60));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        loaded = manager.RegisteredChunkCount();
        state.counters["lit"] = static_cast<double>(manager.Stats().lit.load());
        state.counters["generated"] = static_cast<double>(manager.Stats().generated.load());
        state.counters["areaLit"] = world.AreaReadyAround(centre, Range - 1) ? 1 : 0;
        chunkMegabytes = (engine::ResidentMegabytes() - before) / static_cast<double>(std::max<std::size_t>(loaded, 1));
    }
    state.counters["loadedChunks"] = static_cast<double>(loaded);
    // Resident growth per loaded chunk, including the cave masks, pools and mesh jobs.
    state.counters["residentKBPerChunk"] = chunkMegabytes * 1024.0;
    const std::size_t cells = static_cast<std::size_t>(ChunkManager::chunkHeight) * ChunkManager::squaredWidth;
    state.counters["arrayKBPerChunk"] =
        static_cast<double>(cells * (sizeof(Kestrovan::BlockType) + sizeof(Kestrovan::FaceDirection) + 4 * sizeof(float) +
                                     2 * sizeof(std::int32_t) + sizeof(bool))) /
        1024.0;
}
BENCHMARK(BM_StartAreaRange8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
