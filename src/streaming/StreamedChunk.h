#pragma once
// The streaming half of a chunk object: what the chunk needs to be streamed in, drawn and
// taken out again, beside its block data (world/Chunk). Its engine meshes and slice objects,
// the lent mesh job, the weather effect, the carts standing on it, and the pipeline steps the
// workers and the main thread run on it. Every chunk object has one, made on first use
// (Streamed) and owned by the chunk; the chunk tells it when it takes a new place.
//
// Threads: the pipeline steps run on the worker named at each; the mesh job is shared between
// the main thread and the mesh workers (its accessors say how); everything else is main thread.
#include <atomic>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "base/BlockPosition.h"
#include "base/ThreadSafeList.h"
#include "meshing/ChunkMeshes.h"
#include "world/Chunk.h"
#include "world/ChunkExtension.h"
#include "world/WeatherKind.h"

namespace engine {
class ParticleSystem;
}

namespace Kestrovan {

class ChunkSubMesh;
class ChunkTransitionHelper;
class MeshManager;
class Minecart;
class PooledLight;

class StreamedChunk : public ChunkExtension, public ChunkMeshes {
public:
    explicit StreamedChunk(Chunk& chunk);
    StreamedChunk(const StreamedChunk&) = delete;
    StreamedChunk& operator=(const StreamedChunk&) = delete;

    Chunk& chunk;

    // Clears what belonged to the old place: combined drawing, no job, primitive colliders, a
    // stopped weather effect. Called by Chunk::Place. Main thread.
    void OnPlace() override;

    // ===== Lifecycle (StreamedChunkLifecycle.cpp). =====

    // Place, then queue the terrain step. Main thread.
    void Reset(const BlockPosition& region, const BlockPosition& index, std::int32_t priority);
    // Marks the chunk for removal and queues it for the main-thread update. Any thread.
    void FlagToRemove();
    // Main thread, while needsRemoved: save (unless the stored data must be kept), unregister,
    // give back the mesh job, free the occlusion slots. Always false (no build).
    bool RunRemovalStep();
    void ReleasePooledObjects();
    enum class StoredData { None, Loaded, Corrupt };
    // Reads the chunk's stored record into its arrays. Terrain worker.
    StoredData TryLoadBlockData();
    // Places the player once its starting chunk is built. Main thread only (no-op elsewhere).
    void RunStartingWorldChecks();

    // ===== Worker steps (StreamedChunkPipeline.cpp). =====

    // Terrain worker: load or generate; true when the chunk now has blocks and is queued for light.
    bool GenerateBlocks();
    // Light worker: false with mustWait while a side neighbour is missing or not generated.
    bool CalculateLighting(bool& mustWait);
    // Mesh worker: false with mustWait while a side neighbour is missing or not generated; false without it
    // when no mesh job was free.
    bool CalculateMesh(bool& mustWait);
    bool CheckNeighboursGenerated(bool& mustWait);
    bool CheckNeighboursLit();
    bool NeighbourNeedsLighting(Chunk& neighbour);

    // ===== Snow caps and weather (StreamedChunkWeather.cpp). Only chunks of the ground layer
    // have either. =====

    // Puts a SnowCap on the first cell above the ground of every cold column (temperature 9 or
    // less); a decoration standing there keeps its place and carries the cap as block state
    // -SnowCap. Writes only into Air or Uncalculated cells of this chunk; a column without ground
    // or whose first cell above it lies outside this chunk is left alone. With avoidPlayer, the
    // player's column in playerChunk is spared while the player stands at or above its ground.
    // Plain array writes, no flags: returns how many columns were capped so the caller can
    // save and remesh. Terrain worker during generation, main thread for a loaded chunk.
    std::int32_t AddCaps(const Chunk* playerChunk, bool avoidPlayer);
    // The chunk's weather kind (snow when the mean column temperature is below 11) and strength
    // (the mean of its column biomes). Terrain worker, after the column data exists.
    void CalculateWeather();
    // Plays the chunk's weather effect at the current shower's strength, spawning one of the
    // chunk's kind when it has none or one of another kind; stops it for a chunk without weather.
    // Main thread.
    void StartRaining();
    // Stops the chunk's effect, whatever its kind; the effect stays with the chunk. Main thread.
    void StopRaining();

