// Start-area time of the streaming world at range 8 on this machine's cores, and the memory a
// loaded chunk costs. Real components, real worker threads, a fake-clock engine.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "blocks/BlockDatabase.h"
#include "engine/core/ProcessInfo.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "generation/BiomeManager.h"
#include "lighting/LightingManager.h"
#include "saving/RegionData.h"
#include "world/Chunk.h"
#include "streaming/ChunkManager.h"
#include "saving/GameData.h"
#include "player/Player.h"
#include "base/Threading.h"
#include "world/WorldSettings.h"

namespace {

using Kestrovan::BlockPosition;
using Kestrovan::Chunk;
using Kestrovan::ChunkManager;

// Every ground chunk within `radius` of the viewpoint (chunk units) is generated and lit.
bool AreaLit(const ChunkManager& manager, const BlockPosition& centre, std::int32_t radius) {
    const glm::vec3 o = manager.RecordedPlayer().position / static_cast<float>(ChunkManager::chunkWidth);
    for (std::int32_t dz = -radius - 1; dz <= radius + 1; ++dz) {
        for (std::int32_t dx = -radius - 1; dx <= radius + 1; ++dx) {
            const float ox = static_cast<float>(centre.x() + dx) - o.x;
            const float oz = static_cast<float>(centre.z() + dz) - o.z;
            if (std::sqrt(ox * ox + oz * oz) > static_cast<float>(radius)) continue;
            bool notFound = true;
            const Chunk* chunk =
                manager.GetChunk(BlockPosition(0, 0, 0), BlockPosition(centre.x() + dx, 0, centre.z() + dz), notFound);
            if (notFound || chunk->terrainNeedsGenerated || !chunk->lightingCalculated) return false;
        }
    }
    return true;
}

void BM_StartAreaRange8(benchmark::State& state) {
    constexpr std::int32_t Range = 8;
    char pattern[] = "/tmp/kv_bench_streaming_XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string dataDir = pattern;
    engine::Application::SetPersistentDataPath(dataDir);
    engine::PlayerPrefs::Reload();
    engine::PlayerPrefs::DeleteAll();
    double chunkMegabytes = 0.0;
    std::size_t loaded = 0;
    for (auto _ : state) {
        const double before = engine::ResidentMegabytes();
        auto loop = std::make_unique<engine::Engine>(engine::EngineOptions{.fakeClock = true});
        auto& services = engine::GameObject::Create("Services");
        services.AddComponent<OrvendaFramework::Threading>();
        auto& gameData = services.AddComponent<Kestrovan::GameData>();
        gameData.newWorldSeed = 4242;
        gameData.playerSpawned = true;
        services.AddComponent<Kestrovan::WorldSettings>();
        services.AddComponent<Kestrovan::RegionData>();
        services.AddComponent<Kestrovan::BlockDatabase>().LoadDefault();
        services.AddComponent<Kestrovan::BiomeManager>();
        services.AddComponent<Kestrovan::LightingManager>();
        auto& player = engine::GameObject::Create("Player").AddComponent<Kestrovan::Player>();
        Kestrovan::Player::Instance = &player;
        player.RecordTransform();
        auto& manager = engine::GameObject::Create("Chunk Manager").AddComponent<ChunkManager>();
        manager.maxSpawnRange = Range;
        manager.startingAreaSize = 2;
        manager.maxSpawnHeight = 1;

        const auto start = std::chrono::steady_clock::now();
        loop->Step(1.0 / 60.0);
        const BlockPosition centre = gameData.playerStartingChunk;
        // Edge chunks wait for neighbours outside the range; everything inside it is lit.
        // A stalled start must end the benchmark rather than hang it.
        const auto deadline = start + std::chrono::seconds(60);
        while (!AreaLit(manager, centre, Range - 1) && std::chrono::steady_clock::now() < deadline) {
            loop->Step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        loaded = manager.RegisteredChunkCount();
        state.counters["lit"] = static_cast<double>(manager.Stats().lit.load());
        state.counters["generated"] = static_cast<double>(manager.Stats().generated.load());
        state.counters["areaLit"] = AreaLit(manager, centre, Range - 1) ? 1 : 0;
        chunkMegabytes = (engine::ResidentMegabytes() - before) / static_cast<double>(std::max<std::size_t>(loaded, 1));
        engine::Application::Quit();
        loop->Step(1.0 / 60.0);
        loop.reset();
    }
    state.counters["loadedChunks"] = static_cast<double>(loaded);
    // Resident growth per loaded chunk, including the cave masks, pools and mesh jobs.
    state.counters["residentKBPerChunk"] = chunkMegabytes * 1024.0;
    const std::size_t cells = static_cast<std::size_t>(ChunkManager::chunkHeight) * ChunkManager::squaredWidth;
    state.counters["arrayKBPerChunk"] =
        static_cast<double>(cells * (sizeof(Kestrovan::BlockType) + sizeof(Kestrovan::FaceDirection) + 4 * sizeof(float) +
                                     2 * sizeof(std::int32_t) + sizeof(bool))) /
        1024.0;
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_StartAreaRange8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
