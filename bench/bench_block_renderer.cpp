// The standalone block view: building a falling column of three cubes (mesh, texture layers and
// per-vertex light from the chunk it stands in), as a column does each time it starts to fall.
#include <benchmark/benchmark.h>

#include <memory>

#include "blocks/BlockDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "lighting/LightingManager.h"
#include "meshing/BlockRenderer.h"
#include "saving/RegionData.h"
#include "streaming/ChunkManager.h"
#include "world/Chunk.h"

namespace {

using namespace Kestrovan;

void BM_CreateMultiple3(benchmark::State& state) {
    engine::Engine engine{engine::EngineOptions{.fakeClock = true}};
    // Set before the manager and the chunk exist; the fill loop below relies on these sizes for
    // its count of 16 * 16 * 128 = 32768 blocks.
    ChunkManager::SetSizes(16, 128, 8);
    RegionData regions;
    RegionData::Instance = &regions;
    BlockDatabase database;
    database.LoadDefault();
    BlockDatabase::Instance = &database;
    LightingManager lighting;
    lighting.Initialise();
    LightingManager::Instance = &lighting;
    auto manager = std::make_unique<ChunkManager>();
    Chunk chunk;
    chunk.Initialise();
    chunk.Place(BlockPosition(0, 0, 0), BlockPosition(0, 0, 0), 0);
    for (std::int32_t i = 0; i < 16 * 16 * 128; ++i) {
        // Air on all sides and one light value throughout give the view the same surroundings in
        // each iteration.
        chunk.SetBlockSimple(i, BlockType::Air, true);
        chunk.lightValues.Set(static_cast<std::size_t>(i), 70);
    }

    auto& object = engine::GameObject::Create("Falling");
    object.AddComponent<engine::MeshFilter>();
    auto& view = object.AddComponent<BlockRenderer>();
    view.blockTypes = {BlockType::Sand, BlockType::Sand, BlockType::Gravel};
    for (auto _ : state) {
        // The view is reused, so the old column is dropped before the next is built; the figure
        // includes this clearing.
        view.Clear();
        view.CreateMultiple(chunk, BlockPosition(8, 60, 8));
        benchmark::DoNotOptimize(view.RenderMesh());
    }
    // The chunk leaves the registry while the manager is still alive. The instance pointers are
    // then reset because they point at locals of this function, which the benchmark library may
    // call several times, and they would dangle after it returns.
    manager->UnregisterChunk(chunk);
    LightingManager::Instance = nullptr;
    BlockDatabase::Instance = nullptr;
    RegionData::Instance = nullptr;
}
BENCHMARK(BM_CreateMultiple3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
