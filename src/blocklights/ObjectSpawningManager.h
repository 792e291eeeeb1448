#pragma once
// Accepts, from any thread, the requests that create, switch, move and destroy the engine lights
// and objects of light-giving and object-carrying blocks, and keeps which lights and which
// object belong to which world block. Engine objects may only be touched on the main thread, so
// the requests wait in queues for the main thread's per-frame pass (Update), which empties them.
//
// Locks: each queue has its own lock, held by a producer for its whole append (both parallel
// lists together) and by the per-frame pass from its first read to its clear. mapLock guards
// blockLights and blockObjects; a thread holding mapLock takes no queue lock.
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "base/BlockPosition.h"
#include "base/FaceDirection.h"
#include "base/ObjectPool.h"
#include "base/PooledLight.h"
#include "base/ThreadSafeList.h"
#include "blocks/BlockType.h"
#include "engine/core/Component.h"
#include "meshing/BlockObjectPlacement.h"
#include "world/BlockLightRequests.h"
#include "world/BlockRef.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Kestrovan {

class Block;
class Chunk;
class ChunkSubMesh;

// Switch one light of a block (index into the block's light list) on or off.
struct LightToggle {
    BlockPosition position;  // world block
    std::int32_t index = 0;
    bool enabled = false;
};

// Where and what a queued block was when its request was made: a request handled frames later
// may find its chunk object placed elsewhere, or the block changed.
struct RequestStamp {
    BlockPosition regionIndex;
    BlockPosition chunkIndex;
    BlockType type = BlockType::Uncalculated;
};

// A queued light or object that still names its block, with its offset.
struct BlockRequest {
    BlockRef block;
    glm::vec3 offset{0.0f};
};

// Move a block's light or object to a chunk-local point.
struct PositionUpdate {
    BlockPosition position;  // world block
    glm::vec3 localPosition{0.0f};
};

