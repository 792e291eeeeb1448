// Cost of the chunk registry lookups that the workers make for every border block they touch,
// alone and with several threads reading at once.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "blocks/BlockDatabase.h"
#include "engine/core/Debug.h"
#include "fixtures/ScopedInstance.h"
#include "streaming/ChunkManager.h"
#include "world/Chunk.h"

namespace {

using Kestrovan::BlockPosition;
using Kestrovan::Chunk;
using Kestrovan::ChunkManager;

// A loaded area of 9 x 9 chunk columns, 2 high, straddling a region corner.
struct LookupWorld {
    // Member order matters: the instance guard follows the database it points to, and the chunks
    // come last, so they are destroyed before the database and the manager.
    ChunkManager manager;
    Kestrovan::BlockDatabase database;
    KestrovanTest::ScopedInstance<Kestrovan::BlockDatabase> databaseInstance{&database};
    std::vector<std::unique_ptr<Chunk>> chunks;

    LookupWorld() {
        for (std::int32_t y = 0; y < 2; ++y) {
            for (std::int32_t z = -4; z <= 4; ++z) {
                for (std::int32_t x = -4; x <= 4; ++x) {
                    auto chunk = std::make_unique<Chunk>();
                    chunk->Initialise();
                    const std::int32_t size = ChunkManager::RegionSize();
                    // Negative coordinates belong to region -1 and count back from the region
                    // size: x = -4 becomes index size - 4 there, while x = 3 stays index 3 of
                    // region 0.
                    const BlockPosition region(x < 0 ? -1 : 0, 0, z < 0 ? -1 : 0);
                    const BlockPosition index(x < 0 ? x + size : x, y, z < 0 ? z + size : z);
                    chunk->Place(region, index, 0);
                    chunks.push_back(std::move(chunk));
                }
            }
        }
    }
};

// With four threads, several may arrive here at once; C++ lets one of them construct the static
// while the others wait. The threaded benchmarks then only read through const references, so they
// share the world without a lock of their own.
LookupWorld& World() {
    static LookupWorld world;
    return world;
}

void BM_GetChunkAcrossRegionBorder(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    const LookupWorld& world = World();
    const BlockPosition region(0, 0, 0);
    std::int32_t i = 0;
    for (auto _ : state) {
        bool notFound = true;
        // x and z each run from -4 to 3, and y alternates between 0 and 1 with x. All 64 indexes
        // lie in the loaded area, and 48 of them have a negative x or z, so they must be resolved
        // into a neighbouring region.
        const BlockPosition index((i & 7) - 4, i & 1, ((i >> 3) & 7) - 4);
        benchmark::DoNotOptimize(world.manager.GetChunk(region, index, notFound));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
// Wall time is used so that the items per second of the four-thread run reflect what the threads
// achieve together.
BENCHMARK(BM_GetChunkAcrossRegionBorder)->Threads(1)->Threads(4)->UseRealTime();

void BM_GetBlockTypeIntoNeighbour(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    const LookupWorld& world = World();
    // A layer holds 9 x 9 = 81 chunks and (x, z) sits at (z + 4) * 9 + (x + 4), so 40 is the chunk
    // at (0, 0) in the lower layer.
    const Chunk& centre = *world.chunks[40];
    std::int32_t y = 0;
    for (auto _ : state) {
        // x = -1 lies one block past the chunk's edge, so the block has to come from the
        // neighbour; y cycles through 0 to 63.
        benchmark::DoNotOptimize(centre.GetBlockType(-1, y & 63, 5));
        ++y;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetBlockTypeIntoNeighbour)->Threads(1)->Threads(4)->UseRealTime();

void BM_GetNeighbourChunkCached(benchmark::State& state) {
    LookupWorld& world = World();
    Chunk& centre = *world.chunks[40];
    for (auto _ : state) {
        bool notFound = true;
        benchmark::DoNotOptimize(centre.GetNeighbourChunk(Kestrovan::FaceDirection::Left, notFound));
    }
}
BENCHMARK(BM_GetNeighbourChunkCached);

}  // namespace

BENCHMARK_MAIN();