    // ===== Engine meshes, slice objects and the main-thread build (StreamedChunkMainThread.cpp,
    // ChunkSubMesh.cpp). Main thread only, except CheckNeighboursLit. =====

    // The main-thread update of a queued chunk: removal, terrain re-route, colliders and lights
    // of slices that came into view, and the build. True when it did its work this time.
    bool CustomUpdate();
    // True when nothing is left to do now (built, or not ready and re-queued); false when the
    // build failed or was abandoned.
    bool RebuildMesh(bool instant, bool keepLight);
    // Light and mesh at once through the player's dedicated job; y < 0 rebuilds every slice.
    void RebuildMeshInstantly(std::int32_t y, bool keepLight);
    void RebuildMeshInstantly(const ThreadSafeList<std::int32_t>& heights);
    void ShowMeshIsNowVisible(std::int32_t subMesh);
    void FrustrumCull(bool visible, std::int32_t subMesh);
    // Hangs the light made for the block at pos under the slice holding it, so the slice switches
    // it with its visibility; it stays off while the chunk draws its combined mesh. A pos outside
    // the slices is logged and the light left where it is.
    void RegisterLight(PooledLight* light, const BlockPosition& pos, bool visible);
    void CollidedWithPlayer(const glm::vec3& playerPosition);
    void AssignToPlayerBuilder(std::int32_t height);
    void AssignToPlayerBuilder(const ThreadSafeList<std::int32_t>& heights);
    // Gives the pooled job back under ChunkRegistry::ChunkBuilderThreadLock.
    void ReleaseMeshManager();
    // The transition pool's factory: a disabled helper on the chunk parent's object.
    static ChunkTransitionHelper* CreateTransitionHelper();
    // Makes the meshes once per chunk object (any chunk) and, for a chunk on a scene object, the
    // slice objects of the chunk template: renderer, filter, both colliders and the sub-mesh
    // helper per slice. Later calls do nothing.
    void CreateRenderObjects();
    // Empties every render and collision mesh in place and stops the slices drawing, so a chunk
    // object given a new place shows nothing of its old one until it is built there.
    void ClearMeshes();
    // Bytes the chunk's render meshes, or its collision meshes, hold on the CPU.
    std::size_t MeshBytes(bool collision) const;

    // ===== The mesh job. =====

    // The job lent to the chunk, if any. Any thread.
    MeshManager* MeshJob() const { return meshManager.load(); }
    // Lends (or, with none, forgets) a job. Under ChunkRegistry::ChunkBuilderThreadLock.
    void SetMeshJob(MeshManager* job) { meshManager.store(job); }
    // Takes the job back, leaving none. Under ChunkRegistry::ChunkBuilderThreadLock.
    MeshManager* TakeMeshJob() { return meshManager.exchange(nullptr); }
    // Set by the main thread around an instant rebuild; the mesh workers read it when they look
    // for a job for the chunk.
    bool BuildingInstantly() const { return buildingInstantly.load(); }
    void SetBuildingInstantly(bool value) { buildingInstantly.store(value); }

    // --- Main thread only. ---

    bool usingCombinedMesh = true;
    bool usingSplitMeshes = false;
    // Its mesh at this place is built and handed to its renderers.
    bool meshShown = false;
    // Meshes shown so far, and per side (Right, Left, Front, Back) and border cell the top of
    // the ground or the water over it, taken when each is shown: the walls at the loading edge.
    std::uint64_t meshesShown = 0;
    std::vector<std::int16_t> edgeTops;
    void TakeEdgeTops();
    std::vector<bool> usingPrimitiveCollider;
    std::vector<std::int32_t> rendererOcclusionIndexes;
    std::vector<ChunkSubMesh*> subMeshHelpers;
    // The effect the chunk object holds once spawned, and its kind.
    engine::ParticleSystem* weatherEffect = nullptr;
    WeatherKind weatherEffectKind = WeatherKind::None;
    bool hasWeatherEffect = false;
    float weatherDuration = 0.0f;
    float baseEmissionRate = 0.0f;
    std::vector<Minecart*> minecarts;

private:
    std::atomic<MeshManager*> meshManager{nullptr};
    std::atomic<bool> buildingInstantly{false};
};

// The streaming half of a chunk object, made on first use. Any thread.
StreamedChunk& Streamed(Chunk& chunk);
const StreamedChunk& Streamed(const Chunk& chunk);

}  // namespace Kestrovan