class ObjectSpawningManager : public engine::Component,
                              public BlockObjectPlacement,
                              public BlockLightRequests {
public:
    inline static ObjectSpawningManager* Instance = nullptr;

    ObjectSpawningManager();
    ~ObjectSpawningManager() override;

    // --- Queueing, any thread. ---

    // Queues the block for its lights, offset by the definition's light position.
    void AddLight(const BlockRef& block, const Block& definition) override;
    // Queues the block for its spawn-on-create object, offset by the definition's spawn position.
    void SpawnObject(const BlockRef& block, const Block& definition) override;
    // Queues removal of the block's lights (when it has any) and switching on the neighbours'
    // lights that face it.
    void DestroyLightSource(const BlockPosition& worldPosition) override;
    void DestroyObject(const BlockPosition& worldPosition) override;
    // The block at worldPosition (localPosition in chunk) became a full cube: queues switching off
    // the facing light of every light-giving neighbour that it closes in.
    void DisableLightData(const BlockPosition& worldPosition, Chunk* chunk,
                          const BlockPosition& localPosition) override;
    // The mesh builder placed the block's light or object at a chunk-local point.
    void UpdateLightPosition(const BlockPosition& worldPosition, const glm::vec3& localPosition) override;
    void UpdateObjectPosition(const BlockPosition& worldPosition, const glm::vec3& localPosition) override;

    // --- The block maps (the per-frame pass fills them; any thread may ask). ---

    // Appends a light to the block's list, making the list when missing.
    void AddBlockLight(const BlockPosition& worldPosition, PooledLight* light, bool singleLight);
    void AddBlockObject(const BlockPosition& worldPosition, engine::GameObject* object);
    // Number of lights listed for the block (0 when it has no entry).
    std::size_t BlockLightCount(const BlockPosition& worldPosition) const;
    bool HasBlockLights(const BlockPosition& worldPosition) const;
    bool HasBlockObject(const BlockPosition& worldPosition) const;

    // --- Handling, main thread. ---

    // The per-frame pass: removes, switches and moves the lights asked for, makes the lights of
    // new light blocks and hands them to their chunks, then makes, removes and moves the blocks'
    // objects.
    void Update() override;
    // Back to the pool, off the block's list. Main thread.
    void ReleaseLight(PooledLight& light) override;
    // The chunk goes back to its pool: its blocks' objects are destroyed and forgotten.
    void ReleaseChunkObjects(Chunk& chunk) override;
    // The object of the block at that world position; none when it has none. Main thread.
    engine::GameObject* GetObjectAtPosition(const BlockPosition& worldPosition) const;

    // What the maps hold now, for the report: lights and the blocks they belong to, objects,
    // entries whose block no loaded chunk holds (none, once released chunks are forgotten), and
    // lights waiting in the pool. Main thread.
    struct Figures {
        std::int64_t lights = 0;
        std::int64_t lightBlocks = 0;
        std::int64_t objects = 0;
        std::int64_t stale = 0;
        std::int64_t pooled = 0;
    };
    Figures Count() const;

    // The engine objects blocks spawn, by the name their definition gives (spawnOnCreate). Set
    // where the scene is built; a name with no template spawns nothing (logged once).
    std::unordered_map<std::string, engine::GameObject*> objectTemplates;

    // Empties the light (or object) queue and gives the requests whose chunk still stands at the
    // address it had and still holds the block type it had; the others are dropped, with a log
    // line giving their number.
    std::vector<BlockRequest> TakeLightRequests();
    std::vector<BlockRequest> TakeObjectRequests();
    // The chunk is still placed at the stamped address (not removed) and the block still of the
    // stamped type.
    static bool StillHolds(const BlockRef& block, const RequestStamp& stamp);

    static FaceDirection OppositeDirection(FaceDirection direction);
    // False as soon as a face neighbour of position (local to chunk, may step outside it) is
    // Air, Uncalculated or a custom mesh: light from there can still get out.
    static bool IsEnclosed(const BlockPosition& position, Chunk* chunk);

    // Parallel lists: block, offset and stamp of each waiting light (and object).
    ThreadSafeList<BlockRef> pendingLightBlocks;
    ThreadSafeList<glm::vec3> pendingLightOffsets;
    ThreadSafeList<RequestStamp> pendingLightStamps;
    ThreadSafeList<BlockPosition> pendingLightRemovals;
    ThreadSafeList<LightToggle> pendingLightToggles;
    ThreadSafeList<PositionUpdate> pendingLightMoves;
    ThreadSafeList<BlockRef> pendingObjectBlocks;
    ThreadSafeList<glm::vec3> pendingObjectOffsets;
    ThreadSafeList<RequestStamp> pendingObjectStamps;
    ThreadSafeList<BlockPosition> pendingObjectRemovals;
    ThreadSafeList<PositionUpdate> pendingObjectMoves;

    std::mutex lightAddLock;
    std::mutex lightRemoveLock;
    std::mutex lightToggleLock;
    std::mutex lightMoveLock;
    std::mutex objectSpawnLock;
    std::mutex objectRemoveLock;
    std::mutex objectMoveLock;

    // Lights for light-giving blocks; free ones wait inactive under the service's object.
    ObjectPool<PooledLight> lightsPool;

private:
    static constexpr std::size_t MapCapacity = 50;
    static constexpr std::int32_t PoolCapacity = 16;

    static RequestStamp StampOf(const BlockRef& block, const Block& definition);
    static std::vector<BlockRequest> TakeRequests(ThreadSafeList<BlockRef>& blocks,
                                                  ThreadSafeList<glm::vec3>& offsets,
                                                  ThreadSafeList<RequestStamp>& stamps, std::mutex& lock,
                                                  const char* kind);
    void QueueNeighbourLightEnable(const BlockPosition& neighbour, FaceDirection face);

    template <typename T>
    static std::vector<T> TakeAll(ThreadSafeList<T>& list, std::mutex& lock);
    // Lights listed for the block, taken off the map (for removal) or copied.
    std::vector<PooledLight*> TakeBlockLights(const BlockPosition& worldPosition);
    std::vector<PooledLight*> BlockLights(const BlockPosition& worldPosition) const;
    void RemoveLights();
    void ToggleLights();
    void MoveLights();
    void CreateLights();
    void CreateObjects();
    void RemoveObjects();
    void MoveObjects();
    static glm::vec3 GetObjectFacing(const BlockRef& block);
    // False, creating nothing, while the block's chunk has no slice to hang the light under yet.
    bool CreateLightsFor(const BlockRequest& request);
    PooledLight* NewLight();
    // The service's own transform, or none when it sits on no object.
    engine::Transform* Home();
    static ChunkSubMesh* SliceOf(const PooledLight& light);
    // Shared by the light and object forms of the position update.
    static bool PatchPendingOffset(ThreadSafeList<BlockRef>& blocks, ThreadSafeList<glm::vec3>& offsets,
                                   std::mutex& lock, const BlockPosition& worldPosition,
                                   const glm::vec3& localPosition);

    mutable std::mutex mapLock;
    std::unordered_map<std::int64_t, std::vector<PooledLight*>> blockLights;  // guarded by mapLock
    std::unordered_map<std::int64_t, engine::GameObject*> blockObjects;       // guarded by mapLock
    std::unordered_map<std::string, bool> missingTemplates;
};

}  // namespace Kestrovan
