#pragma once
// The streaming world: the chunk registry (ChunkRegistry) filled and emptied around the player
// by the queues, workers, pools, occlusion and the run report below, and the light queries.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "base/BlockPosition.h"
#include "base/FaceDirection.h"
#include "blocks/BlockType.h"
#include "engine/core/Component.h"
#include "saving/ChunkOwner.h"
#include "world/ChunkRegistry.h"
#include "world/HeightMap.h"
#include "world/StrayData.h"
// Streaming world: queues, workers, pools, occlusion and the run report.
#include <atomic>
#include <condition_variable>
#include <string>
#include <thread>
#include <unordered_set>

#include <nlohmann/json_fwd.hpp>

#include "base/ObjectPool.h"
#include "base/PoolableObject.h"
#include "base/ThreadSafeList.h"
#include "engine/render/Bounds.h"
#include "engine/render/CullingGroup.h"
#include "engine/render/Mesh.h"
#include "streaming/ChunkStreaming.h"
#include "streaming/DrawnColumns.h"
#include "streaming/LoadingEdgeWalls.h"
#include "streaming/MeshManager.h"
#include "streaming/PipelineWatchdog.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine
namespace OrvendaFramework {
class ThreadHandle;
}

namespace Kestrovan {

class Block;
class Chunk;
class ChunkTransitionHelper;

class ChunkManager : public ChunkRegistry, public ChunkOwner, public ChunkPipelineLink {
public:
    // The registry's Instance, as the manager it is: one object, one pointer. None while no
    // chunk manager is the registry.
    static ChunkManager* Instance() {
        ChunkRegistry* registry = ChunkRegistry::Instance;
        return registry != nullptr && registry->StreamsChunks() ? static_cast<ChunkManager*>(registry)
                                                                : nullptr;
    }

    // Becomes the registry's Instance and the saving layer's chunk owner; the destructor clears
    // each that still points here.
    ChunkManager();
    ~ChunkManager() override;
    ChunkManager(const ChunkManager&) = delete;
    ChunkManager& operator=(const ChunkManager&) = delete;

    // The player may enter: the starting chunk is generated, lit and built and enough of the
    // starting area has spawned. Main thread.
    bool CanSpawnIntoWorld() const override;

    // --- Light queries. ---

    // Light value of the block holding the point; MaxLight / 2 outside the loaded world.
    std::int32_t GetRawLightAtPosition(const glm::vec3& point) const;
    // (i, i) with i the display intensity of that value; (0.5, 0.5) outside the loaded world.
    glm::vec2 GetLightAtPosition(const glm::vec3& point) const;

    std::int32_t startingAreaSize = 0;
    // Chunks within this many chunk widths of the player (on x and z) keep collision meshes; the
    // rest drop them. Two covers where a walking player can get before a chunk that comes into
    // range has been re-meshed.
    std::int32_t colliderRange = 2;
    // Main-thread time a frame may spend on further builds once one has gone in. One build a
    // frame falls behind the mesh workers in flight, and every job waiting for its build holds
    // its geometry; a fixed budget drains that without letting a frame run long.
    double buildBudgetMilliseconds = 2.0;
    std::int32_t chunksSpawned = 0;  // main thread
    // Meshes applied to chunks whose light was never calculated (drawn black); main thread.
    std::int64_t chunksDrawnUnlit = 0;

    // ===== Streaming world: start-up, frame loop, work queues, workers, expansion, reset. =====
    // Defined in ChunkManagerStartup.cpp, ChunkManagerFrame.cpp, ChunkWorkQueues.cpp,
    // ChunkWorkers.cpp, ChunkExpansion.cpp, ChunkManagerReset.cpp, LightObjects.cpp and
    // TerrainJob.cpp. Threads and locks are listed at the top of ChunkManagerStartup.cpp.

    using ChunkQueue = ThreadSafeList<Chunk*>;
    // A job step of a worker loop: true when the chunk needs no more of this work for now;
    // false with mustWait set when a neighbour or its region is behind; false otherwise to be
    // retried one level further back.
    using ChunkJob = bool (ChunkManager::*)(Chunk&, std::int32_t, bool&);

