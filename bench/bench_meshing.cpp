// Mesh cost per chunk: the mesh data of one generated 16 x 128 x 16 chunk (the eight slice
// builders, with the per-vertex light) on one core, next to the terrain with caves of a chunk,
// and applying that data to the chunk's engine meshes on the main thread. The chunk sits in a
// 3 x 3 world of generated chunks so its borders cull against real neighbours.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "BenchTerrain.h"
#include "blocks/BlockDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "generation/Biome.h"
#include "generation/NoiseData.h"
#include "generation/SimplexNoise.h"
#include "generation/caves/CaveRegionBuilder.h"
#include "generation/terrain/TerrainBuilder.h"
#include "lighting/LightingManager.h"
#include "meshing/WorldMaterials.h"
#include "saving/RegionData.h"
#include "streaming/ChunkManager.h"
#include "streaming/MeshManager.h"
#include "streaming/StreamedChunk.h"
#include "world/Chunk.h"

namespace {

using namespace Kestrovan;
using KestrovanBench::HeightNoise;
using KestrovanBench::Hills;
using KestrovanBench::Seed;

// A 3 x 3 world of generated, lit chunks; the middle one on a scene object.
class MeshWorld {
public:
    // Sizes, region data, block database and lighting are in place before the manager is created,
    // and the manager is ready for streaming before any chunk is made. Keep this order when adding
    // a step.
    MeshWorld() {
        ChunkManager::SetSizes(16, 128, 8);
        RegionData::Instance = &regions;
        database.LoadDefault();
        BlockDatabase::Instance = &database;
        lighting.Initialise();
        LightingManager::Instance = &lighting;
        manager = std::make_unique<ChunkManager>();
        // The smallest texture array will do, since the benchmarks build and apply meshes but
        // never draw a frame.
        materials = WorldMaterials::Create(std::make_shared<engine::Texture2DArray>(1, 1, 1));
        manager->chunkMaterials = materials.Pointers();
        manager->InitialiseStreaming();

        Biomes::Biome biome = Hills();
        TerrainBuilder builder{TerrainShape{}};
        const SimplexNoise noise(Seed);
        std::vector<BlockType> blocks(builder.BlockCount());
        for (std::int32_t dz = -1; dz <= 1; ++dz) {
            for (std::int32_t dx = -1; dx <= 1; ++dx) {
                Chunk* chunk = nullptr;
                // Only the middle chunk needs a scene object, as it is the one whose engine meshes
                // are applied. The scene owns it and centre merely points to it; the other eight
                // are owned by others.
                if (dx == 0 && dz == 0) {
                    chunk = &engine::GameObject::Create("Chunk").AddComponent<Chunk>();
                    centre = chunk;
                } else {
                    // Each chunk has its own allocation, so pointers to it stay valid when the
                    // vector grows.
                    others.push_back(std::make_unique<Chunk>());
                    chunk = others.back().get();
                }
                chunk->Initialise();
                chunk->Place(BlockPosition(0, 0, 0), BlockPosition(4 + dx, 0, 4 + dz), 0);
                for (auto& column : builder.PaddedBiomes()) column = &biome;
                engine::Random random = TerrainBuilder::ChunkRandom(Seed, chunk->indexX, 0, chunk->indexZ);
                // ChunkCaves{} passes no mask, so this world is generated without the cave mask
                // that BM_ChunkTerrainWithCaves uses.
                builder.Generate(blocks, chunk->indexX, 0, chunk->indexZ, noise, HeightNoise(), ChunkCaves{},
                                 random);
                for (std::size_t i = 0; i < blocks.size(); ++i) {
                    chunk->SetBlockSimple(static_cast<std::int32_t>(i), blocks[i], true);
                }
                // The blocks were written by hand above, so the chunk is marked as not waiting for
                // terrain.
                chunk->terrainNeedsGenerated = false;
            }
        }
        // Two passes over all nine chunks: estimates first, then fills, so that no fill meets a
        // neighbour without light. The neighbours need finished light too, because vertices on the
        // centre's border take theirs from both sides.
        for (Chunk* chunk : All()) lighting.PopulateInitialLightLevels(*chunk);
        for (Chunk* chunk : All()) lighting.CalculateLight(*chunk, false);
        job = std::make_unique<MeshManager>();
        job->AssignChunk(*centre, false);
    }
    ~MeshWorld() {
        // Chunks are unregistered while they and the manager are all alive. The centre belongs to
        // the scene and goes only with the engine, after the manager has been destroyed. The
        // instances are cleared next because the objects behind them are members about to end.
        for (Chunk* chunk : All()) manager->UnregisterChunk(*chunk);
        LightingManager::Instance = nullptr;
        BlockDatabase::Instance = nullptr;
        RegionData::Instance = nullptr;
    }
    // Builds a new list of borrowed pointers at each call, with the centre first.
    std::vector<Chunk*> All() const {
        std::vector<Chunk*> all{centre};
        for (const auto& chunk : others) all.push_back(chunk.get());
        return all;
    }

