/*
 * Collects requests to create, remove, switch or move block lights and block objects, and carries
 * them out once per Update. The requesting methods only append to queues, one lock per kind of
 * request, and Update empties those queues and touches the engine. Creation requests travel as
 * three parallel lists (block, offset, stamp), and the stamp is checked again when they are taken,
 * because the block may have changed by then. Finished lights and objects are listed in two maps
 * by world position key, both guarded by mapLock. Lights come from a pool and go back to it, while
 * objects are instantiated and destroyed.
 */
#include "blocklights/ObjectSpawningManager.h"

#include <algorithm>
#include <array>
#include <vector>

#include <fmt/format.h>

#include "blocks/Block.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "lighting/LightingManager.h"
#include "streaming/ChunkManager.h"
#include "streaming/ChunkSubMesh.h"
#include "streaming/StreamedChunk.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan {
namespace {

// The order matters: CreateLightsFor appends one light per face in this order, and the toggles
// later index that list by the numeric value of a FaceDirection. Entry i must therefore be the
// face whose value is i.
constexpr std::array<FaceDirection, 6> Faces{FaceDirection::Top,  FaceDirection::Bottom, FaceDirection::Right,
                                             FaceDirection::Left, FaceDirection::Front,  FaceDirection::Back};

// Lists of a block without a single shared light hold one light per face.
constexpr std::size_t FaceLightCapacity = 8;

// GetKey is called on a copy, so a const position can be passed in and stays untouched.
std::int64_t KeyOf(const BlockPosition& position) {
    return BlockPosition(position).GetKey();
}

}  // namespace

ObjectSpawningManager::ObjectSpawningManager() {
    blockLights.reserve(MapCapacity);
    blockObjects.reserve(MapCapacity);
    lightsPool.Initialise(
        PoolCapacity,
        [this](PooledLight& light) {
            // Kept under the service rather than a slice, so a chunk object that goes takes no pooled light
            // with it.
            light.transform().SetParent(Home(), false);
            PoolableObject::DeactivateWhenFree(light);
        },
        [](PooledLight& light) { PoolableObject::ActivateWhenReused(light); });
    // Published last, so whoever reaches the manager through these pointers finds the maps
    // reserved and the pool initialised.
    Instance = this;
    BlockObjectPlacement::Current = this;
    BlockLightRequests::Current = this;
}

// Each pointer is cleared only while it still points here. If manager B was constructed after A,
// destroying A leaves B in place.
ObjectSpawningManager::~ObjectSpawningManager() {
    if (Instance == this) Instance = nullptr;
    if (BlockObjectPlacement::Current == this) BlockObjectPlacement::Current = nullptr;
    if (BlockLightRequests::Current == this) BlockLightRequests::Current = nullptr;
}

// Only queues; CreateLights makes the light in a later pass. All three lists grow under the one
// lock, so index i means the same request in each of them.
void ObjectSpawningManager::AddLight(const BlockRef& block, const Block& definition) {
    std::lock_guard lock(lightAddLock);
    pendingLightBlocks.Add(block);
    pendingLightOffsets.Add(definition.lightPosition);
    pendingLightStamps.Add(StampOf(block, definition));
}

// Same scheme as AddLight with its own lists and lock, so queueing objects never waits for the
// light queue.
void ObjectSpawningManager::SpawnObject(const BlockRef& block, const Block& definition) {
    std::lock_guard lock(objectSpawnLock);
    pendingObjectBlocks.Add(block);
    pendingObjectOffsets.Add(definition.spawnOnCreatePosition);
    pendingObjectStamps.Add(StampOf(block, definition));
}

// Records where the chunk was and which type was asked for, for StillHolds to compare later. A
// null chunk leaves the indices at their defaults; StillHolds rejects such a request before it
// looks at them.
RequestStamp ObjectSpawningManager::StampOf(const BlockRef& block, const Block& definition) {
    RequestStamp stamp;
    if (block.chunk != nullptr) {
        stamp.regionIndex = block.chunk->regionIndex;
        stamp.chunkIndex = block.chunk->chunkIndex;
    }
    stamp.type = definition.type;
    return stamp;
}