    // The mesh-job pool grows up to this many jobs, then lends far chunks' jobs to near ones.
    static constexpr std::int32_t MaxMeshBuilders = 80;
    static constexpr std::int32_t InitialMeshBuilders = 40;
    // Jobs that may keep their slice buffers between chunks; the others free them when given back.
    static constexpr std::int32_t WarmMeshBuilders = 12;
    // Of those, the most that keep them while back in the pool: the one mesh worker fills one
    // job at a time, so more idle warm jobs only hold memory (a warm job's buffers fit the
    // largest chunk it met, up to a few megabytes).
    static constexpr std::int32_t IdleWarmMeshBuilders = 1;
    // A level queue this long takes no more from the expansion walk and from retries.
    static constexpr std::int32_t MaxQueueLength = 500;
    static constexpr std::int32_t QueueCapacity = 100;
    // Share of the last frame the starting-area loader may use per frame.
    static constexpr float StartupFrameBudget = 0.55f;
    // Far levels give up after this many worked chunks so new near chunks are not kept waiting.
    static constexpr std::int32_t FarLevelSlice = 11;

    // --- Scene configuration (documented defaults). ---
    engine::Transform* chunkParent = nullptr;
    std::vector<engine::Material*> chunkMaterials;
    // Streaming radius in chunks, and the number of priority levels. Read by every worker.
    std::atomic<std::int32_t> maxSpawnRange{8};
    std::int32_t unloadExtraRange = 2;
    // Chunk layers of the starting area: minSpawnHeight inclusive to maxSpawnHeight exclusive.
    std::int32_t minSpawnHeight = 0;
    std::int32_t maxSpawnHeight = 1;
    // Set on the main thread when the player enters the world; read by "Expand World".
    std::atomic<bool> startingAreaLoaded{false};
    float disableLightDistance = 64.0f;

    // --- Engine hooks. ---
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Workers read the other services' instances: they stop before those are torn down.
    void OnApplicationQuit() override;

    // --- Start-up (main thread). ---
    // Makes the queues, mesh jobs and pools; Start does it, tests may call it alone.
    void InitialiseStreaming();
    engine::Routine LoadStartingArea();
    void SpawnChunk(const BlockPosition& region, const BlockPosition& chunkIndex);
    void StartRegionWorker();
    void StartThreads();
    std::int32_t MaxSpawnRange() const { return maxSpawnRange.load(); }
    // Whether a chunk stands near enough to the player to keep colliders; every chunk does
    // while there is no player (ChunkColliders.cpp).
    bool WantsColliders(const Chunk& chunk) const;
    // Gives chunks that came near the player their colliders (re-meshing the built ones) and
    // takes them from chunks left behind. Main thread, each frame.
    void UpdateCollidersNearPlayer();
    // Clamped to the levels that exist (1 to LevelCapacity()); sets the camera's far plane.
    void MaxSpawnRange(std::int32_t value);
    std::int32_t LevelCapacity() const { return levelCapacity; }
    // Any level clamped into 0..maxSpawnRange - 1.
    std::int32_t ClampLevel(std::int32_t level) const;

    // --- Frame loop (main thread). ---
    void RecordPlayer();
    void SpawnRequestedChunks();
    void WalkBuildQueues();
    void RemoveQueuedBehind(ChunkQueue& queue, std::int32_t from, std::int32_t level);
    Chunk* CreateChunk();
    // The pool's release callback.
    void ReleaseChunk(Chunk& chunk);
    // Told of each chunk the pool takes back, before its blocks go: what stands in it (carts,
    // stuck arrows) must not follow the object to its next place.
    std::function<void(Chunk&)> chunkReleased;
    // Run by Reset once every thread has stopped and the saving thread is back: services above
    // the streaming whose threads the reset stopped start them again (the mini-map).
    std::function<void()> threadsRestarted;
    // The main-thread update of a queued chunk (its CustomUpdate), unless a worker is inside it;
    // counts real builds. True when it did its work for this frame.
    bool UpdateChunk(Chunk& chunk);
    std::int32_t CreateOcclusionSphere(const glm::vec3& position, std::int32_t subMesh, Chunk& chunk);
    void DecativateRenderer(std::int32_t slot);
    // Frees the slot only when it belongs to the chunk.
    void DeactivateRendererOf(Chunk& chunk, std::int32_t slot);
    void OnSphereStateChanged(std::int32_t slot, bool visible);
    // The camera the slices' visibility is tested against; none falls back to the main camera.
    void SetCullingCamera(engine::Camera* camera);
    const engine::Camera* CullingCamera() const {
        return cullingGroup ? cullingGroup->targetCamera : nullptr;
    }
    Chunk* GetPlayersChunk(bool& notFound) const;
    // Saved chunks come back through the saving service; unsaved ones straight away.
    void ReturnChunkToPool(Chunk& chunk) override;