    // Declared first so that the engine exists before the constructor creates scene objects, and
    // is destroyed after every other member.
    engine::Engine engine{engine::EngineOptions{.fakeClock = true}};
    RegionData regions;
    BlockDatabase database;
    LightingManager lighting;
    WorldMaterials materials;
    std::unique_ptr<ChunkManager> manager;
    std::vector<std::unique_ptr<Chunk>> others;
    Chunk* centre = nullptr;
    std::unique_ptr<MeshManager> job;
};

MeshWorld& World() {
    static MeshWorld world;
    return world;
}

// The terrain with caves of one chunk (as bench_terrain measures it), here so that the mesh data
// can be compared with it in the same run on the same cores.
void BM_ChunkTerrainWithCaves(benchmark::State& state) {
    // The library may call this function several times while it looks for an iteration count. As a
    // static, the mask is built once and stays out of the measured loop.
    static const std::unique_ptr<CaveMask> mask =
        CaveRegionBuilder(CaveSettings{}, CaveWorldShape{}, Seed).Build(BlockPosition(0, 0, 0));
    TerrainBuilder builder{TerrainShape{}};
    Biomes::Biome biome = Hills();
    const SimplexNoise noise(Seed);
    const NoiseData settings = HeightNoise();
    std::vector<BlockType> blocks(builder.BlockCount());
    std::int32_t chunk = 0;
    for (auto _ : state) {
        // Walks a square of 24 x 24 chunks, so the time is an average over varied ground. Chunk 25
        // is at (1, 1), and chunk 576 starts again at (0, 0).
        const std::int32_t cx = chunk % 24;
        const std::int32_t cz = (chunk / 24) % 24;
        ++chunk;
        for (auto& column : builder.PaddedBiomes()) column = &biome;
        engine::Random random = TerrainBuilder::ChunkRandom(Seed, cx * 16, 0, cz * 16);
        const std::int32_t height = builder.Generate(blocks, cx * 16, 0, cz * 16, noise, settings,
                                                     ChunkCaves{mask.get(), cx * 16, cz * 16}, random);
        benchmark::DoNotOptimize(height);
        benchmark::DoNotOptimize(blocks.data());
    }
}
BENCHMARK(BM_ChunkTerrainWithCaves)->Unit(benchmark::kMillisecond);

void BM_ChunkMeshData(benchmark::State& state) {
    MeshWorld& world = World();
    for (auto _ : state) {
        const bool calculated = world.job->CalculateMeshData();
        benchmark::DoNotOptimize(calculated);
    }
    std::size_t vertices = 0;
    // Adds up what the last run left in the slice builders, so the counter describes one mesh and
    // not the sum over all iterations.
    for (const auto& slice : world.job->subMeshBuilders) vertices += slice->vertices.size();
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["jobKB"] = static_cast<double>(world.job->BufferBytes()) / 1024.0;
}
BENCHMARK(BM_ChunkMeshData)->Unit(benchmark::kMillisecond);

void BM_ChunkMeshApply(benchmark::State& state) {
    MeshWorld& world = World();
    // Computed here as well, so that this benchmark has data to apply when a filter runs it
    // without BM_ChunkMeshData. It is outside the loop and not timed.
    world.job->CalculateMeshData();
    for (auto _ : state) {
        const bool applied = world.job->ApplyMeshData();
        benchmark::DoNotOptimize(applied);
    }
    // Read from the chunk's combined mesh, not from the builders, so it tells how much really
    // arrived there.
    state.counters["vertices"] = static_cast<double>(Streamed(*world.centre).combinedMesh->vertexCount());
}
BENCHMARK(BM_ChunkMeshApply)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
