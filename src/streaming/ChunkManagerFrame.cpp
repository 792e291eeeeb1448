// The chunk manager's main-thread frame: player record, spawning, the build queues, the chunk
// pool's callbacks and the occlusion slots.
#include <algorithm>
#include <chrono>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "saving/GameData.h"
#include "streaming/ChunkManager.h"
#include "streaming/ChunkTransitionHelper.h"
#include "streaming/StreamedChunk.h"
#include "world/Chunk.h"
#include "world/PlayerLink.h"

namespace Kestrovan {
namespace {

// A turn beyond this is a new facing for the expansion walk.
constexpr float RecordTurnDegrees = 5.0f;

float AngleDegrees(const glm::vec3& a, const glm::vec3& b) {
    const float lengths = glm::length(a) * glm::length(b);
    if (lengths <= 0.0f) return 0.0f;
    const float cosine = std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}

}  // namespace

ChunkManager::PlayerRecord ChunkManager::RecordedPlayer() const {
    std::lock_guard guard(playerLock);
    return playerRecord;
}

void ChunkManager::SetRecordedPlayer(const PlayerRecord& record) {
    {
        std::lock_guard guard(playerLock);
        playerRecord = record;
    }
    playerMoved = true;
}

void ChunkManager::Update() {
    if (!frameUpdateEnabled) return;
    const auto start = std::chrono::steady_clock::now();
    // Block storage given back by released chunks is reused or freed once no step can read it.
    ChunkArrayPool::Instance().Collect();
    ReturnFreedMemory(start);
    if (!threadsStarted && cavesReady) StartThreads();
    for (Chunk* chunk : retryNextFrame) AddToUpdateQueue(*chunk, false, true);
    retryNextFrame.clear();
    const GameData* gameData = GameData::Instance;
    if (gameData != nullptr && gameData->playerSpawned) {
        RecordPlayer();
        const PlayerLink* player = PlayerLink::Current;
        if (!spawningChunks && player != nullptr && player->EnteredWorld()) SpawnRequestedChunks();
        // The start search may wait for chunks around the starting one: it asks again each frame.
        if (player != nullptr && !player->InStartingPosition()) {
            bool notFound = true;
            Chunk* start = GetChunk(gameData->playerStartingRegion, gameData->playerStartingChunk, notFound);
            if (!notFound && start != nullptr && start->beenBuilt) Streamed(*start).RunStartingWorldChecks();
        }
    }
    UpdateCollidersNearPlayer();
    if (maxSpawnRange.load() >= 1) WalkBuildQueues();
    NoteQueueLengths();
    WatchPipeline();
    PublishDrawnColumns();
    stats.AddTiming(
        StreamingStats::Step::MainFrame,
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
}

void ChunkManager::PublishDrawnColumns() {
    // A chunk fading in still shows what lies behind it through its pattern.
    std::vector<const Chunk*> fading;
    for (const ChunkTransitionHelper& helper : transitionPool) {
        if (helper.running() && helper.chunk != nullptr) fading.push_back(helper.chunk);
    }
    std::sort(fading.begin(), fading.end());
    std::vector<DrawnColumns::Column> columns;
    const std::int32_t width = chunkWidth;
    for (const Chunk* chunk : RegisteredChunks()) {
        const bool drawn =
            Streamed(*chunk).meshShown && !std::binary_search(fading.begin(), fading.end(), chunk);
        columns.push_back({chunk->indexX / width, chunk->indexZ / width, drawn, chunk});
    }
    drawnColumns.Build(columns);
    drawnColumns.Publish(width);
    if (chunkParent == nullptr) return;
    // Walls on the sides of drawn chunks that face a column not drawn.
    using Walls = LoadingEdgeWalls;
    std::vector<Walls::Wall> walls;
    std::vector<std::uint64_t> key;
    for (const DrawnColumns::Column& column : columns) {
        if (!column.drawn) continue;
        const Chunk* chunk = column.chunk;
        const StreamedChunk& streamed = Streamed(*chunk);
        if (streamed.edgeTops.size() != static_cast<std::size_t>(4 * width)) continue;
        for (std::int32_t side = 0; side < 4; ++side) {
            if (drawnColumns.Drawn(column.x + Walls::StepX[side], column.z + Walls::StepZ[side])) continue;
            walls.push_back(
                {chunk->Origin(), Walls::Sides[side],
                 std::span<const std::int16_t>(streamed.edgeTops)
                     .subspan(static_cast<std::size_t>(side * width), static_cast<std::size_t>(width))});
            key.insert(key.end(), {reinterpret_cast<std::uintptr_t>(chunk), streamed.meshesShown,
                                   static_cast<std::uint64_t>(side)});
        }
    }
    edgeWalls.Show(walls, key, width, *chunkParent);
}

void ChunkManager::ReturnFreedMemory(std::chrono::steady_clock::time_point now) {
#ifdef __GLIBC__
    // A streaming world frees as much as it allocates; without this the allocator keeps the
    // freed pages of its thread arenas and resident memory creeps up as the player travels.
    constexpr std::chrono::seconds TrimInterval{10};
    if (now - lastMemoryTrim < TrimInterval) return;
    lastMemoryTrim = now;
    malloc_trim(0);
#else
    (void)now;
#endif
}

void ChunkManager::NoteQueueLengths() {
    for (std::size_t k = 0; k < ChunkQueueKindCount; ++k) {
        const auto kind = static_cast<ChunkQueueKind>(k);
        stats.NoteQueueLength(kind, QueuedCount(kind));
    }
}

void ChunkManager::RecordPlayer() {
    const PlayerLink* player = PlayerLink::Current;
    if (player == nullptr || player->PlayerTransform() == nullptr) return;
    const engine::Transform& transform = *player->PlayerTransform();
    const glm::vec3 position = transform.position();
    const glm::vec3 forward = transform.forward();
    if (lastRecordedForward == glm::vec3(0.0f)) lastRecordedForward = forward;
    // Truncated toward zero, as the record has always been kept.
    const BlockPosition chunk(static_cast<std::int32_t>(position.x / static_cast<float>(chunkWidth)),
                              static_cast<std::int32_t>(position.y / static_cast<float>(chunkHeight)),
                              static_cast<std::int32_t>(position.z / static_cast<float>(chunkWidth)));
    const BlockPosition recorded = RecordedPlayer().chunk;
    if (chunk == recorded && AngleDegrees(lastRecordedForward, forward) <= RecordTurnDegrees) return;
    lastRecordedForward = forward;
    SetRecordedPlayer({position, forward, transform.right(), chunk});
}

void ChunkManager::SpawnRequestedChunks() {
    if (disposed) return;
    std::vector<ChunkSpawnRequest> pending;
    {
        std::lock_guard guard(spawnRequestLock);
        if (spawnRequestIndex >= spawnRequests.size()) return;
        pending.assign(spawnRequests.begin() + static_cast<std::ptrdiff_t>(spawnRequestIndex),
                       spawnRequests.end());
    }
    spawningChunks = true;
    std::size_t read = 0;
    std::int32_t made = 0;
    // Chunks are placed outside the request lock, so the walk never waits on a placement.
    for (; read < pending.size(); ++read) {
        const ChunkSpawnRequest& request = pending[read];
        bool notFound = true;
        GetChunk(request.region, request.chunkIndex, notFound);
        if (!notFound) continue;
        Chunk* chunk = chunkPool.Get([this] { return CreateChunk(); });
        if (chunk == nullptr) break;
        Streamed(*chunk).Reset(request.region, request.chunkIndex, ClampLevel(request.priority));
        if (++made == 2) {
            ++read;
            break;
        }
    }
    {
        std::lock_guard guard(spawnRequestLock);
        spawnRequestIndex += read;
        if (spawnRequestIndex >= spawnRequests.size()) {
            spawnRequests.clear();
            spawnRequestKeys.clear();
            spawnRequestIndex = 0;
        }
    }
    spawningChunks = false;
}

void ChunkManager::WalkBuildQueues() {
    QueueFamily& family = Family(ChunkQueueKind::Build);
    const auto start = std::chrono::steady_clock::now();
    const auto budget = std::chrono::duration<double, std::milli>(buildBudgetMilliseconds);
    bool stopAfterNext = false;
    const std::int32_t levels = std::min(maxSpawnRange.load(), levelCapacity);
    for (std::int32_t i = 0; i < levels;) {
        ChunkQueue& queue = *family.levels[static_cast<std::size_t>(i)];
        std::int32_t& position = family.readPositions[static_cast<std::size_t>(i)];
        while (position < queue.Count()) {
            Chunk* chunk = nullptr;
            {
                // A passed entry no longer counts as queued: a chunk sent back for a new mesh
                // is passed over here, and the build request of that mesh, refused as a
                // duplicate of this entry, would be emptied away with it at the level's end.
                // Under the lock the adds' duplicate check holds, so a request either sees the
                // entry gone or lands before the flags below are read.
                std::lock_guard guard(buildChunksLock);
                chunk = queue[position];
                queue.Set(position, nullptr);
            }
            bool result = stopAfterNext;
            bool updated = false;
            if (chunk != nullptr && chunk->spawnPriority <= i &&
                (chunk->meshNeedsBuilt || chunk->needsRemoved || chunk->checkLights ||
                 chunk->loadCollisionMeshes)) {
                updated = UpdateChunk(*chunk);
                result = updated || stopAfterNext;
            }
            ++position;
            // Within the budget the walk goes on along the same level, in the same order.
            if (updated && !stopAfterNext && std::chrono::steady_clock::now() - start < budget) continue;
            stopAfterNext = false;
            if (result) {
                stopAfterNext = true;
                RemoveQueuedBehind(queue, position, i);
                break;
            }
        }
        bool restart = false;
        {
            std::lock_guard guard(buildChunksLock);
            if (position == queue.Count() && queue.Count() >= 1) {
                queue.Clear();
                position = 0;
                restart = true;
            }
        }
        i = restart ? 0 : i + 1;
    }
}

void ChunkManager::RemoveQueuedBehind(ChunkQueue& queue, std::int32_t from, std::int32_t level) {
    // A build ends a level's walk for the frame; the removals queued behind it do not wait for
    // the builds ahead of them, or a long build queue would keep every chunk left behind loaded.
    for (std::int32_t k = from; k < queue.Count(); ++k) {
        Chunk* chunk = queue[k];
        if (chunk == nullptr || !chunk->needsRemoved || chunk->beenRemoved || chunk->spawnPriority > level)
            continue;
        UpdateChunk(*chunk);
        if (chunk->beenRemoved) queue.Set(k, nullptr);
    }
}

bool ChunkManager::UpdateChunk(Chunk& chunk) {
    std::unique_lock work(chunk.workLock, std::try_to_lock);
    if (!work.owns_lock()) {
        // A worker is inside the chunk: never wait on it here, try again next frame.
        retryNextFrame.push_back(&chunk);
        return false;
    }
    const bool hadMeshToBuild = chunk.meshNeedsBuilt && !chunk.needsRemoved && !chunk.terrainNeedsGenerated;
    const bool result = Streamed(chunk).CustomUpdate();
    // Only a build that consumed its mesh data counts; a chunk found not ready does not.
    if (result && hadMeshToBuild && !chunk.meshNeedsBuilt) ++stats.built;
    return result;
}

Chunk* ChunkManager::CreateChunk() {
    engine::GameObject& object = engine::GameObject::Create("Chunk", chunkParent);
    Chunk& chunk = object.AddComponent<Chunk>();
    chunk.Initialise();
    return &chunk;
}

void ChunkManager::ReleaseChunk(Chunk& chunk) {
    if (chunkReleased) chunkReleased(chunk);
    Streamed(chunk).ReleasePooledObjects();
}

void ChunkManager::ReturnChunkToPool(Chunk& chunk) {
    // Only objects this pool made go back to it (tests place chunks of their own).
    for (Chunk& pooled : chunkPool) {
        if (&pooled != &chunk) continue;
        chunkPool.Release(chunk);
        chunk.gameObject().SetActive(false);
        return;
    }
}

std::int32_t ChunkManager::CreateOcclusionSphere(const glm::vec3& position, std::int32_t subMesh,
                                                 Chunk& chunk) {
    std::int32_t slot = -1;
    while (slot < 0) {
        if (static_cast<std::size_t>(boundingSphereCount) < boundingSpheres.size()) {
            slot = boundingSphereCount++;
            boundingSpheres[static_cast<std::size_t>(slot)] =
                engine::BoundingSphere(position, static_cast<float>(chunkWidth) * 0.875f);
            if (cullingGroup) cullingGroup->SetBoundingSphereCount(boundingSphereCount);
            break;
        }
        for (std::size_t i = 0; i < sphereInUse.size(); ++i) {
            if (!sphereInUse[i]) {
                slot = static_cast<std::int32_t>(i);
                break;
            }
        }
        if (slot >= 0) break;
        engine::Debug::LogError("Run out of bounding spheres! Upping the limit");
        const auto grown =
            std::max(boundingSpheres.size() + 1,
                     static_cast<std::size_t>(static_cast<double>(boundingSpheres.size()) * 1.1));
        boundingSpheres.resize(grown);
        sphereChunks.resize(grown, nullptr);
        sphereSubMeshIndexes.resize(grown, 0);
        sphereInUse.resize(grown, false);
        if (cullingGroup) {
            cullingGroup->SetBoundingSpheres(boundingSpheres);
            cullingGroup->SetBoundingSphereCount(boundingSphereCount);
        }
    }
    const auto i = static_cast<std::size_t>(slot);
    boundingSpheres[i].position =
        position +
        glm::vec3(HalfChunkWidth, (static_cast<float>(subMesh) + 0.5f) * meshHeight, HalfChunkWidth);
    sphereChunks[i] = &chunk;
    sphereSubMeshIndexes[i] = subMesh;
    sphereInUse[i] = true;
    return slot;
}

void ChunkManager::DecativateRenderer(std::int32_t slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= sphereInUse.size()) return;
    sphereInUse[static_cast<std::size_t>(slot)] = false;
    boundingSpheres[static_cast<std::size_t>(slot)].position = glm::vec3(0.0f, -100.0f, 0.0f);
}

void ChunkManager::DeactivateRendererOf(Chunk& chunk, std::int32_t slot) {
    // A chunk that never took slots holds zeros: slot 0 may belong to another chunk.
    if (slot < 0 || static_cast<std::size_t>(slot) >= sphereChunks.size()) return;
    if (sphereChunks[static_cast<std::size_t>(slot)] != &chunk) return;
    DecativateRenderer(slot);
}

void ChunkManager::OnSphereStateChanged(std::int32_t slot, bool visible) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= sphereInUse.size()) return;
    if (!sphereInUse[static_cast<std::size_t>(slot)]) return;
    // The chunk's per-slice reaction (colliders and lights) comes with its mesh build.
    (void)visible;
}

Chunk* ChunkManager::GetPlayersChunk(bool& notFound) const {
    const PlayerLink* player = PlayerLink::Current;
    if (player == nullptr || player->PlayerTransform() == nullptr) {
        notFound = true;
        return nullptr;
    }
    return GetChunkAtPosition(player->PlayerTransform()->position(), notFound);
}

}  // namespace Kestrovan