    // --- Work queues (any thread). ---
    void RegisterTerrainNeedsSpawned(Chunk& chunk, std::int32_t level);
    void AddToCalculateLightingQueue(Chunk& chunk, std::int32_t level);
    void AddToCalculateMeshQueue(Chunk& chunk, std::int32_t level);
    // The same for many chunks at their own priorities, with one look at the queues instead of
    // a walk of a whole level per chunk.
    void AddToCalculateMeshQueue(const std::vector<Chunk*>& chunks);
    void AddToUpdateQueue(Chunk& chunk, bool resetPriority = false, bool skipDuplicateCheck = false);
    bool IsInQueue(ChunkQueueKind kind, const Chunk& chunk, std::int32_t level) const;
    std::string InEmptyChunksSummary(const Chunk& chunk, std::int32_t level) const;
    std::string InUnLitChunksSummary(const Chunk& chunk, std::int32_t level) const;
    std::string InCalculateChunksSummary(const Chunk& chunk, std::int32_t level) const;
    std::string InBuildChunksSummary(const Chunk& chunk, std::int32_t level) const;
    // The list of one kind and level; null before InitialiseStreaming or outside the levels.
    ChunkQueue* Queue(ChunkQueueKind kind, std::int32_t level) const;
    std::int64_t QueuedCount(ChunkQueueKind kind) const;
    // Lends a free, new or stolen job to the chunk; the chunk may end up with none. Mesh worker.
    void GetMeshBuilder(Chunk& chunk);
    // Gives the chunk's job back to the pool. Any thread.
    void ReleaseMeshBuilder(Chunk& chunk);
    // Whether a job given back keeps its buffers warm. Caller holds ChunkBuilderThreadLock.
    bool KeepsReturnedJobWarm(const MeshManager& job) const;
    std::size_t MeshBuilderCount() const;
    // A change on a border face queues the chunk across it for light, or rebuilds it at once
    // for the changed row when instant.
    void RunNeighbourChunkChecks(Chunk& chunk, std::int32_t x, std::int32_t y, std::int32_t z,
                                 bool instant) override;
    // The block change's way into the queues and the instant rebuild.
    void QueueChunkForLight(Chunk& chunk) override;
    void RebuildChunkInstantly(Chunk& chunk, std::int32_t y) override;
    // The player's facing, for placing on the main thread once the player has spawned.
    bool PlacingFacing(FaceDirection& facing) const override;
    // The terrain step's replay of what was parked for the chunk, after its blocks were loaded
    // or generated; the last take clears terrainNeedsGenerated. Number of block records replayed.
    std::int64_t ReplayStrayData(Chunk& chunk);

    // --- Worker loops (their own threads). ---
    void RunJobLoop(ChunkQueueKind kind, ChunkJob job);
    bool GenerateTerrainJob(Chunk& chunk, std::int32_t level, bool& notReady);
    bool CalculateLightingJob(Chunk& chunk, std::int32_t level, bool& mustWait);
    bool CalculateMeshJob(Chunk& chunk, std::int32_t level, bool& mustWait);
    void UnloadChunks();
    // One unload pass around the recorded player; returns how many chunks it flagged.
    std::int32_t FlagFarChunks();
    void PrepareCaveRegions();
    // Carves the region unless it is carved; true when it carved it now.
    bool PrepareCaveRegion(const BlockPosition& region);
    // The regions whose chunks may load with the player at local chunk localChunk of region.
    struct CaveRegionSpan {
        BlockPosition centre, low, high;
        bool Contains(const BlockPosition& region) const {
            return region.x() >= low.x() && region.x() <= high.x() && region.z() >= low.z() &&
                   region.z() <= high.z();
        }
    };
    static constexpr std::int32_t CaveRegionMargin = 3;
    CaveRegionSpan CaveRegionsAround(const BlockPosition& region, const BlockPosition& localChunk) const;
    // Asks for the cave masks beyond the span's centre and its neighbours, and the records of
    // regions outside the span, to be freed; the terrain worker frees them between chunks
    // (ApplyCaveMaskReleases), so no mask goes while a chunk is being shaped.
    void ReleaseDistantCaveMasks(const CaveRegionSpan& keep);
    void ApplyCaveMaskReleases();

