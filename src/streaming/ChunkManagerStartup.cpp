// Start-up of the streaming world: sizes, queues, mesh jobs, occlusion slots, the starting area
// placed across frames, and the worker threads.
//
// Threads: main; "Caves" (PrepareCaveRegions); "Generate Terrain", "Lighting", "Calculate Mesh"
// (RunJobLoop); "Expand World"; "Enemy Lights"; "Unload Chunks"; the water service adds its own.
// Locks, never two of them at once except a chunk's workLock, which is always taken first:
//   Chunk::workLock            a worker step on the chunk vs. its removal or new placement
//   ChunkBuilderThreadLock     mesh-job pool and every lending, theft and hand-back of a job
//   chunkDataLock              the registry (world/ChunkRegistry.cpp)
//   spawnRequestLock           spawn requests
//   buildChunksLock            appends to, takes from and clears of the build queues
//   playerLock                 the player record the workers read
//   lightObjectLock            light-object requests
// Queue lists are made once at start-up and never resized, so any thread may index them.
#include <unistd.h>

#include <cmath>
#include <cstdio>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/Threading.h"
#include "blocks/SoundKind.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/ProcessInfo.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "generation/BiomeManager.h"
#include "generation/caves/CaveMap.h"
#include "generation/decoration/Decorator.h"
#include "generation/terrain/TerrainGenerator.h"
#include "lighting/LightingManager.h"
#include "meshing/ChunkMeshBuilder.h"
#include "meshing/MeshStatistics.h"
#include "saving/GameData.h"
#include "saving/RegionData.h"
#include "saving/Saving.h"
#include "streaming/ChunkManager.h"
#include "streaming/ChunkTransitionHelper.h"
#include "streaming/StreamedChunk.h"
#include "streaming/WeatherEffects.h"
#include "world/Chunk.h"
#include "world/PlayerLink.h"
#include "world/WorldSettings.h"

