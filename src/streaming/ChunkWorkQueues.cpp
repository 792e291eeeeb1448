// The per-level work queues, the mesh-job pool and the neighbour refresh after a border edit.
#include <algorithm>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "lighting/LightingManager.h"
#include "saving/GameData.h"
#include "streaming/ChunkManager.h"
#include "streaming/StreamedChunk.h"
#include "world/Chunk.h"
#include "world/PlayerLink.h"

namespace Kestrovan {
namespace {

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// Maps a level to one that is in use, limited by both the spawn range and the capacity. With range
// 6 and capacity 4, level 9 becomes 3 and level -2 becomes 0. The early return matters because
// std::clamp needs an upper bound no lower than its lower one.
std::int32_t ChunkManager::ClampLevel(std::int32_t level) const {
    const std::int32_t levels = std::min(maxSpawnRange.load(), levelCapacity);
    if (levels < 1) return 0;
    return std::clamp(level, 0, levels - 1);
}

// Returns null for a level outside the family, which callers test for. The queue itself stays
// owned by the family's list.
ChunkManager::ChunkQueue* ChunkManager::Queue(ChunkQueueKind kind, std::int32_t level) const {
    const QueueFamily& family = Family(kind);
    if (level < 0 || static_cast<std::size_t>(level) >= family.levels.size()) return nullptr;
    return family.levels[static_cast<std::size_t>(level)].get();
}

// The levels are counted one after another, so while other threads add or take entries the sum is
// an approximation.
std::int64_t ChunkManager::QueuedCount(ChunkQueueKind kind) const {
    std::int64_t total = 0;
    for (const auto& list : Family(kind).levels) total += list->Count();
    return total;
}

bool ChunkManager::IsInQueue(ChunkQueueKind kind, const Chunk& chunk, std::int32_t level) const {
    const ChunkQueue* queue = Queue(kind, level);
    return queue != nullptr && queue->Contains(const_cast<Chunk*>(&chunk));
}

// Adds without looking for duplicates; callers that care check with IsInQueue first. The level is
// clamped, so one out of range lands in the nearest usable queue.
void ChunkManager::AddToQueue(ChunkQueueKind kind, Chunk& chunk, std::int32_t level) {
    ChunkQueue* queue = Queue(kind, ClampLevel(level));
    if (queue == nullptr) return;
    QueueFamily& family = Family(kind);
    {
        // Under the lock, so a worker between its check and its wait cannot miss the add, and
        // one emptying a level it walked to the end cannot drop it.
        std::lock_guard guard(family.wakeLock);
        queue->Add(&chunk);
        family.added.fetch_add(1);
    }
    // Notified after the lock is released, so the woken worker does not at once block on it.
    family.wake.notify_one();
}

void ChunkManager::RegisterTerrainNeedsSpawned(Chunk& chunk, std::int32_t level) {
    AddToQueue(ChunkQueueKind::Terrain, chunk, level);
}

// Queues a chunk for the light step, provided its terrain exists and meshNeedsLight is already
// set; otherwise nothing is queued. With lighting disabled the chunk is marked as lit and passed
// straight to the mesh queue. A negative level means the chunk's own priority.
void ChunkManager::AddToCalculateLightingQueue(Chunk& chunk, std::int32_t level) {
    if (LightingManager::LightingDisabled()) {
        chunk.lightingCalculated = true;
        chunk.meshNeedsLight = false;
        chunk.meshNeedsCalculated = true;
        AddToCalculateMeshQueue(chunk, level);
        return;
    }
    if (level < 0) level = chunk.spawnPriority;
    // A chunk parked beyond the levels (the player builder's range + 1) comes back at level 0.
    if (chunk.spawnPriority >= maxSpawnRange.load()) chunk.spawnPriority = 0;
    // With range 5, priority 6 and level -1, level first becomes 6, the priority is reset to 0,
    // and this line then brings level to 0 as well.
    if (level >= maxSpawnRange.load()) level = chunk.spawnPriority;
    level = ClampLevel(level);
    if (chunk.terrainNeedsGenerated || !chunk.meshNeedsLight) return;
    if (IsInQueue(ChunkQueueKind::Light, chunk, level)) return;
    // The mesh is about to be redone, so the pending build is withdrawn; the flag also gates
    // AddToUpdateQueue.
    chunk.meshNeedsBuilt = false;
    AddToQueue(ChunkQueueKind::Light, chunk, level);
}

// Resolves the level as the light queue does, including the reset of a priority beyond the range,
// which changes the chunk. Returns -1 when the chunk has no terrain yet or does not need its mesh
// calculated, and callers take that as "do not queue".
std::int32_t ChunkManager::MeshQueueLevel(Chunk& chunk, std::int32_t level) {
    if (level < 0) level = chunk.spawnPriority;
    if (chunk.spawnPriority >= maxSpawnRange.load()) chunk.spawnPriority = 0;
    if (level >= maxSpawnRange.load()) level = chunk.spawnPriority;
    level = ClampLevel(level);
    if (chunk.terrainNeedsGenerated || !chunk.meshNeedsCalculated) return -1;
    return level;
}

void ChunkManager::AddToCalculateMeshQueue(Chunk& chunk, std::int32_t level) {
    level = MeshQueueLevel(chunk, level);
    if (level < 0 || IsInQueue(ChunkQueueKind::Mesh, chunk, level)) return;
    chunk.meshNeedsBuilt = false;
    AddToQueue(ChunkQueueKind::Mesh, chunk, level);
}

// Queues a batch with one pass over the mesh levels instead of a search per chunk. Chunks added
// here do not enter the sorted snapshot, so the list passed in should name each chunk once.
void ChunkManager::AddToCalculateMeshQueue(const std::vector<Chunk*>& chunks) {
    if (chunks.empty()) return;
    // What stands in the levels now, sorted for lookups. A chunk a worker takes meanwhile was
    // changed before this look, so its step reads the change anyway.
    using Entry = std::pair<const Chunk*, std::int32_t>;
    std::vector<Entry> queued;
    const QueueFamily& family = Family(ChunkQueueKind::Mesh);
    for (std::size_t level = 0; level < family.levels.size(); ++level) {
        const ChunkQueue& queue = *family.levels[level];
        const std::int32_t count = queue.Count();
        for (std::int32_t i = 0; i < count; ++i) {
            // The count was taken earlier, so an entry is tested for null before use.
            if (const Chunk* chunk = queue[i]) queued.emplace_back(chunk, static_cast<std::int32_t>(level));
        }
    }
    std::sort(queued.begin(), queued.end());
    for (Chunk* chunk : chunks) {
        const std::int32_t level = MeshQueueLevel(*chunk, chunk->spawnPriority);
        // The pair includes the level: a chunk waiting at level 2 does not count as queued for
        // level 0.
        if (level < 0 || std::binary_search(queued.begin(), queued.end(), Entry(chunk, level))) continue;
        chunk->meshNeedsBuilt = false;
        AddToQueue(ChunkQueueKind::Mesh, *chunk, level);
    }
}

// Queues a chunk for the main-thread build step. A chunk to be removed is let through whatever its
// other flags say; others need a mesh to build on generated terrain, collision meshes to load or
// lights to check.
void ChunkManager::AddToUpdateQueue(Chunk& chunk, bool resetPriority, bool skipDuplicateCheck) {
    if (!chunk.needsRemoved) {
        const bool hasWork = (chunk.meshNeedsBuilt && !chunk.terrainNeedsGenerated) ||
                             chunk.loadCollisionMeshes || chunk.checkLights;
        if (!hasWork) return;
    }
    if (resetPriority) chunk.spawnPriority = 0;
    const std::int32_t level = ClampLevel(chunk.spawnPriority);
    // The check under the lock the build walk takes its entries with (WalkBuildQueues).
    std::lock_guard guard(buildChunksLock);
    if (!skipDuplicateCheck && IsInQueue(ChunkQueueKind::Build, chunk, level)) return;
    // Takes the family's wakeLock while buildChunksLock is held. Code needing both must keep this
    // order, or two threads could deadlock.
    AddToQueue(ChunkQueueKind::Build, chunk, level);
}

std::string ChunkManager::InEmptyChunksSummary(const Chunk& chunk, std::int32_t level) const {
    return BoolText(IsInQueue(ChunkQueueKind::Terrain, chunk, level));
}

std::string ChunkManager::InUnLitChunksSummary(const Chunk& chunk, std::int32_t level) const {
    return BoolText(IsInQueue(ChunkQueueKind::Light, chunk, level));
}

std::string ChunkManager::InCalculateChunksSummary(const Chunk& chunk, std::int32_t level) const {
    return BoolText(IsInQueue(ChunkQueueKind::Mesh, chunk, level));
}

std::string ChunkManager::InBuildChunksSummary(const Chunk& chunk, std::int32_t level) const {
    return BoolText(IsInQueue(ChunkQueueKind::Build, chunk, level));
}

// Lends the chunk a mesh job, trying in turn a free job with warm buffers, a free job without, a
// new job below MaxMeshBuilders, and last one taken from a less urgent chunk. It can return with
// no job assigned, so callers have to check MeshJob afterwards.
void ChunkManager::GetMeshBuilder(Chunk& chunk) {
    // Only the stealing path gets past the locked block, so this is set whenever the code after it
    // runs.
    Chunk* robbed = nullptr;
    {
        std::lock_guard guard(ChunkBuilderThreadLock);
        if (Streamed(chunk).MeshJob() != nullptr) return;
        MeshManager* remembered = nullptr;
        MeshManager* firstFree = nullptr;
        std::int32_t rememberedPriority = chunk.spawnPriority;
        for (const auto& job : meshBuilders) {
            if (!job->inUse) {
                // A job that kept its buffers warm goes first: the others would grow theirs anew.
                if (job->BufferBytes() > 0) {
                    job->AssignChunk(chunk, false);
                    return;
                }
                if (firstFree == nullptr) firstFree = job.get();
                continue;
            }
            // A job being applied on the main thread keeps its buffers until it is done.
            Chunk* holder = job->chunk;
            // A higher number is less urgent, and the comparison is strict. For a chunk of
            // priority 1 with holders at 3, 5 and 4, the holder at 5 is chosen; a holder at 1 is
            // never robbed.
            if (holder != nullptr && !job->isApplying && holder->spawnPriority > rememberedPriority) {
                remembered = job.get();
                rememberedPriority = holder->spawnPriority;
            }
        }
        if (firstFree != nullptr) {
            firstFree->AssignChunk(chunk, false);
            return;
        }
        if (static_cast<std::int32_t>(meshBuilders.size()) < MaxMeshBuilders) {
            meshBuilders.push_back(std::make_unique<MeshManager>());
            // Free jobs are lent first-come: the first ones serve most chunks.
            meshBuilders.back()->keepsWarmBuffers =
                static_cast<std::int32_t>(meshBuilders.size()) <= WarmMeshBuilders;
            meshBuilders.back()->trimsCalculatedData = !meshBuilders.back()->keepsWarmBuffers;
            meshBuilders.back()->AssignChunk(chunk, false);
            return;
        }
        // Only the nearer half of the range may steal: with range 6, priorities 0 to 2.
        if (remembered == nullptr || chunk.spawnPriority >= maxSpawnRange.load() / 2) return;
        engine::Debug::LogWarning(
            "Builder stolen. If you see this a lot you should up your ChunkManager.MaxMeshBuilders");
        robbed = remembered->chunk;
        // Must be set before requeueing, since MeshQueueLevel refuses a chunk without it.
        // Detaching the job first keeps the robbed chunk from later releasing a job that serves
        // another.
        robbed->meshNeedsCalculated = true;
        Streamed(*robbed).SetMeshJob(nullptr);
        remembered->AssignChunk(chunk, false);
    }
    // The robbed chunk had its light already: it goes back to the mesh step, not the light step.
    AddToCalculateMeshQueue(*robbed, robbed->spawnPriority);
}

void ChunkManager::ReleaseMeshBuilder(Chunk& chunk) {
    std::lock_guard guard(ChunkBuilderThreadLock);
    MeshManager* job = Streamed(chunk).TakeMeshJob();
    // A job that now serves a different chunk is left alone.
    if (job == nullptr || job->chunk != &chunk) return;
    job->chunk = nullptr;
    job->inUse = false;
    job->ReleaseBuffers(KeepsReturnedJobWarm(*job));
}

// Decides whether a returned job keeps its memory, by counting the other idle jobs that still hold
// buffers. With IdleWarmMeshBuilders at 2, one such job lets this one stay warm and two do not.
// The caller must hold ChunkBuilderThreadLock, because the job list is walked here.
bool ChunkManager::KeepsReturnedJobWarm(const MeshManager& job) const {
    if (!job.keepsWarmBuffers) return false;
    std::int32_t idleWarm = 0;
    for (const auto& other : meshBuilders) {
        if (other.get() != &job && !other->inUse && other->BufferBytes() > 0) ++idleWarm;
    }
    return idleWarm < IdleWarmMeshBuilders;
}

std::size_t ChunkManager::MeshBuilderCount() const {
    // GetMeshBuilder can grow the list on another thread, so even reading its size needs the lock.
    std::lock_guard guard(ChunkBuilderThreadLock);
    return meshBuilders.size();
}

// Refreshes the chunks that touch an edited block on the border. Each axis is tested separately,
// so a corner block reaches three neighbours and an inner one none. A block at x 0, y 5 and z
// ChunkWidthMinus1 refreshes Left and Front, both at row 5.
void ChunkManager::RunNeighbourChunkChecks(Chunk& chunk, std::int32_t x, std::int32_t y, std::int32_t z,
                                           bool instant) {
    auto refresh = [&](FaceDirection face, std::int32_t row) {
        bool notFound = true;
        Chunk* neighbour =
            GetChunk(chunk.regionIndex, BlockPosition::GetAdjacent(chunk.chunkIndex, face), notFound);
        if (notFound || neighbour == nullptr || neighbour->terrainNeedsGenerated) return;
        if (instant) {
            Streamed(*neighbour).RebuildMeshInstantly(row, false);
            return;
        }
        // A neighbour already waiting for light will be redone anyway.
        if (neighbour->meshNeedsLight) return;
        neighbour->meshNeedsCalculated = false;
        neighbour->meshNeedsBuilt = false;
        // Set before queueing, because AddToCalculateLightingQueue ignores a chunk without this
        // flag.
        neighbour->meshNeedsLight = true;
        AddToCalculateLightingQueue(*neighbour, neighbour->spawnPriority);
    };
    if (x == 0)
        refresh(FaceDirection::Left, y);
    else if (x == ChunkWidthMinus1)
        refresh(FaceDirection::Right, y);
    // The chunk below meets this one at its top row and the chunk above at its row 0, so the row
    // passed is the neighbour's, not y.
    if (y == 0)
        refresh(FaceDirection::Bottom, ChunkHeightMinus1);
    else if (y == ChunkHeightMinus1)
        refresh(FaceDirection::Top, 0);
    if (z == 0)
        refresh(FaceDirection::Back, y);
    else if (z == ChunkWidthMinus1)
        refresh(FaceDirection::Front, y);
}

// Has an effect only when the chunk already needs light and has its terrain.
void ChunkManager::QueueChunkForLight(Chunk& chunk) {
    AddToCalculateLightingQueue(chunk, chunk.spawnPriority);
}

void ChunkManager::RebuildChunkInstantly(Chunk& chunk, std::int32_t y) {
    Streamed(chunk).RebuildMeshInstantly(y, false);
}

// The thread is checked first, so other threads leave before touching the player or game data. On
// false, facing keeps the value the caller gave it.
bool ChunkManager::PlacingFacing(FaceDirection& facing) const {
    if (std::this_thread::get_id() != mainThread) return false;
    if (GameData::Instance == nullptr || !GameData::Instance->playerSpawned || PlayerLink::Current == nullptr)
        return false;
    facing = PlayerLink::Current->GetDirectionFacing(true);
    return true;
}

}  // namespace Kestrovan