// Decides whether a queued request still describes the world. The chunk pointer alone is not
// enough: the same object may by now carry other indices, so both are compared with the stamp.
bool ObjectSpawningManager::StillHolds(const BlockRef& block, const RequestStamp& stamp) {
    const Chunk* chunk = block.chunk;
    if (chunk == nullptr || chunk->beenRemoved.load() || chunk->needsRemoved.load()) return false;
    if (!(chunk->regionIndex == stamp.regionIndex) || !(chunk->chunkIndex == stamp.chunkIndex)) return false;
    // Last means the position lies inside the chunk. This is tested before the block type is read,
    // so the read below uses an in-chunk position.
    if (block.position.GetOverflowDirection() != FaceDirection::Last) return false;
    return block.GetBlockTypeSimple() == stamp.type;
}

// Empties one creation queue and returns the requests that still hold. The lock passed in must be
// the one the adders of these three lists use, otherwise the entries could get out of step while
// they are read.
std::vector<BlockRequest> ObjectSpawningManager::TakeRequests(ThreadSafeList<BlockRef>& blocks,
                                                              ThreadSafeList<glm::vec3>& offsets,
                                                              ThreadSafeList<RequestStamp>& stamps,
                                                              std::mutex& lock, const char* kind) {
    std::vector<BlockRequest> taken;
    std::int32_t dropped = 0;
    {
        std::lock_guard guard(lock);
        // The shortest list sets the count, so every index read exists in all three.
        const std::int32_t count = std::min({blocks.Count(), offsets.Count(), stamps.Count()});
        taken.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
            const BlockRef block = blocks[i];
            if (StillHolds(block, stamps[i])) {
                taken.push_back(BlockRequest{block, offsets[i]});
            } else {
                ++dropped;
            }
        }
        blocks.Clear();
        offsets.Clear();
        stamps.Clear();
    }
    // Logged after the guard has gone, so formatting the message does not hold up threads that
    // queue requests.
    if (dropped > 0) {
        engine::Debug::Log(
            fmt::format("Dropped {} {} request(s) whose block moved or changed", dropped, kind));
    }
    return taken;
}

std::vector<BlockRequest> ObjectSpawningManager::TakeLightRequests() {
    return TakeRequests(pendingLightBlocks, pendingLightOffsets, pendingLightStamps, lightAddLock, "light");
}

std::vector<BlockRequest> ObjectSpawningManager::TakeObjectRequests() {
    return TakeRequests(pendingObjectBlocks, pendingObjectOffsets, pendingObjectStamps, objectSpawnLock,
                        "object");
}

// A block that goes has two effects: its own lights are queued for removal, and neighbours get
// back the light it was covering. The second part also runs for blocks without lights, since any
// block can cover a neighbour's face.
void ObjectSpawningManager::DestroyLightSource(const BlockPosition& worldPosition) {
    if (HasBlockLights(worldPosition)) {
        std::lock_guard lock(lightRemoveLock);
        pendingLightRemovals.Add(worldPosition);
    }
    for (const FaceDirection face : Faces) {
        QueueNeighbourLightEnable(BlockPosition::GetAdjacent(worldPosition, face), face);
    }
}

void ObjectSpawningManager::QueueNeighbourLightEnable(const BlockPosition& neighbour, FaceDirection face) {
    if (!HasBlockLights(neighbour)) return;
    std::lock_guard lock(lightToggleLock);
    // The neighbour's light that looks back at the removed block is the opposite one: for the
    // neighbour on the Top side it is the Bottom light. ToggleLights maps this index to 0 for a
    // block with a single light.
    pendingLightToggles.Add(LightToggle{neighbour, static_cast<std::int32_t>(OppositeDirection(face)), true});
}

// An object that is only requested so far is not in the map and is not queued here; its request is
// dropped at the stamp check if the block type has changed.
void ObjectSpawningManager::DestroyObject(const BlockPosition& worldPosition) {
    if (!HasBlockObject(worldPosition)) return;
    std::lock_guard lock(objectRemoveLock);
    pendingObjectRemovals.Add(worldPosition);
}