namespace Kestrovan {
namespace {

using OrvendaFramework::Threading;
using OrvendaFramework::ThreadPriority;

// The seed every generator is handed: the game data's, or the default one where a world runs
// without game data (tools, tests).
std::int32_t WorldSeed() {
    return GameData::Instance ? GameData::Instance->worldSeed.load() : GameData::DefaultWorldSeed;
}

}  // namespace

void ChunkManager::Start() {
    ChunkRegistry::Instance = this;
    ChunkPipelineLink::Current = this;
    mainThread = std::this_thread::get_id();
    disposed = false;
    if (RegionData::Instance != nullptr) RegionData::Instance->Initialise();
    if (const auto stored = GameData::ReadChunkRangePreference()) maxSpawnRange = *stored;
    InitialiseStreaming();
    if (RegionData::Instance != nullptr && GameData::Instance != nullptr) {
        const glm::vec3 start = GameData::Instance->playerStartingPosition;
        const auto side = static_cast<float>(chunkWidth) * static_cast<float>(RegionSize());
        RegionData::Instance->LoadRegion(BlockPosition(static_cast<std::int32_t>(start.x / side), 0,
                                                       static_cast<std::int32_t>(start.z / side)));
    }
    if (WorldSettings::Instance != nullptr) {
        WorldSettings::Instance->Initialise();
        if (GameData::Instance) GameData::Instance->FinishLoadingData();
    }
    // The generators take the world's seed, and the shaper the sizes and levels settled above.
    const std::int32_t seed = WorldSeed();
    // A session client's chain is built from the host's seed, when it arrives (SetWorldSeed).
    const bool seedReady = GameData::Instance == nullptr || GameData::Instance->SeedReady();
    if (BiomeManager::Instance != nullptr && seedReady) BiomeManager::Instance->Initialise(seed);
    TerrainShaper::Initialise(seed);
    // Before any chunk generates: what waited for chunks at the last quit goes in with them.
    if (Generators::Decorator::Instance != nullptr) Generators::Decorator::Instance->LoadData();
    Chunk::worldLayer = engine::LayerMask::NameToLayer("World");
    Chunk::emptyMeshColliderLayer = engine::LayerMask::NameToLayer("HiddenMeshes");
    loadingRoutine = StartCoroutine(LoadStartingArea());
}

void ChunkManager::InitialiseStreaming() {
    if (mainThread == std::thread::id()) mainThread = std::this_thread::get_id();
    // Room for every range the options screen can choose, so a raise never reallocates a list
    // array under a worker.
    levelCapacity = std::max({maxSpawnRange.load(), GameData::MaxChunkRange, 1});
    if (maxSpawnRange.load() < 1) maxSpawnRange = 1;
    for (auto& family : queueFamilies) {
        family.levels.clear();
        for (std::int32_t i = 0; i < levelCapacity; ++i)
            family.levels.push_back(std::make_unique<ChunkQueue>(QueueCapacity));
        family.readPositions.assign(static_cast<std::size_t>(levelCapacity), 0);
    }
    ChunkMeshBuilder::materialCount =
        std::max<std::int32_t>(1, static_cast<std::int32_t>(chunkMaterials.size()));
    InitialiseDirectionsData();
    {
        std::lock_guard guard(ChunkBuilderThreadLock);
        meshBuilders.clear();
        for (std::int32_t i = 0; i < InitialMeshBuilders; ++i) {
            meshBuilders.push_back(std::make_unique<MeshManager>());
            meshBuilders.back()->keepsWarmBuffers = i < WarmMeshBuilders;
            meshBuilders.back()->trimsCalculatedData = i >= WarmMeshBuilders;
        }
    }
    playerDedicatedBuilder = std::make_unique<MeshManager>();
    playerDedicatedBuilder->isPlayerDedicated = true;

    // Each chunk object takes one slot per slice once, so the slots needed are the slices of the
    // chunk objects the range keeps alive (the unload square plus a ring in transit). Growing is
    // the rare path; the fixed 2.5 million slots of old cost about 70 MB for nothing.
    const std::int64_t side = 2 * (static_cast<std::int64_t>(maxSpawnRange.load()) + unloadExtraRange) + 3;
    const std::int64_t layers = std::max(1, maxSpawnHeight - minSpawnHeight);
    const auto slots = static_cast<std::size_t>(std::max<std::int64_t>(64, meshCount * side * side * layers));
    boundingSpheres.assign(slots, engine::BoundingSphere{});
    sphereChunks.assign(slots, nullptr);
    sphereSubMeshIndexes.assign(slots, 0);
    sphereInUse.assign(slots, false);
    boundingSphereCount = 0;
    cullingGroup = std::make_unique<engine::CullingGroup>();
    cullingGroup->SetBoundingSpheres(boundingSpheres);
    cullingGroup->SetBoundingSphereCount(0);
    cullingGroup->onStateChanged = [this](const engine::CullingGroupEvent& event) {
        OnSphereStateChanged(event.index, event.isVisible);
    };

    emptyChunkMeshes.clear();
    for (std::int32_t m = 0; m < meshCount; ++m) {
        auto mesh = std::make_shared<engine::Mesh>(fmt::format("Empty chunk slice {}", m));
        std::vector<engine::Vector3> vertices;
        const glm::vec3 offset(HalfChunkWidth - 0.5f, HalfChunkWidth + meshHeight * m - 0.5f,
                               HalfChunkWidth - 0.5f);
        for (const glm::vec3& v : ChunkMeshBuilder::cubeVertices)
            vertices.push_back(v * static_cast<float>(chunkWidth) + offset);
        mesh->SetVertices(vertices);
        mesh->SetTriangles(std::span<const int>(ChunkMeshBuilder::cubeTriangles), 0);
        emptyChunkMeshes.push_back(std::move(mesh));
    }
}

engine::Routine ChunkManager::LoadStartingArea() {
    // A session client builds nothing before the host's seed ("seed ready").
    while (GameData::Instance == nullptr || BiomeManager::Instance == nullptr ||
           !GameData::Instance->SeedReady())
        co_await engine::EndOfFrame{};
    // A refused slot's world has files but no seed: nothing may be generated for it.
    if (GameData::Instance->slotRefused) co_return;
    const std::int32_t range = maxSpawnRange.load();
    // A reset keeps the pools (all free): initialising one that has made objects would forget
    // them while its counters still count them.
    if (chunkPool.CreatedCount() == 0)
        chunkPool.Initialise(range * range, [this](Chunk& chunk) { ReleaseChunk(chunk); });
    if (transitionPool.CreatedCount() == 0) transitionPool.Initialise(range * range);
    if (fallingBlocksPool.CreatedCount() == 0) fallingBlocksPool.Initialise(16);
    frameUpdateEnabled = true;
    startingAreaChunks = 0;

    double sliceStart = engine::Time::realtimeSinceStartup();
    const double budget = engine::Time::unscaledDeltaTime * StartupFrameBudget;
    const BlockPosition start = GameData::Instance->playerStartingChunk;
    const BlockPosition region = GameData::Instance->playerStartingRegion;
    const std::int32_t groundLayer = WorldSettings::Instance ? WorldSettings::Instance->groundLevelChunkY : 0;
    for (std::int32_t y = minSpawnHeight; y < maxSpawnHeight; ++y) {
        for (std::int32_t x = -startingAreaSize; x < startingAreaSize; ++x) {
            for (std::int32_t z = -startingAreaSize; z < startingAreaSize; ++z) {
                if (y == groundLayer) ++startingAreaChunks;
                SpawnChunk(region, BlockPosition(start.x() + x, start.y() + y, start.z() + z));
                if (engine::Time::realtimeSinceStartup() - sliceStart > budget) {
                    co_await engine::NextFrame{};
                    sliceStart = engine::Time::realtimeSinceStartup();
                }
            }
        }
    }
    if (Saving::Instance == nullptr || !Saving::Instance->HasKey(GameData::PlayerPositionKey)) {
        const float s = static_cast<float>(RegionSize() * chunkWidth);
        const float height =
            WorldSettings::Instance ? static_cast<float>(WorldSettings::Instance->totalWorldHeight) : 0.0f;
        const glm::vec3 position(static_cast<float>(start.x() * chunkWidth) + region.x() * s, height,
                                 static_cast<float>(start.z() * chunkWidth) + region.z() * s);
        // A player placed on its ground while the area was still being spawned stays there.
        if (GameData::Instance->playerSpawned && PlayerLink::Current != nullptr &&
            PlayerLink::Current->PlayerTransform() && !PlayerLink::Current->InStartingPosition())
            PlayerLink::Current->PlayerTransform()->SetPosition(position);
    }
    StartRegionWorker();
}

void ChunkManager::SpawnChunk(const BlockPosition& region, const BlockPosition& chunkIndex) {
    Chunk* chunk = chunkPool.Get([this] { return CreateChunk(); });
    if (chunk == nullptr) return;
    const std::int32_t groundLayer = WorldSettings::Instance ? WorldSettings::Instance->groundLevelChunkY : 0;
    // Deeper layers get one level per layer below the ground, within the levels that exist.
    const std::int32_t priority = ClampLevel(groundLayer - chunkIndex.y());
    BlockPosition index = chunkIndex;
    const BlockPosition canonical = RegionData::ChunkIndexToRegion(region, index, RegionSize());
    bool notFound = true;
    GetChunk(canonical, index, notFound);
    if (!notFound) {
        chunkPool.Release(*chunk);
        return;
    }
    Streamed(*chunk).Reset(canonical, index, priority);
}

void ChunkManager::StartRegionWorker() {
    // Again after a seed change: the masks of the old seed go.
    CaveMap::Initialise(CaveSettings{}, WorldSeed());
    caveRegion = GameData::Instance ? GameData::Instance->playerStartingRegion : BlockPosition(0, 0, 0);
    caveChunk = GameData::Instance ? GameData::Instance->playerStartingChunk : BlockPosition(0, 0, 0);
    if (Threading* service = Threading::Instance)
        workerHandles.push_back(service->StartSingleThread([this] { PrepareCaveRegions(); }, "Caves",
                                                           ThreadPriority::Normal, false));
    else
        engine::Debug::LogError("No thread service: the world cannot be generated");
}

void ChunkManager::StartJobThread(ChunkQueueKind kind, ChunkJob job, const char* name) {
    if (Threading* service = Threading::Instance)
        workerHandles.push_back(service->StartSingleThread([this, kind, job] { RunJobLoop(kind, job); }, name,
                                                           ThreadPriority::Normal, false));
}

void ChunkManager::StartThreads() {
    threadsStarted = true;
    Threading* service = Threading::Instance;
    if (service == nullptr) return;
    StartJobThread(ChunkQueueKind::Terrain, &ChunkManager::GenerateTerrainJob, "Generate Terrain");
    if (!LightingManager::LightingDisabled())
        StartJobThread(ChunkQueueKind::Light, &ChunkManager::CalculateLightingJob, "Lighting");
    StartJobThread(ChunkQueueKind::Mesh, &ChunkManager::CalculateMeshJob, "Calculate Mesh");
    workerHandles.push_back(
        service->StartSingleThread([this] { ExpandWorld(); }, "Expand World", ThreadPriority::Normal, true));
    workerHandles.push_back(service->StartSingleThread([this] { ProcessLightObjectQueue(); }, "Enemy Lights",
                                                       ThreadPriority::Normal, true));
    workerHandles.push_back(service->StartSingleThread([this] { UnloadChunks(); }, "Unload Chunks",
                                                       ThreadPriority::Normal, true));
    // The water thread joins here once the water simulation exists.
}

void ChunkManager::MaxSpawnRange(std::int32_t value) {
    const std::int32_t clamped = std::clamp(value, 1, std::max(levelCapacity, 1));
    if (clamped != value)
        engine::Debug::LogWarning(
            fmt::format("Chunk range {} is outside 1..{}: using {}", value, levelCapacity, clamped));
    const std::int32_t previous = maxSpawnRange.load();
    // Levels that come into use start empty, as new lists would.
    for (std::int32_t level = previous; level < clamped; ++level) {
        for (auto& family : queueFamilies) {
            if (static_cast<std::size_t>(level) < family.levels.size())
                family.levels[static_cast<std::size_t>(level)]->Clear();
        }
    }
    maxSpawnRange = clamped;
    SetCameraFarPlane();
}

void ChunkManager::SetCullingCamera(engine::Camera* camera) {
    if (cullingGroup) cullingGroup->targetCamera = camera;
}

void ChunkManager::SetCameraFarPlane() {
    const PlayerLink* player = PlayerLink::Current;
    if (player == nullptr || player->PlayerTransform() == nullptr) return;
    auto* camera = player->PlayerTransform()->gameObject().GetComponentInChildren<engine::Camera>(true);
    if (camera == nullptr) return;
    const std::int32_t diagonalSquared = 2 * chunkWidth * chunkWidth;
    camera->farClipPlane =
        static_cast<float>(maxSpawnRange.load()) * std::sqrt(static_cast<float>(diagonalSquared));
}

void ChunkManager::WriteReport(nlohmann::json& report) const {
    const StreamingStats& s = stats;
    report["chunks"] = {{"placed", s.placed.load()},
                        {"generated", s.generated.load()},
                        {"loadedFromSave", s.loadedFromSave.load()},
                        {"lit", s.lit.load()},
                        {"meshed", s.meshed.load()},
                        {"built", s.built.load()},
                        {"released", s.released.load()},
                        {"loaded", RegisteredChunkCount()}};
    nlohmann::json queues = nlohmann::json::object();
    for (std::size_t k = 0; k < ChunkQueueKindCount; ++k) {
        const auto kind = static_cast<ChunkQueueKind>(k);
        queues[QueueName(kind)] = s.LongestQueue(kind);
    }
    report["queues"] = queues;
    nlohmann::json timings = nlohmann::json::object();
    const std::pair<StreamingStats::Step, const char*> steps[] = {
        {StreamingStats::Step::Terrain, "terrain"},
        {StreamingStats::Step::Caves, "cavesPerRegion"},
        {StreamingStats::Step::Light, "light"},
        {StreamingStats::Step::MainFrame, "mainFrame"}};
    for (const auto& [step, name] : steps) {
        double median = 0.0;
        double p99 = 0.0;
        std::size_t samples = 0;
        s.Percentiles(step, median, p99, samples);
        timings[name] = {{"medianMs", median}, {"p99Ms", p99}, {"samples", samples}};
    }
    report["timings"] = timings;
    report["memory"] = MemoryReport();
    nlohmann::json hashes = nlohmann::json::object();
    for (const auto& [name, hash] : s.ChunkHashes()) hashes[name] = fmt::format("{:016x}", hash);
    report["chunkHashes"] = hashes;
    WriteDecorationReport(report);
    report["snowCaps"] = {{"columns", s.snowCapColumns.load()}};
    // Loaded chunks showing each effect now, and records left for chunks that have generated
    // (those never replay: this must stay 0).
    std::int64_t raining = 0;
    std::int64_t snowing = 0;
    std::int64_t particles = 0;
    std::size_t pending = 0;
    auto* self = const_cast<ChunkManager*>(this);
    for (Chunk* chunk : RegisteredChunks()) {
        if (!chunk->terrainNeedsGenerated)
            pending += self->StrayBlockCount(chunk->regionIndex, chunk->chunkIndex);
        if (Streamed(*chunk).weatherEffect == nullptr || !Streamed(*chunk).weatherEffect->isPlaying())
            continue;
        if (Streamed(*chunk).weatherEffectKind == WeatherKind::Raining) ++raining;
        if (Streamed(*chunk).weatherEffectKind == WeatherKind::Snowing) ++snowing;
        particles += Streamed(*chunk).weatherEffect->particleCount();
    }
    report["weather"] = {{"raining", false},         {"chunksWithEffect", raining + snowing},
                         {"rainingChunks", raining}, {"snowingChunks", snowing},
                         {"particles", particles},   {"rainfallFactor", 0.0f},
                         {"showerTimeLeft", 0.0f},   {"sound", std::string(SoundKindName(SoundKind::None))}};
    if (WeatherEffects::Current != nullptr) WeatherEffects::Current->WriteShowerReport(report["weather"]);
    const BlockChangeCounts& changes = BlockChanges();
    report["blocks"] = {{"changes", changes.changes.load()},
                        {"parked", changes.parked.load()},
                        {"replayed", changes.replayed.load()},
                        {"rejected", changes.rejected.load()}};
    report["strays"] = {{"pendingForGenerated", pending}};
    std::int64_t fading = 0;
    for (const ChunkTransitionHelper& helper : transitionPool) fading += helper.running() ? 1 : 0;
    report["render"] = {{"drawCallsPerFrame", MeshStatistics::EarlyDrawCallsPerFrame()},
                        {"chunksDrawnUnlit", chunksDrawnUnlit},
                        {"fadingChunks", fading}};
}

nlohmann::json ChunkManager::MemoryReport() const {
    constexpr double Megabyte = 1024.0 * 1024.0;
    std::size_t arrays = 0;
    std::size_t meshBytes = 0;
    std::size_t colliderBytes = 0;
    std::int32_t inPool = 0;
    // Every chunk object, placed or waiting in the pool: a pooled one should hold nothing.
    chunkPool.ForEachObject([&](const Chunk& chunk, bool free) {
        arrays += chunk.BlockDataBytes();
        meshBytes += Streamed(chunk).MeshBytes(false);
        colliderBytes += Streamed(chunk).MeshBytes(true);
        if (free) ++inPool;
    });
    std::size_t jobBytes = 0;
    {
        std::lock_guard guard(ChunkBuilderThreadLock);
        for (const auto& job : meshBuilders) jobBytes += job->BufferBytes();
    }
    const ChunkArrayPool& pool = ChunkArrayPool::Instance();
    return {{"residentMB", engine::ResidentMegabytes()},
            {"chunkArraysMB", static_cast<double>(arrays) / Megabyte},
            {"pooledArraysMB", static_cast<double>(pool.BytesPooled()) / Megabyte},
            {"meshCpuMB", static_cast<double>(meshBytes + colliderBytes) / Megabyte},
            {"collisionMeshMB", static_cast<double>(colliderBytes) / Megabyte},
            {"meshJobsMB", static_cast<double>(jobBytes) / Megabyte},
            {"pooledChunks", inPool},
            {"loadedChunks", RegisteredChunkCount()}};
}

void ChunkManager::OnApplicationQuit() {
    if (!workerHandles.empty()) StopWorkers();
}

// A scene being left disables every object before it destroys any: the workers read the player,
// the settings and the rest of the scene, so they stop here, before any of it goes.
void ChunkManager::OnDisable() {
    if (!workerHandles.empty()) StopWorkers();
    DrawnColumns::Withdraw();
}

void ChunkManager::OnDestroy() {
    // Workers hold this manager: they must be gone before it is.
    if (!workerHandles.empty()) StopWorkers();
}

}  // namespace Kestrovan
