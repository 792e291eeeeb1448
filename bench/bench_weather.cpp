// Cost of placing snow caps over a loaded world of 200 cold ground chunks, as the weather
// service does once per shower on the main thread.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "blocks/BlockDatabase.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "fixtures/TestPlayer.h"
#include "streaming/ChunkManager.h"
#include "world/Chunk.h"

namespace {

using Kestrovan::BlockPosition;
using Kestrovan::BlockType;
using Kestrovan::Chunk;
using Kestrovan::ChunkManager;

constexpr std::int32_t GroundTop = 60;

// 20 x 10 ground chunks of stone up to GroundTop, every column cold, the player on the first.
struct SnowWorld {
    engine::Engine engine{engine::EngineOptions{.fakeClock = true}};
    Kestrovan::BlockDatabase database;
    ChunkManager manager;
    std::vector<std::unique_ptr<Chunk>> chunks;

    SnowWorld() {
        Kestrovan::BlockDatabase::Instance = &database;
        database.blocks.at(static_cast<std::size_t>(BlockType::SnowCap)).isDecoration = true;
        manager.maxSpawnRange = 8;
        manager.InitialiseStreaming();
        const std::int32_t width = ChunkManager::chunkWidth;
        for (std::int32_t z = 0; z < 10; ++z) {
            for (std::int32_t x = 0; x < 20; ++x) {
                auto chunk = std::make_unique<Chunk>();
                chunk->Initialise();
                chunk->Place(BlockPosition(0, 0, 0), BlockPosition(x, 0, z), 0);
                for (std::int32_t y = 0; y < ChunkManager::chunkHeight; ++y) {
                    for (std::int32_t cz = 0; cz < width; ++cz) {
                        for (std::int32_t cx = 0; cx < width; ++cx) {
                            chunk->SetBlockSimple(BlockPosition(cx, y, cz),
                                                  y <= GroundTop ? BlockType::Stone : BlockType::Air, true);
                        }
                    }
                }
                chunk->temperatureData.assign(static_cast<std::size_t>(width * width), 0);
                chunk->terrainNeedsGenerated = false;
                chunks.push_back(std::move(chunk));
            }
        }
        auto& player = engine::GameObject::Create("Player").AddComponent<KestrovanTest::TestPlayer>();
        player.transform().SetPosition(chunks[0]->Origin() + glm::vec3(3.0f, 80.0f, 3.0f));
    }

    void ClearCaps() {
        const std::int32_t width = ChunkManager::chunkWidth;
        for (auto& chunk : chunks) {
            for (std::int32_t cz = 0; cz < width; ++cz) {
                for (std::int32_t cx = 0; cx < width; ++cx) {
                    chunk->SetBlockSimple(BlockPosition(cx, GroundTop + 1, cz), BlockType::Air, true);
                }
            }
        }
    }
};

void BM_PlaceSnowCaps(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    static SnowWorld world;
    for (auto _ : state) {
        state.PauseTiming();
        world.ClearCaps();
        state.ResumeTiming();
        benchmark::DoNotOptimize(world.manager.PlaceSnowCaps());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(world.chunks.size()));
}
BENCHMARK(BM_PlaceSnowCaps)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
