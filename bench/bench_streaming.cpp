// Start-area time of the streaming world at range 8 on this machine's cores (generated, lit and
// meshed), the worker time it took, and the memory a loaded chunk costs. Real components, real worker
// threads, a fake-clock engine.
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

#include <nlohmann/json.hpp>

#include "base/Threading.h"
#include "blocks/BlockDatabase.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/ProcessInfo.h"
#include "engine/render/RenderBackend.h"
#include "fixtures/TestPlayer.h"
#include "generation/BiomeManager.h"
#include "lighting/LightingManager.h"
#include "saving/GameData.h"
#include "saving/RegionData.h"
#include "streaming/ChunkManager.h"
#include "world/Chunk.h"
#include "world/WorldSettings.h"

namespace {

using Kestrovan::BlockPosition;
using Kestrovan::Chunk;
using Kestrovan::ChunkManager;

// Edge chunks wait for neighbours outside the range: the ones within range - 1 are lit and those
// within range - 2 (whose neighbours are all lit) have their mesh data.
bool AreaReady(const ChunkManager& manager, const BlockPosition& centre, std::int32_t range) {
    const std::int32_t radius = range - 1;
    const glm::vec3 o = manager.RecordedPlayer().position / static_cast<float>(ChunkManager::chunkWidth);
    for (std::int32_t dz = -radius - 1; dz <= radius + 1; ++dz) {
        for (std::int32_t dx = -radius - 1; dx <= radius + 1; ++dx) {
            const float ox = static_cast<float>(centre.x() + dx) - o.x;
            const float oz = static_cast<float>(centre.z() + dz) - o.z;
            if (std::sqrt(ox * ox + oz * oz) > static_cast<float>(radius)) continue;
            bool notFound = true;
            const Chunk* chunk = manager.GetChunk(
                BlockPosition(0, 0, 0), BlockPosition(centre.x() + dx, 0, centre.z() + dz), notFound);
            if (notFound || chunk->terrainNeedsGenerated || !chunk->lightingCalculated) return false;
            const bool inner = std::sqrt(ox * ox + oz * oz) <= static_cast<float>(range - 2);
            if (inner && (chunk->meshNeedsLight || chunk->meshNeedsCalculated)) return false;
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
    double arrayKB = 0.0;
    double meshKB = 0.0;
    double jobKB = 0.0;
    double colliderKB = 0.0;
    std::size_t loaded = 0;
    for (auto _ : state) {
        const double before = engine::ResidentMegabytes();
        auto loop = std::make_unique<engine::Engine>(engine::EngineOptions{.fakeClock = true});
        // The headless game's renderer: nothing drawn, meshes handed over as to a window's.
        engine::GraphicsSettings graphics;
        graphics.headless = true;
        std::string backendError;
        const std::unique_ptr<engine::RenderBackend> backend =
            engine::CreateRenderBackend(graphics, backendError);
        loop->SetBackend(backend.get());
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
        engine::GameObject::Create("Player").AddComponent<KestrovanTest::TestPlayer>();
        auto& manager = engine::GameObject::Create("Chunk Manager").AddComponent<ChunkManager>();
        manager.maxSpawnRange = Range;
        manager.startingAreaSize = 2;
        manager.maxSpawnHeight = 1;

        const auto start = std::chrono::steady_clock::now();
        loop->Step(1.0 / 60.0);
        const BlockPosition centre = gameData.playerStartingChunk;
        // A stalled start must end the benchmark rather than hang it.
        const auto deadline = start + std::chrono::seconds(60);
        while (!AreaReady(manager, centre, Range) && std::chrono::steady_clock::now() < deadline) {
            loop->Step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        const double wall =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        loaded = manager.RegisteredChunkCount();
        const auto& stats = manager.Stats();
        using Step = Kestrovan::StreamingStats::Step;
        const double terrain = stats.TotalMilliseconds(Step::Terrain);
        const double light = stats.TotalMilliseconds(Step::Light);
        const double mesh = stats.TotalMilliseconds(Step::Mesh);
        state.counters["generated"] = static_cast<double>(stats.generated.load());
        state.counters["lit"] = static_cast<double>(stats.lit.load());
        state.counters["meshed"] = static_cast<double>(stats.meshed.load());
        state.counters["areaReady"] = AreaReady(manager, centre, Range) ? 1 : 0;
        // The work the area took on the workers (terrain with caves, light, mesh data) and the
        // wall time over it: the streaming overhead on top of the work.
        state.counters["terrainMs"] = terrain;
        state.counters["lightMs"] = light;
        state.counters["meshMs"] = mesh;
        state.counters["workMs"] = terrain + light + mesh;
        state.counters["wallOverWork"] = wall / std::max(terrain + light + mesh, 1e-3);
        const nlohmann::json memory = manager.MemoryReport();
        arrayKB = memory["chunkArraysMB"].get<double>() * 1024.0;
        meshKB = memory["meshCpuMB"].get<double>() * 1024.0;
        jobKB = memory["meshJobsMB"].get<double>() * 1024.0;
        colliderKB = memory["collisionMeshMB"].get<double>() * 1024.0;
        chunkMegabytes =
            (engine::ResidentMegabytes() - before) / static_cast<double>(std::max<std::size_t>(loaded, 1));
        engine::Application::Quit();
        loop->Step(1.0 / 60.0);
        loop->SetBackend(nullptr);
        loop.reset();
    }
    state.counters["loadedChunks"] = static_cast<double>(loaded);
    // Resident growth per loaded chunk, including the cave masks, pools and mesh jobs.
    state.counters["residentKBPerChunk"] = chunkMegabytes * 1024.0;
    // The same without the chunks' collision meshes, which are built only near the player soon.
    state.counters["residentKBPerChunkNoColliders"] =
        chunkMegabytes * 1024.0 - colliderKB / static_cast<double>(std::max<std::size_t>(loaded, 1));
    state.counters["arrayKBPerChunk"] = arrayKB / static_cast<double>(std::max<std::size_t>(loaded, 1));
    state.counters["meshKBPerChunk"] = meshKB / static_cast<double>(std::max<std::size_t>(loaded, 1));
    state.counters["meshJobKBPerChunk"] = jobKB / static_cast<double>(std::max<std::size_t>(loaded, 1));
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_StartAreaRange8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // The game's allocator settings, so that the resident figures are the game's.
    engine::ConfigureAllocator();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