// Called for a newly placed block; queues switching off neighbouring lights. A neighbour is
// affected only when all six of its sides are closed, so one open side leaves its lights as they
// are. The chunk is read with local positions, the light map with world positions.
void ObjectSpawningManager::DisableLightData(const BlockPosition& worldPosition, Chunk* chunk,
                                             const BlockPosition& localPosition) {
    for (const FaceDirection face : Faces) {
        if (!IsEnclosed(BlockPosition::GetAdjacent(localPosition, face), chunk)) continue;
        const BlockPosition neighbour = BlockPosition::GetAdjacent(worldPosition, face);
        const std::size_t lights = BlockLightCount(neighbour);
        if (lights == 0) continue;
        // A block with a light per face switches the one that looks at the new block.
        const std::int32_t index = lights >= 2 ? static_cast<std::int32_t>(OppositeDirection(face)) : 0;
        std::lock_guard lock(lightToggleLock);
        pendingLightToggles.Add(LightToggle{neighbour, index, false});
    }
}

// Changes the offset of a request that has not been carried out yet and tells whether it found
// one. Only the first match is patched; once that one is created, a later duplicate finds the map
// entry and is skipped.
bool ObjectSpawningManager::PatchPendingOffset(ThreadSafeList<BlockRef>& blocks,
                                               ThreadSafeList<glm::vec3>& offsets, std::mutex& lock,
                                               const BlockPosition& worldPosition,
                                               const glm::vec3& localPosition) {
    // Held while searching and patching, so the per-frame pass cannot consume the entry between.
    std::lock_guard guard(lock);
    const std::int32_t count = std::min(blocks.Count(), offsets.Count());
    for (std::int32_t i = 0; i < count; ++i) {
        const BlockRef pending = blocks[i];
        if (pending.chunk == nullptr || !(pending.GetWorldPosition() == worldPosition)) continue;
        // Offsets are relative to the block, while the argument is relative to the chunk. For a
        // block at (3, 10, 5) and a new position of (3.5, 10.25, 5.5), the stored offset is (0.5,
        // 0.25, 0.5).
        offsets.Set(i, localPosition - pending.position.ToVector());
        return true;
    }
    return false;
}

// A light still waiting gets its queued offset corrected, an existing one gets a move queued, and
// a position with neither is ignored.
void ObjectSpawningManager::UpdateLightPosition(const BlockPosition& worldPosition,
                                                const glm::vec3& localPosition) {
    if (PatchPendingOffset(pendingLightBlocks, pendingLightOffsets, lightAddLock, worldPosition,
                           localPosition)) {
        return;
    }
    if (!HasBlockLights(worldPosition)) return;
    std::lock_guard lock(lightMoveLock);
    pendingLightMoves.Add(PositionUpdate{worldPosition, localPosition});
}

// Works like UpdateLightPosition, but on the object queue and the object map.
void ObjectSpawningManager::UpdateObjectPosition(const BlockPosition& worldPosition,
                                                 const glm::vec3& localPosition) {
    if (PatchPendingOffset(pendingObjectBlocks, pendingObjectOffsets, objectSpawnLock, worldPosition,
                           localPosition)) {
        return;
    }
    if (!HasBlockObject(worldPosition)) return;
    std::lock_guard lock(objectMoveLock);
    pendingObjectMoves.Add(PositionUpdate{worldPosition, localPosition});
}

// singleLight only sizes the first reservation. The order of calls becomes the index by which
// ToggleLights finds a light.
void ObjectSpawningManager::AddBlockLight(const BlockPosition& worldPosition, PooledLight* light,
                                          bool singleLight) {
    std::lock_guard lock(mapLock);
    auto [entry, added] = blockLights.try_emplace(KeyOf(worldPosition));
    if (added) entry->second.reserve(singleLight ? 1 : FaceLightCapacity);
    entry->second.push_back(light);
}

// Replaces an earlier entry without destroying its object, so callers check HasBlockObject first,
// as CreateObjects does.
void ObjectSpawningManager::AddBlockObject(const BlockPosition& worldPosition, engine::GameObject* object) {
    std::lock_guard lock(mapLock);
    blockObjects[KeyOf(worldPosition)] = object;
}

// Returns 0 for a position without lights. The key is worked out before locking to keep the lock
// short.
std::size_t ObjectSpawningManager::BlockLightCount(const BlockPosition& worldPosition) const {
    const std::int64_t key = KeyOf(worldPosition);
    std::lock_guard lock(mapLock);
    const auto entry = blockLights.find(key);
    return entry == blockLights.end() ? 0 : entry->second.size();
}

