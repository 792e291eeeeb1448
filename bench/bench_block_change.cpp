// Cost of one block change, of an explosion of size 16 with its instant rebuilds, and of the
// ground precomputation that terrain generation runs for every chunk.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "blocks/BlockDatabase.h"
#include "engine/core/Debug.h"
#include "gameplay/Explosions.h"
#include "saving/RegionData.h"
#include "streaming/ChunkManager.h"
#include "streaming/MeshManager.h"
#include "world/Chunk.h"

namespace {

using Kestrovan::BlockPosition;
using Kestrovan::BlockType;
using Kestrovan::Chunk;
using Kestrovan::ChunkManager;

// 3 x 3 generated chunks of stone up to height 64 around (0, 0, 0).
struct BlockWorld {
    // The chunks are declared last and so destroyed first, while the manager, database and regions
    // they were placed with still exist.
    Kestrovan::RegionData regions;
    Kestrovan::BlockDatabase database;
    ChunkManager manager;
    std::vector<std::unique_ptr<Chunk>> chunks;

    BlockWorld() {
        engine::Debug::SetConsoleOutput(false);
        Kestrovan::RegionData::Instance = &regions;
        Kestrovan::RegionLayout::Current = &regions;
        Kestrovan::BlockDatabase::Instance = &database;
        manager.maxSpawnRange = 4;
        manager.InitialiseStreaming();
        manager.playerDedicatedBuilder = std::make_unique<Kestrovan::MeshManager>();
        const std::int32_t size = ChunkManager::RegionSize();
        for (std::int32_t z = -1; z <= 1; ++z) {
            for (std::int32_t x = -1; x <= 1; ++x) {
                auto chunk = std::make_unique<Chunk>();
                chunk->Initialise();
                // Chunk indexes inside a region start at 0, so a negative coordinate becomes
                // region -1 with an index counted back from the region size: x = -1 gives region
                // -1, index size - 1. The nine chunks therefore meet around a region corner.
                const BlockPosition region(x < 0 ? -1 : 0, 0, z < 0 ? -1 : 0);
                chunk->Place(region, BlockPosition(x < 0 ? x + size : x, 0, z < 0 ? z + size : z), 0);
                chunk->terrainNeedsGenerated = false;
                Fill(*chunk);
                chunks.push_back(std::move(chunk));
            }
        }
    }
    // Resets a chunk to its starting state. A layer is 16 x 16 = 256 blocks and the index climbs
    // layer by layer, so indexes below 16384 are the 64 stone layers (y 0 to 63) and the rest, up
    // to 32767, is air.
    static void Fill(Chunk& chunk) {
        for (std::int32_t i = 0; i < 16 * 16 * 128; ++i) {
            chunk.SetBlockSimple(i, i < 16 * 16 * 64 ? BlockType::Stone : BlockType::Air, true);
        }
    }
    // The loops above add chunks row by row, so the chunk at (x, z) has the index (z + 1) * 3 + (x
    // + 1), which is 4 for (0, 0).
    Chunk& Centre() { return *chunks[4]; }
};

BlockWorld& World() {
    static BlockWorld world;
    return world;
}

void BM_SetBlock(benchmark::State& state) {
    Chunk& chunk = World().Centre();
    std::int32_t i = 0;
    for (auto _ : state) {
        // Bits 0 to 2 of i choose x and bits 3 to 5 choose z, both from 1 to 8, which keeps clear
        // of the chunk's borders. Bit 6 chooses the block: calls 0 to 63 place stone in 64 cells
        // of the air at y 70, and calls 64 to 127 remove it again, so the loop keeps making real
        // changes.
        const std::int32_t x = 1 + (i & 7);
        const std::int32_t z = 1 + ((i >> 3) & 7);
        chunk.SetBlock(x, 70, z, (i & 64) ? BlockType::Air : BlockType::Stone,
                       {.updateMesh = true, .overwrite = true});
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetBlock);

void BM_Explode16(benchmark::State& state) {
    BlockWorld& world = World();
    Chunk& chunk = world.Centre();
    const glm::vec3 point = chunk.BlockIndexToPosition(2, 60, 2);  // across two borders
    for (auto _ : state) {
        state.PauseTiming();
        // An explosion leaves a hole that may reach several chunks, so all nine are refilled,
        // untimed; otherwise later iterations would blast mostly air.
        for (auto& c : world.chunks) BlockWorld::Fill(*c);
        state.ResumeTiming();
        Kestrovan::Explosions::ExplodeAtPosition(point, 16.0f, 2.0f);
    }
}
BENCHMARK(BM_Explode16)->Unit(benchmark::kMillisecond);

void BM_CalculateAllGroundPositions(benchmark::State& state) {
    BlockWorld& world = World();
    Chunk& chunk = world.Centre();
    // The world is shared with the benchmarks above, which leave changed blocks behind.
    BlockWorld::Fill(chunk);
    auto& heights = world.manager.GetHeightMap(chunk.regionIndex, chunk.chunkIndex).heights;
    for (auto _ : state) {
        // Clears the previous pass's result so that each pass starts from the same heights. This
        // reset is part of the measured time.
        heights.Fill(0);
        chunk.CalculateAllGroundPositions();
        benchmark::DoNotOptimize(heights.Get(0));
    }
}
BENCHMARK(BM_CalculateAllGroundPositions)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
