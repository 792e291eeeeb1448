// Mesh cost per chunk: the mesh data of one generated 16 x 128 x 16 chunk (combined builder and
// the eight slice builders, with the per-vertex light) on one core, and applying that data to
// the chunk's engine meshes on the main thread. The chunk sits in a 3 x 3 world of generated
// chunks so its borders cull against real neighbours.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "blocks/BlockDatabase.h"
#include "streaming/MeshManager.h"
#include "meshing/WorldMaterials.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "generation/Biome.h"
#include "generation/NoiseData.h"
#include "generation/SimplexNoise.h"
#include "generation/terrain/TerrainBuilder.h"
#include "lighting/LightingManager.h"
#include "saving/RegionData.h"
#include "world/Chunk.h"
#include "streaming/ChunkManager.h"

namespace {

using namespace Kestrovan;

constexpr std::int32_t Seed = 20261230;

NoiseData HeightNoise() {
    NoiseData noise;
    noise.frequency = 0.01;
    noise.amplitude = 1.0;
    noise.persistence = 0.5;
    noise.octaves = 4;
    noise.scale = 1.0f;
    noise.givenMax = 0.5f;
    return noise;
}

// A 3 x 3 world of generated, lit chunks; the middle one on a scene object.
class MeshWorld {
public:
    MeshWorld() {
        ChunkManager::SetSizes(16, 128, 8);
        RegionData::Instance = &regions;
        RegionLayout::Current = &regions;
        database.LoadDefault();
        BlockDatabase::Instance = &database;
        lighting.Initialise();
        LightingManager::Instance = &lighting;
        manager = std::make_unique<ChunkManager>();
        materials = WorldMaterials::Create(std::make_shared<engine::Texture2DArray>(1, 1, 1));
        manager->chunkMaterials = materials.Pointers();
        manager->InitialiseStreaming();

        Biomes::Biome biome;
        biome.type = Biomes::BiomeType::Plains;
        biome.minHeight = 0.1f;
        biome.maxHeight = 0.9f;
        TerrainBuilder builder{TerrainShape{}};
        const SimplexNoise noise(Seed);
        std::vector<BlockType> blocks(builder.BlockCount());
        for (std::int32_t dz = -1; dz <= 1; ++dz) {
            for (std::int32_t dx = -1; dx <= 1; ++dx) {
                Chunk* chunk = nullptr;
                if (dx == 0 && dz == 0) {
                    chunk = &engine::GameObject::Create("Chunk").AddComponent<Chunk>();
                    centre = chunk;
                } else {
                    others.push_back(std::make_unique<Chunk>());
                    chunk = others.back().get();
                }
                chunk->Initialise();
                chunk->Place(BlockPosition(0, 0, 0), BlockPosition(4 + dx, 0, 4 + dz), 0);
                for (auto& column : builder.PaddedBiomes()) column = &biome;
                engine::Random random = TerrainBuilder::ChunkRandom(Seed, chunk->indexX, 0, chunk->indexZ);
                builder.Generate(blocks, chunk->indexX, 0, chunk->indexZ, noise, HeightNoise(), ChunkCaves{},
                                 random);
                for (std::size_t i = 0; i < blocks.size(); ++i) {
                    chunk->SetBlockSimple(static_cast<std::int32_t>(i), blocks[i], true);
                }
                chunk->terrainNeedsGenerated = false;
            }
        }
        for (Chunk* chunk : All()) lighting.PopulateInitialLightLevels(*chunk);
        for (Chunk* chunk : All()) lighting.CalculateLight(*chunk, false);
        job = std::make_unique<MeshManager>();
        job->AssignChunk(*centre, false);
    }
    ~MeshWorld() {
        for (Chunk* chunk : All()) manager->UnregisterChunk(*chunk);
        LightingManager::Instance = nullptr;
        BlockDatabase::Instance = nullptr;
        RegionData::Instance = nullptr;
        RegionLayout::Current = nullptr;
    }
    std::vector<Chunk*> All() const {
        std::vector<Chunk*> all{centre};
        for (const auto& chunk : others) all.push_back(chunk.get());
        return all;
    }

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

void BM_ChunkMeshData(benchmark::State& state) {
    MeshWorld& world = World();
    for (auto _ : state) {
        const bool calculated = world.job->CalculateMeshData();
        benchmark::DoNotOptimize(calculated);
    }
    std::size_t vertices = 0;
    for (const auto& slice : world.job->subMeshBuilders) vertices += slice->vertices.size();
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["jobKB"] = static_cast<double>(world.job->BufferBytes()) / 1024.0;
}
BENCHMARK(BM_ChunkMeshData)->Unit(benchmark::kMillisecond);

void BM_ChunkMeshApply(benchmark::State& state) {
    MeshWorld& world = World();
    world.job->CalculateMeshData();
    for (auto _ : state) {
        const bool applied = world.job->ApplyMeshData();
        benchmark::DoNotOptimize(applied);
    }
    state.counters["vertices"] = static_cast<double>(world.centre->combinedMesh->vertexCount());
}
BENCHMARK(BM_ChunkMeshApply)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
