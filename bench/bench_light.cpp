// Light cost per chunk: the column estimate and the full fill of one 16 x 128 x 16 chunk of
// generated terrain with caves, with its four horizontal neighbours loaded.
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

// Builds the scene both benchmarks share and registers its own members as the global instances, so
// it has to outlive every use of them; World() keeps it as a static. The chunks are declared last
// and are therefore destroyed before the managers and databases.
struct LitWorld {
    RegionData regions;
    BlockDatabase database;
    std::unique_ptr<ChunkManager> manager;
    LightingManager lighting;
    std::vector<std::unique_ptr<Chunk>> chunks;

    LitWorld() {
        engine::Debug::SetConsoleOutput(false);
        RegionData::Instance = &regions;
        BlockDatabase::Instance = &database;
        database.LoadDefault();
        // Held by pointer so that it can be constructed here, after the region data and block
        // database are registered. A plain member would be built before the constructor body runs.
        manager = std::make_unique<ChunkManager>();
        LightingManager::Instance = &lighting;
        lighting.Initialise();

        const NoiseData noise = HeightNoise();
        Biomes::Biome biome = Hills();
        const auto mask =
            CaveRegionBuilder(CaveSettings{}, CaveWorldShape{}, Seed).Build(BlockPosition(0, 0, 0));
        const SimplexNoise simplex(Seed);
        TerrainBuilder builder{TerrainShape{}};
        std::vector<BlockType> blocks(builder.BlockCount());

        // The centre comes first, so chunks[0] is the measured chunk and indices 1 to 4 are its
        // neighbours. The code below relies on this order.
        const std::int32_t offsets[5][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& offset : offsets) {
            // Chunk indices run from 4 to 6, so blocks start at 4 x 16 = 64 and all coordinates
            // stay positive.
            const std::int32_t cx = 5 + offset[0];
            const std::int32_t cz = 5 + offset[1];
            for (auto& column : builder.PaddedBiomes()) column = &biome;
            engine::Random random = TerrainBuilder::ChunkRandom(Seed, cx * 16, 0, cz * 16);
            builder.Generate(blocks, cx * 16, 0, cz * 16, simplex, noise,
                             ChunkCaves{mask.get(), cx * 16, cz * 16}, random);
            auto chunk = std::make_unique<Chunk>();
            chunk->Initialise();
            chunk->Place(BlockPosition(0, 0, 0), BlockPosition(cx, 0, cz), 0);
            for (std::size_t i = 0; i < blocks.size(); ++i) chunk->blocks.Set(i, blocks[i]);
            chunks.push_back(std::move(chunk));
        }
        // Every chunk gets its estimate before any is filled, because a fill can look across the
        // border into a neighbour.
        for (auto& chunk : chunks) lighting.PopulateInitialLightLevels(*chunk);
        // Starts at 1: the neighbours are finished here, while the centre's fill is left to
        // BM_LightFill.
        for (std::size_t i = 1; i < chunks.size(); ++i) lighting.CalculateLight(*chunks[i], false);
    }
};

LitWorld& World() {
    static LitWorld world;
    return world;
}

void BM_InitialLightLevels(benchmark::State& state) {
    LitWorld& world = World();
    for (auto _ : state) world.lighting.PopulateInitialLightLevels(*world.chunks[0]);
}
BENCHMARK(BM_InitialLightLevels)->Unit(benchmark::kMicrosecond);

void BM_LightFill(benchmark::State& state) {
    LitWorld& world = World();
    Chunk& centre = *world.chunks[0];
    for (auto _ : state) {
        // A relit chunk starts again from the column estimate, as after a block change.
        centre.reLightChunk = true;
        // The flag is set before each call because the first call already leaves the centre
        // filled; later iterations would otherwise not repeat the same work.
        world.lighting.CalculateLight(centre, false);
    }
}
BENCHMARK(BM_LightFill)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
