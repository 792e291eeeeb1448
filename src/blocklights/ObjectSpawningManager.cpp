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
#include "streaming/ChunkManager.h"
#include "streaming/ChunkSubMesh.h"
#include "streaming/StreamedChunk.h"
#include "world/Chunk.h"

namespace Kestrovan {
namespace {

constexpr std::array<FaceDirection, 6> Faces{FaceDirection::Top,  FaceDirection::Bottom, FaceDirection::Right,
                                             FaceDirection::Left, FaceDirection::Front,  FaceDirection::Back};

// Lists of a block without a single shared light hold one light per face.
constexpr std::size_t FaceLightCapacity = 8;

std::int64_t KeyOf(const BlockPosition& position) {
    return BlockPosition(position).GetKey();
}

}  // namespace

ObjectSpawningManager::ObjectSpawningManager() {
    blockLights.reserve(MapCapacity);
    blockObjects.reserve(MapCapacity);
    lightsPool.Initialise(
        static_cast<std::int32_t>(MapCapacity),
        [this](PooledLight& light) {
            // Kept under the service rather than a slice, so a chunk object that goes takes no pooled light
            // with it.
            light.transform().SetParent(Home(), false);
            PoolableObject::DeactivateWhenFree(light);
        },
        [](PooledLight& light) { PoolableObject::ActivateWhenReused(light); });
    Instance = this;
    BlockObjectPlacement::Current = this;
    BlockLightRequests::Current = this;
}

ObjectSpawningManager::~ObjectSpawningManager() {
    if (Instance == this) Instance = nullptr;
    if (BlockObjectPlacement::Current == this) BlockObjectPlacement::Current = nullptr;
    if (BlockLightRequests::Current == this) BlockLightRequests::Current = nullptr;
}

void ObjectSpawningManager::AddLight(const BlockRef& block, const Block& definition) {
    std::lock_guard lock(lightAddLock);
    pendingLightBlocks.Add(block);
    pendingLightOffsets.Add(definition.lightPosition);
    pendingLightStamps.Add(StampOf(block, definition));
}

void ObjectSpawningManager::SpawnObject(const BlockRef& block, const Block& definition) {
    std::lock_guard lock(objectSpawnLock);
    pendingObjectBlocks.Add(block);
    pendingObjectOffsets.Add(definition.spawnOnCreatePosition);
    pendingObjectStamps.Add(StampOf(block, definition));
}

RequestStamp ObjectSpawningManager::StampOf(const BlockRef& block, const Block& definition) {
    RequestStamp stamp;
    if (block.chunk != nullptr) {
        stamp.regionIndex = block.chunk->regionIndex;
        stamp.chunkIndex = block.chunk->chunkIndex;
    }
    stamp.type = definition.type;
    return stamp;
}

bool ObjectSpawningManager::StillHolds(const BlockRef& block, const RequestStamp& stamp) {
    const Chunk* chunk = block.chunk;
    if (chunk == nullptr || chunk->beenRemoved.load() || chunk->needsRemoved.load()) return false;
    if (!(chunk->regionIndex == stamp.regionIndex) || !(chunk->chunkIndex == stamp.chunkIndex)) return false;
    if (block.position.GetOverflowDirection() != FaceDirection::Last) return false;
    return block.GetBlockTypeSimple() == stamp.type;
}

std::vector<BlockRequest> ObjectSpawningManager::TakeRequests(ThreadSafeList<BlockRef>& blocks,
                                                              ThreadSafeList<glm::vec3>& offsets,
                                                              ThreadSafeList<RequestStamp>& stamps,
                                                              std::mutex& lock, const char* kind) {
    std::vector<BlockRequest> taken;
    std::int32_t dropped = 0;
    {
        std::lock_guard guard(lock);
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
    pendingLightToggles.Add(LightToggle{neighbour, static_cast<std::int32_t>(OppositeDirection(face)), true});
}

void ObjectSpawningManager::DestroyObject(const BlockPosition& worldPosition) {
    if (!HasBlockObject(worldPosition)) return;
    std::lock_guard lock(objectRemoveLock);
    pendingObjectRemovals.Add(worldPosition);
}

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
        offsets.Set(i, localPosition - pending.position.ToVector());
        return true;
    }
    return false;
}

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

void ObjectSpawningManager::AddBlockLight(const BlockPosition& worldPosition, PooledLight* light,
                                          bool singleLight) {
    std::lock_guard lock(mapLock);
    auto [entry, added] = blockLights.try_emplace(KeyOf(worldPosition));
    if (added) entry->second.reserve(singleLight ? 1 : FaceLightCapacity);
    entry->second.push_back(light);
}

void ObjectSpawningManager::AddBlockObject(const BlockPosition& worldPosition, engine::GameObject* object) {
    std::lock_guard lock(mapLock);
    blockObjects[KeyOf(worldPosition)] = object;
}

std::size_t ObjectSpawningManager::BlockLightCount(const BlockPosition& worldPosition) const {
    const std::int64_t key = KeyOf(worldPosition);
    std::lock_guard lock(mapLock);
    const auto entry = blockLights.find(key);
    return entry == blockLights.end() ? 0 : entry->second.size();
}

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
    return GetComponent<ObjectSpawningManager>() == this ? &transform() : nullptr;
}

void ObjectSpawningManager::Update() {
    // Removals first: a block broken and placed again since the last frame gets a fresh light.
    RemoveLights();
    ToggleLights();
    MoveLights();
    CreateLights();
    DropObjectRequests();
}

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