// Testing for the key is enough: the methods that take lights out also erase the key when no light
// is left, so a listed block has at least one.
bool ObjectSpawningManager::HasBlockLights(const BlockPosition& worldPosition) const {
    const std::int64_t key = KeyOf(worldPosition);
    std::lock_guard lock(mapLock);
    return blockLights.find(key) != blockLights.end();
}

bool ObjectSpawningManager::HasBlockObject(const BlockPosition& worldPosition) const {
    const std::int64_t key = KeyOf(worldPosition);
    std::lock_guard lock(mapLock);
    return blockObjects.find(key) != blockObjects.end();
}

FaceDirection ObjectSpawningManager::OppositeDirection(FaceDirection direction) {
    return OppositeFace(direction);
}

// True only if all six neighbours are non-empty blocks without a custom mesh. A null chunk counts
// as open.
bool ObjectSpawningManager::IsEnclosed(const BlockPosition& position, Chunk* chunk) {
    if (chunk == nullptr) return false;
    for (const FaceDirection face : Faces) {
        const Block& block = chunk->GetBlock(BlockPosition::GetAdjacent(position, face));
        if (Block::IsEmptyType(block.type) || block.customMesh) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The per-frame pass.

engine::Transform* ObjectSpawningManager::Home() {
    // Gives null, meaning no parent, unless this manager is the component its own game object
    // reports.
    return GetComponent<ObjectSpawningManager>() == this ? &transform() : nullptr;
}

void ObjectSpawningManager::Update() {
    // Removals first: a block broken and placed again since the last frame gets a fresh light.
    RemoveLights();
    // Toggles and moves are queued only for lights already in the map, so they can run before
    // CreateLights; new lights get their state when they are created.
    ToggleLights();
    MoveLights();
    CreateLights();
    CreateObjects();
    RemoveObjects();
    MoveObjects();
}

// Copies and clears a queue under its lock, then lets the caller work through the copy unlocked.
// Requests that arrive meanwhile wait for the next pass.
template <typename T>
std::vector<T> ObjectSpawningManager::TakeAll(ThreadSafeList<T>& list, std::mutex& lock) {
    std::lock_guard guard(lock);
    const std::int32_t count = list.Count();
    std::vector<T> taken;
    taken.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) taken.push_back(list[i]);
    list.Clear();
    return taken;
}

// Takes the whole list and its key out in one locked step. HasBlockLights is false from then on,
// so CreateLights can make new lights for the position in the same pass.
std::vector<PooledLight*> ObjectSpawningManager::TakeBlockLights(const BlockPosition& worldPosition) {
    std::lock_guard lock(mapLock);
    const auto entry = blockLights.find(KeyOf(worldPosition));
    if (entry == blockLights.end()) return {};
    // The list must be moved out before the erase, which destroys the entry.
    std::vector<PooledLight*> lights = std::move(entry->second);
    blockLights.erase(entry);
    return lights;
}

// Returns a copy of the list, so callers can loop over it without holding mapLock.
std::vector<PooledLight*> ObjectSpawningManager::BlockLights(const BlockPosition& worldPosition) const {
    std::lock_guard lock(mapLock);
    const auto entry = blockLights.find(KeyOf(worldPosition));
    return entry == blockLights.end() ? std::vector<PooledLight*>{} : entry->second;
}

// The slice is found through the light's parent transform; null if there is no parent or it has no
// ChunkSubMesh.
ChunkSubMesh* ObjectSpawningManager::SliceOf(const PooledLight& light) {
    const engine::Transform* parent = light.transform().parent();
    return parent != nullptr ? parent->gameObject().GetComponent<ChunkSubMesh>() : nullptr;
}

void ObjectSpawningManager::RemoveLights() {
    // An empty queue costs one count read, without its lock.
    if (pendingLightRemovals.Count() == 0) return;
    for (const BlockPosition& position : TakeAll(pendingLightRemovals, lightRemoveLock)) {
        for (PooledLight* light : TakeBlockLights(position)) {
            if (light == nullptr) continue;
            // The slice drops its reference before the pool gets the light back, since the pool
            // may hand the same light to another block.
            if (ChunkSubMesh* slice = SliceOf(*light)) slice->ForgetLight(light);
            lightsPool.Release(*light);
        }
    }
}

void ObjectSpawningManager::ToggleLights() {
    if (pendingLightToggles.Count() == 0) return;
    for (const LightToggle& toggle : TakeAll(pendingLightToggles, lightToggleLock)) {
        const std::vector<PooledLight*> lights = BlockLights(toggle.position);
        // A single light serves every face.
        const std::size_t index = lights.size() == 1 ? 0 : static_cast<std::size_t>(toggle.index);
        // The sign is tested on the original value, because a negative index turns into a huge
        // number when cast to std::size_t. Index 4 picks lights[4] from a list of six and
        // lights[0] from a list of one.
        if (toggle.index < 0 || index >= lights.size()) continue;
        PooledLight* light = lights[index];
        if (light == nullptr) continue;
        ChunkSubMesh* slice = SliceOf(*light);
        // The slice shows it again when it comes into view only while it is marked visible.
        if (slice != nullptr) slice->SetLightVisible(light, toggle.enabled);
        const bool drawnCombined =
            slice != nullptr && slice->chunk != nullptr && Streamed(*slice->chunk).usingCombinedMesh;
        // While the chunk is drawn as a combined mesh the light stays off even when enabled; the
        // slice has already noted the wanted state above.
        if (light->light != nullptr) light->light->SetEnabled(toggle.enabled && !drawnCombined);
    }
}

void ObjectSpawningManager::MoveLights() {
    if (pendingLightMoves.Count() == 0) return;
    for (const PositionUpdate& move : TakeAll(pendingLightMoves, lightMoveLock)) {
        for (PooledLight* light : BlockLights(move.position)) {
            const ChunkSubMesh* slice = light != nullptr ? SliceOf(*light) : nullptr;
            if (slice == nullptr || slice->chunk == nullptr) continue;
            // The queued position is relative to the chunk: origin (16, 0, 32) plus (3.5, 10, 4)
            // gives (19.5, 10, 36). This is why lights without a slice or chunk are skipped.
            light->transform().SetPosition(slice->chunk->Origin() + move.localPosition);
        }
    }
}

// Creates lights for the queued requests and puts back those whose chunk slice does not exist yet.
void ObjectSpawningManager::CreateLights() {
    if (pendingLightBlocks.Count() == 0) return;
    std::vector<BlockRequest> waiting;
    for (const BlockRequest& request : TakeLightRequests()) {
        if (!CreateLightsFor(request)) waiting.push_back(request);
    }
    if (waiting.empty()) return;
    // Asked again next frame; a chunk that goes meanwhile drops them at the stamp check.
    std::lock_guard lock(lightAddLock);
    // The chunk is not null here, as these requests passed StillHolds earlier in this pass. The
    // stamp is rebuilt from the chunk because BlockRequest does not carry the old one.
    for (const BlockRequest& request : waiting) {
        RequestStamp stamp;
        stamp.regionIndex = request.block.chunk->regionIndex;
        stamp.chunkIndex = request.block.chunk->chunkIndex;
        stamp.type = request.block.GetBlockTypeSimple();
        pendingLightBlocks.Add(request.block);
        pendingLightOffsets.Add(request.offset);
        pendingLightStamps.Add(stamp);
    }
}

// Returns false only when the slice is not there yet and the request should be repeated; true
// means it is finished, whether or not lights were made.
bool ObjectSpawningManager::CreateLightsFor(const BlockRequest& request) {
    Chunk& chunk = *request.block.chunk;
    const BlockPosition local = request.block.position;
    // At least 1, so the division below cannot be by zero. With a height of 16, y = 37 falls in
    // slice 2.
    const std::int32_t height = std::max(ChunkManager::meshHeight, 1);
    const auto slice = static_cast<std::size_t>(local.y() / height);
    if (slice >= Streamed(chunk).subMeshHelpers.size() || Streamed(chunk).subMeshHelpers[slice] == nullptr)
        return false;
    const BlockPosition world = request.block.GetWorldPosition();
    // A chunk read again from its file asks again for lights it already has.
    if (HasBlockLights(world)) return true;

    const Block& definition = request.block.GetBlock();
    const engine::Light* sun =
        LightingManager::Instance != nullptr ? LightingManager::Instance->mainDirectionalLight : nullptr;
    const std::size_t count = definition.singleLight ? 1 : Faces.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A light per face stands in the face's neighbour, whatever offset was queued.
        const glm::vec3 offset =
            definition.singleLight ? request.offset
                                   : BlockPosition::GetAdjacent(BlockPosition(0, 0, 0), Faces[i]).ToVector();
        PooledLight* pooled = lightsPool.Get([this] { return NewLight(); });
        // Without a usable light the request ends here and is not queued again. Lights already
        // made for earlier faces stay.
        if (pooled == nullptr || pooled->light == nullptr) return true;
        engine::Light& light = *pooled->light;
        // Every setting is written again, since a reused light may still carry those of another
        // block type.
        light.type = definition.lightType;
        light.color = definition.lightColour;
        light.intensity = definition.lightIntensity;
        light.range = definition.lightRange;
        light.shadowStrength = definition.lightShadowStrength;
        // Without a sun the light keeps the mask it already has.
        if (sun != nullptr) light.cullingMask = sun->cullingMask;
        // Must be the same position AddBlockLight gets below: ReleaseLight finds the light's list
        // through this field.
        pooled->block = world;
        pooled->transform().SetPosition(request.block.GetWorldVector() + offset);
        // The block the light shines from: a face's neighbour, or the block itself.
        const BlockPosition from(local.x() + static_cast<std::int32_t>(offset.x),
                                 local.y() + static_cast<std::int32_t>(offset.y),
                                 local.z() + static_cast<std::int32_t>(offset.z));
        // The casts above drop fractions, so an offset of (0, 1, 0) from (3, 10, 5) reads the
        // block at (3, 11, 5), while (0.5, 0.25, 0.5) stays at the block itself.
        const Block& neighbour = chunk.GetBlock(from);
        // A face light starts hidden only behind a non-empty block of the Solid layer; a single
        // light always starts visible.
        const bool visible = definition.singleLight || Block::IsEmptyType(neighbour.type) ||
                             neighbour.transparency != RenderLayer::Solid;
        AddBlockLight(world, pooled, definition.singleLight);
        Streamed(chunk).RegisterLight(pooled, local, visible);
    }
    // The blocks the light reaches count as lit for the creatures that shun light.
    if (ChunkManager* manager = ChunkManager::Instance())
        manager->AddToLightObjectSpawningQueue(chunk, local, definition.lightRange);
    return true;
}