    // --- Expansion walk ("Expand World"). ---
    void ExpandWorld();
    glm::vec3 GetPlayerChunkPosition() const;
    bool IsChunkNearby(const BlockPosition& worldChunkIndex) const;
    void RequestChunk(BlockPosition worldChunkIndex, const glm::vec3& origin, std::int32_t level);
    std::size_t SpawnRequestCount() const;

    // --- Light-object marking ("Enemy Lights"). ---
    void AddToLightObjectSpawningQueue(Chunk& chunk, const BlockPosition& position, float radius);
    void ProcessLightData(Chunk& chunk, const BlockPosition& position, float radius);
    void ProcessLightObjectQueue();

    // --- Reset and shutdown (main thread). ---
    void Reset();
    void RegenerateTerrain();
    void Dispose();
    bool Disposed() const { return disposed.load(); }

    // Player state as last recorded for the workers (one consistent copy).
    struct PlayerRecord {
        glm::vec3 position{0.0f};
        glm::vec3 forward{0.0f, 0.0f, 1.0f};
        glm::vec3 right{1.0f, 0.0f, 0.0f};
        BlockPosition chunk;
    };
    PlayerRecord RecordedPlayer() const;
    // Tests and tools set the record directly; raises playerMoved.
    void SetRecordedPlayer(const PlayerRecord& record);

    // Report fields: chunks, queues, timings, memory, chunkHashes (the blocks as the terrain
    // leaves them, before snow caps), snowCaps, weather.
    void WriteReport(nlohmann::json& report) const;
    // Resident memory and what the chunks hold of it: block storage, CPU meshes, mesh-job
    // buffers, chunk objects waiting in the pool and chunks loaded. Main thread.
    nlohmann::json MemoryReport() const;
    // decoratedHashes (blocks, facings and states of every chunk whose own decoration and its
    // eight neighbours' are done) and the decorator's counts (ChunkDecorationReport.cpp).
    void WriteDecorationReport(nlohmann::json& report) const;

    // --- Weather over the loaded world (StreamedChunkWeather.cpp; main thread). Chunks flagged for
    // removal are skipped. ---
    // Every generated chunk shows its weather; the rest start when first built.
    void StartRaining();
    void StopRaining();

    // --- Bulk saving. ---
    // Queues every loaded chunk whose needsSaved is set for the saving thread. Main thread.
    void SaveAllChunks() override;
    StreamingStats& Stats() { return stats; }

    std::atomic<bool> cavesReady{false};
    std::atomic<bool> threadsStarted{false};
    std::atomic<bool> playerMoved{false};
    BlockPosition caveRegion;
    // The player's chunk inside caveRegion; both the caves thread's own after it starts.
    BlockPosition caveChunk;
    std::int32_t startingAreaChunks = 0;
    bool frameUpdateEnabled = false;
    ObjectPool<Chunk> chunkPool;
    std::unique_ptr<MeshManager> playerDedicatedBuilder;
    // Placeholder box per slice height, the collider of a slice whose full mesh is not loaded.
    std::vector<std::shared_ptr<engine::Mesh>> emptyChunkMeshes;
    std::thread::id mainThread;