std::vector<PooledLight*> ObjectSpawningManager::TakeBlockLights(const BlockPosition& worldPosition) {
    std::lock_guard lock(mapLock);
    const auto entry = blockLights.find(KeyOf(worldPosition));
    if (entry == blockLights.end()) return {};
    std::vector<PooledLight*> lights = std::move(entry->second);
    blockLights.erase(entry);
    return lights;
}

std::vector<PooledLight*> ObjectSpawningManager::BlockLights(const BlockPosition& worldPosition) const {
    std::lock_guard lock(mapLock);
    const auto entry = blockLights.find(KeyOf(worldPosition));
    return entry == blockLights.end() ? std::vector<PooledLight*>{} : entry->second;
}

ChunkSubMesh* ObjectSpawningManager::SliceOf(const PooledLight& light) {
    const engine::Transform* parent = light.transform().parent();
    return parent != nullptr ? parent->gameObject().GetComponent<ChunkSubMesh>() : nullptr;
}

void ObjectSpawningManager::RemoveLights() {
    for (const BlockPosition& position : TakeAll(pendingLightRemovals, lightRemoveLock)) {
        for (PooledLight* light : TakeBlockLights(position)) {
            if (light == nullptr) continue;
            if (ChunkSubMesh* slice = SliceOf(*light)) slice->ForgetLight(light);
            lightsPool.Release(*light);
        }
    }
}

void ObjectSpawningManager::ToggleLights() {
    for (const LightToggle& toggle : TakeAll(pendingLightToggles, lightToggleLock)) {
        const std::vector<PooledLight*> lights = BlockLights(toggle.position);
        // A single light serves every face.
        const std::size_t index = lights.size() == 1 ? 0 : static_cast<std::size_t>(toggle.index);
        if (toggle.index < 0 || index >= lights.size()) continue;
        PooledLight* light = lights[index];
        if (light == nullptr) continue;
        ChunkSubMesh* slice = SliceOf(*light);
        // The slice shows it again when it comes into view only while it is marked visible.
        if (slice != nullptr) slice->SetLightVisible(light, toggle.enabled);
        const bool drawnCombined =
            slice != nullptr && slice->chunk != nullptr && Streamed(*slice->chunk).usingCombinedMesh;
        if (light->light != nullptr) light->light->SetEnabled(toggle.enabled && !drawnCombined);
    }
}

void ObjectSpawningManager::MoveLights() {
    for (const PositionUpdate& move : TakeAll(pendingLightMoves, lightMoveLock)) {
        for (PooledLight* light : BlockLights(move.position)) {
            const ChunkSubMesh* slice = light != nullptr ? SliceOf(*light) : nullptr;
            if (slice == nullptr || slice->chunk == nullptr) continue;
            light->transform().SetPosition(slice->chunk->Origin() + move.localPosition);
        }
    }
}

void ObjectSpawningManager::CreateLights() {
    std::vector<BlockRequest> waiting;
    for (const BlockRequest& request : TakeLightRequests()) {
        if (!CreateLightsFor(request)) waiting.push_back(request);
    }
    if (waiting.empty()) return;
    // Asked again next frame; a chunk that goes meanwhile drops them at the stamp check.
    std::lock_guard lock(lightAddLock);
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

bool ObjectSpawningManager::CreateLightsFor(const BlockRequest& request) {
    Chunk& chunk = *request.block.chunk;
    const BlockPosition local = request.block.position;
    const std::int32_t height = std::max(ChunkManager::meshHeight, 1);
    const auto slice = static_cast<std::size_t>(local.y() / height);
    if (slice >= Streamed(chunk).subMeshHelpers.size() || Streamed(chunk).subMeshHelpers[slice] == nullptr)
        return false;
    const BlockPosition world = request.block.GetWorldPosition();
    // A chunk read again from its file asks again for lights it already has.
    if (HasBlockLights(world)) return true;

    const Block& definition = request.block.GetBlock();
    const glm::vec3 centre = request.block.GetWorldVector() + request.offset;
    const std::size_t count = definition.singleLight ? 1 : Faces.size();
    for (std::size_t i = 0; i < count; ++i) {
        PooledLight* pooled = lightsPool.Get([this] { return NewLight(); });
        if (pooled == nullptr || pooled->light == nullptr) return true;
        engine::Light& light = *pooled->light;
        light.type = definition.lightType;
        light.color = definition.lightColour;
        light.intensity = definition.lightIntensity;
        light.range = definition.lightRange;
        pooled->block = world;
        glm::vec3 position = centre;
        // A light per face sits half a block out on its face, so closing that face can switch it alone.
        if (!definition.singleLight) {
            const auto face = static_cast<FaceDirection>(i);
            position += 0.5f * BlockPosition::GetAdjacent(BlockPosition(0, 0, 0), face).ToVector();
        }
        pooled->transform().SetPosition(position);
        AddBlockLight(world, pooled, definition.singleLight);
        Streamed(chunk).RegisterLight(pooled, local, true);
    }
    return true;
}

PooledLight* ObjectSpawningManager::NewLight() {
    engine::GameObject& object = engine::GameObject::Create("Block Light", Home());
    auto& pooled = object.AddComponent<PooledLight>();
    pooled.light = &object.AddComponent<engine::Light>();
    return &pooled;
}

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

void ObjectSpawningManager::DropObjectRequests() {
    (void)TakeObjectRequests();
    (void)TakeAll(pendingObjectRemovals, objectRemoveLock);
    (void)TakeAll(pendingObjectMoves, objectMoveLock);
}

}  // namespace Kestrovan