// Factory that CreateLightsFor hands to the pool. Both components sit on one object, and the
// light's settings are left to CreateLightsFor.
PooledLight* ObjectSpawningManager::NewLight() {
    engine::GameObject& object = engine::GameObject::Create("Block Light", Home());
    auto& pooled = object.AddComponent<PooledLight>();
    pooled.light = &object.AddComponent<engine::Light>();
    return &pooled;
}

// Returns one light, where RemoveLights returns all lights of a block. A light no longer in its
// block's list is left alone, so a second call for it does not release it twice.
void ObjectSpawningManager::ReleaseLight(PooledLight& light) {
    bool listed = false;
    {
        std::lock_guard lock(mapLock);
        const auto entry = blockLights.find(KeyOf(light.block));
        if (entry != blockLights.end()) {
            listed = std::erase(entry->second, &light) > 0;
            if (entry->second.empty()) blockLights.erase(entry);
        }
    }
    // Every light the pool handed out is listed under its block; any other was not made here
    // and must not take a pool slot.
    if (listed) lightsPool.Release(light);
}

// Front, Top, Bottom and any other direction share the default, +z.
glm::vec3 ObjectSpawningManager::GetObjectFacing(const BlockRef& block) {
    switch (block.GetBlockDirectionSimple()) {
        case FaceDirection::Right:
            return {1.0f, 0.0f, 0.0f};
        case FaceDirection::Left:
            return {-1.0f, 0.0f, 0.0f};
        case FaceDirection::Back:
            return {0.0f, 0.0f, -1.0f};
        default:
            return {0.0f, 0.0f, 1.0f};
    }
}