    // ===== Chunk meshes on screen (StreamedChunkMainThread.cpp, ChunkTransitionHelper.cpp). =====
    // Fade-in helpers of first-built chunks; made on demand by StreamedChunk::CreateTransitionHelper.
    ObjectPool<ChunkTransitionHelper> transitionPool;
    // The columns drawn this frame, for the block shaders, and the walls on drawn chunks'
    // sides that face a column not drawn; both made at the end of Update.
    DrawnColumns drawnColumns;
    LoadingEdgeWalls edgeWalls;
    void PublishDrawnColumns();
    // Falling columns (gameplay's FallingBlocks), handed back when they land in their own chunk.
    // The pool lives here so its objects go with the world that holds them.
    ObjectPool<PoolableObject> fallingBlocksPool;

private:
    // ===== Streaming world state. =====
    enum class WorkerState : std::uint8_t { NotStarted, Walking, InStep, Idle };
    static const char* WorkerStateName(WorkerState state);
    struct QueueFamily {
        std::vector<std::unique_ptr<ChunkQueue>> levels;  // made once, never resized
        std::vector<std::int32_t> readPositions;          // the family's one consumer only
        // Wakes the family's idle worker when work is queued: every add bumps the count. Adds
        // and the worker's emptying of a walked level hold it too.
        std::mutex wakeLock;
        std::condition_variable_any wake;
        std::atomic<std::uint64_t> added{0};
        // What the family's worker does now, for the stall report.
        std::atomic<WorkerState> state{WorkerState::NotStarted};
    };
    // The stall report's check (ChunkPipelineWatch.cpp), each frame.
    void WatchPipeline();
    std::string PipelineStallReport() const;
    PipelineWatchdog watchdog;
    // The idle worker of the family waits here until work is added or the poll step passes.
    void WaitForWork(ChunkQueueKind kind, std::uint64_t seen);
    QueueFamily& Family(ChunkQueueKind kind) { return queueFamilies[static_cast<std::size_t>(kind)]; }
    const QueueFamily& Family(ChunkQueueKind kind) const {
        return queueFamilies[static_cast<std::size_t>(kind)];
    }
    void AddToQueue(ChunkQueueKind kind, Chunk& chunk, std::int32_t level);
    // The mesh level the chunk goes to, or -1 when it is not ready for a mesh.
    std::int32_t MeshQueueLevel(Chunk& chunk, std::int32_t level);
    void StartJobThread(ChunkQueueKind kind, ChunkJob job, const char* name);
    // Walks one fan of the expansion; false when the walk must restart or the thread end.
    bool WalkFan(glm::vec3& w, const glm::vec3& origin, const glm::vec3& forward, const glm::vec3& side,
                 std::int32_t levelOffset, bool& quit);
    void RequestFloor();
    void RequestWithSides(const BlockPosition& centre, const glm::vec3& origin, std::int32_t level);
    // Waits until no thread registered with the thread service is alive.
    void WaitForWorkerThreads();
    // Clears the service's running flags and waits for every worker to end.
    void StopWorkers();
    void NoteQueueLengths();
    // Hands pages the allocator holds free back to the system, every few seconds. Main thread.
    void ReturnFreedMemory(std::chrono::steady_clock::time_point now);
    void SetCameraFarPlane();

    std::array<QueueFamily, ChunkQueueKindCount> queueFamilies;
    std::int32_t levelCapacity = 0;

    mutable std::mutex spawnRequestLock;
    std::vector<ChunkSpawnRequest> spawnRequests;       // guarded by spawnRequestLock
    std::unordered_set<std::int64_t> spawnRequestKeys;  // guarded by spawnRequestLock
    std::size_t spawnRequestIndex = 0;                  // guarded by spawnRequestLock
    bool spawningChunks = false;                        // main thread
    std::mutex buildChunksLock;

    std::vector<std::unique_ptr<MeshManager>> meshBuilders;  // guarded by ChunkBuilderThreadLock
    // Chunks whose main-thread update met a worker inside them; queued again next frame.
    std::vector<Chunk*> retryNextFrame;                                          // main thread
    std::vector<std::shared_ptr<OrvendaFramework::ThreadHandle>> workerHandles;  // main thread
    // Chunks generated per region, so a region's cave mask is freed once all of them are.
    std::unordered_map<std::int64_t, std::unordered_set<std::int64_t>> generatedPerRegion;  // terrain worker
    std::mutex caveReleaseLock;
    bool caveReleasePending = false;  // guarded by caveReleaseLock
    CaveRegionSpan caveReleaseKeep;   // guarded by caveReleaseLock

    std::chrono::steady_clock::time_point lastMemoryTrim{};  // main thread
    // The player column the collider walk last ran for. Main thread.
    bool colliderColumnKnown = false;
    std::int32_t colliderColumnX = 0;
    std::int32_t colliderColumnZ = 0;
    mutable std::mutex playerLock;
    PlayerRecord playerRecord;            // guarded by playerLock
    glm::vec3 lastRecordedForward{0.0f};  // main thread
    BlockPosition lastUnloadCheckChunk;   // unload thread
    std::atomic<bool> disposed{false};
    engine::Coroutine loadingRoutine;

    std::unique_ptr<engine::CullingGroup> cullingGroup;
    std::vector<engine::BoundingSphere> boundingSpheres;  // main thread, as the sphere arrays below
    std::vector<Chunk*> sphereChunks;
    std::vector<std::int32_t> sphereSubMeshIndexes;
    std::vector<bool> sphereInUse;
    std::int32_t boundingSphereCount = 0;

    std::mutex lightObjectLock;
    std::vector<LightObjectRequest> lightObjectQueue;  // guarded by lightObjectLock

    StreamingStats stats;
};

}  // namespace Kestrovan
