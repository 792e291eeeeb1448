// Main-thread costs of the weather over a loaded world of 33 x 33 cold ground chunks (a range
// of 16): placing the snow caps and starting a shower, once per shower each, and one frame of a
// running shower.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "blocks/BlockDatabase.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "fixtures/TestPlayer.h"
#include "gameplay/SnowCaps.h"
#include "gameplay/WeatherController.h"
#include "streaming/ChunkManager.h"
#include "world/Chunk.h"

namespace {

using Kestrovan::BlockPosition;
using Kestrovan::BlockType;
using Kestrovan::Chunk;
using Kestrovan::ChunkManager;

// The top layer itself is stone, so caps land at GroundTop + 1, layer 61.
constexpr std::int32_t GroundTop = 60;
// A range of 16 on either side of a middle chunk: 2 * 16 + 1.
constexpr std::int32_t Side = 33;

// 33 x 33 ground chunks of stone up to GroundTop, every column cold, the player on the first.
struct SnowWorld {
    // Members are destroyed in reverse order: the chunks go first, then the manager, the database
    // and last the engine.
    engine::Engine engine{engine::EngineOptions{.fakeClock = true}};
    Kestrovan::BlockDatabase database;
    ChunkManager manager;
    std::vector<std::unique_ptr<Chunk>> chunks;

    SnowWorld() {
        Kestrovan::BlockDatabase::Instance = &database;
        // The default blocks are not loaded here, so the one property set for the snow cap is
        // written by hand.
        database.blocks.at(static_cast<std::size_t>(BlockType::SnowCap)).isDecoration = true;
        manager.maxSpawnRange = 8;
        manager.InitialiseStreaming();
        const std::int32_t width = ChunkManager::chunkWidth;
        for (std::int32_t z = 0; z < Side; ++z) {
            for (std::int32_t x = 0; x < Side; ++x) {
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
                // One entry per column, width * width in all.
                chunk->temperatureData.assign(static_cast<std::size_t>(width * width), 0);
                chunk->rainfallData.assign(static_cast<std::size_t>(width * width), 40);
                chunk->weatherType = Kestrovan::WeatherKind::Raining;
                chunk->weatherIntensity = 1.0f;
                // Marks the blocks filled in above as finished terrain, so the chunk does not
                // count as still waiting for generation.
                chunk->terrainNeedsGenerated = false;
                chunks.push_back(std::move(chunk));
            }
        }
        auto& player = engine::GameObject::Create("Player").AddComponent<KestrovanTest::TestPlayer>();
        // Three blocks in from the first chunk's corner and at height 80, above the ground top.
        player.transform().SetPosition(chunks[0]->Origin() + glm::vec3(3.0f, 80.0f, 3.0f));
    }

    // Empties only the layer the caps land in, which is enough to make the next placement start
    // from bare ground.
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
    // Filling 33 x 33 = 1,089 chunks block by block is slow, and the library may enter this
    // function several times, so the world is static and built once.
    static SnowWorld world;
    for (auto _ : state) {
        state.PauseTiming();
        // Without this the second iteration would find the caps of the first already in place and
        // measure a different job.
        world.ClearCaps();
        state.ResumeTiming();
        benchmark::DoNotOptimize(Kestrovan::SnowCaps::PlaceSnowCaps(world.manager));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(world.chunks.size()));
}
BENCHMARK(BM_PlaceSnowCaps)->Unit(benchmark::kMillisecond);

// The object is created on the first call only. Later calls return the same controller and point
// Instance at it again, so both rain benchmarks share one.
Kestrovan::WeatherController& Controller() {
    static auto& weather = engine::GameObject::Create("Weather").AddComponent<Kestrovan::WeatherController>();
    Kestrovan::WeatherController::Instance = &weather;
    return weather;
}

// Effects come from the pools after the first shower, as in play.
void BM_StartRaining(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    static SnowWorld world;
    Controller();
    for (auto _ : state) {
        world.manager.StartRaining();
        state.PauseTiming();
        // Stopping is left out of the time but must happen, so that every StartRaining begins from
        // dry weather.
        world.manager.StopRaining();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(world.chunks.size()));
}
BENCHMARK(BM_StartRaining)->Unit(benchmark::kMillisecond);

// One frame of a shower: rainfall factor, sound choice, timers.
void BM_WeatherFrame(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    static SnowWorld world;
    Kestrovan::WeatherController& weather = Controller();
    // Both limits are far beyond the time simulated in 0.016 s frames, so the shower neither ends
    // nor places its caps during the loop. They are set before StartRaining so that the shower
    // begins with them.
    weather.minShowerLength = weather.maxShowerLength = 1.0e9f;
    weather.snowCapDelay = 1.0e9f;
    weather.StartRaining();
    // One frame is run untimed, so that work done only on the first frame of a shower stays out of
    // the figure.
    weather.Advance(0.016f);
    for (auto _ : state) weather.Advance(0.016f);
}
BENCHMARK(BM_WeatherFrame)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