// Unlike lights, object requests are never put back: one without a template is dropped.
void ObjectSpawningManager::CreateObjects() {
    if (pendingObjectBlocks.Count() == 0) return;
    for (const BlockRequest& request : TakeObjectRequests()) {
        const BlockPosition world = request.block.GetWorldPosition();
        if (HasBlockObject(world)) continue;
        const Block& definition = request.block.GetBlock();
        const auto found = objectTemplates.find(definition.spawnOnCreate);
        if (found == objectTemplates.end() || found->second == nullptr) {
            // The lookup adds a false entry for a new name, so the warning appears once per
            // template name rather than once per block.
            if (!missingTemplates[definition.spawnOnCreate]) {
                missingTemplates[definition.spawnOnCreate] = true;
                engine::Debug::LogWarning(
                    fmt::format("No object template '{}' for block type {}: its objects are skipped",
                                definition.spawnOnCreate, static_cast<std::int32_t>(definition.type)));
            }
            continue;
        }
        // The chunk must be the parent: ReleaseChunkObjects recognises a chunk's objects by it,
        // and MoveObjects sets positions relative to it.
        engine::GameObject& object =
            engine::Instantiate(*found->second, &request.block.chunk->transform(), false);
        object.transform().SetPosition(request.block.GetWorldVector() + request.offset);
        object.transform().SetForward(GetObjectFacing(request.block));
        AddBlockObject(world, &object);
    }
}

void ObjectSpawningManager::RemoveObjects() {
    if (pendingObjectRemovals.Count() == 0) return;
    for (const BlockPosition& position : TakeAll(pendingObjectRemovals, objectRemoveLock)) {
        engine::GameObject* object = nullptr;
        {
            std::lock_guard lock(mapLock);
            const auto entry = blockObjects.find(KeyOf(position));
            if (entry == blockObjects.end()) continue;
            object = entry->second;
            blockObjects.erase(entry);
        }
        // Destroyed after mapLock is released, so map lookups do not wait for it.
        if (object != nullptr) engine::Destroy(*object);
    }
}

void ObjectSpawningManager::MoveObjects() {
    if (pendingObjectMoves.Count() == 0) return;
    for (const PositionUpdate& move : TakeAll(pendingObjectMoves, objectMoveLock)) {
        engine::GameObject* object = GetObjectAtPosition(move.position);
        if (object != nullptr) object->transform().SetLocalPosition(move.localPosition);
    }
}

// The lock covers only the lookup. The pointer is good until RemoveObjects or ReleaseChunkObjects
// destroys the object.
engine::GameObject* ObjectSpawningManager::GetObjectAtPosition(const BlockPosition& worldPosition) const {
    std::lock_guard lock(mapLock);
    const auto entry = blockObjects.find(KeyOf(worldPosition));
    return entry == blockObjects.end() ? nullptr : entry->second;
}

// Destroys the objects whose parent is this chunk, scanning the whole map because entries do not
// name their chunk. It reads each object's transform, so it has to run while the listed objects
// still exist. Null entries are swept out too, whichever chunk they belonged to.
void ObjectSpawningManager::ReleaseChunkObjects(Chunk& chunk) {
    std::vector<engine::GameObject*> leaving;
    {
        std::lock_guard lock(mapLock);
        for (auto entry = blockObjects.begin(); entry != blockObjects.end();) {
            engine::GameObject* object = entry->second;
            const bool ours = object == nullptr || object->transform().parent() == &chunk.transform();
            if (!ours) {
                ++entry;
                continue;
            }
            if (object != nullptr) leaving.push_back(object);
            // erase returns the next entry, so the loop advances without using the erased
            // iterator.
            entry = blockObjects.erase(entry);
        }
    }
    for (engine::GameObject* object : leaving) engine::Destroy(*object);
}

// Takes a snapshot of the totals under mapLock. A light block is stale when the registry finds no
// chunk for its first light.
ObjectSpawningManager::Figures ObjectSpawningManager::Count() const {
    Figures figures;
    const ChunkRegistry* registry = ChunkRegistry::Instance;
    std::lock_guard lock(mapLock);
    figures.lightBlocks = static_cast<std::int64_t>(blockLights.size());
    figures.objects = static_cast<std::int64_t>(blockObjects.size());
    for (const auto& [key, lights] : blockLights) {
        figures.lights += static_cast<std::int64_t>(lights.size());
        const PooledLight* first = lights.empty() ? nullptr : lights.front();
        // Starts as true, so a block without a first light, or a missing registry, also counts as
        // stale.
        bool notFound = true;
        if (first != nullptr && registry != nullptr)
            (void)registry->GetChunkFromWorldIndex(first->block, notFound);
        if (notFound) ++figures.stale;
    }
    // Idle lights: with 40 created and 25 in use this is 15.
    figures.pooled = lightsPool.CreatedCount() - lightsPool.CountInUse();
    return figures;
}

}  // namespace Kestrovan
