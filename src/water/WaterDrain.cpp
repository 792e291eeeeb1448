/*
 * Takes back, round by round, the water that one removed source fed to the blocks around it. Step
 * drains the cells queued by the previous round and the surroundings of those that ran empty,
 * turns dry cells into Air, and queues the touched chunks for light. It then either sets the time
 * of the next round or releases the task. What must survive between rounds is kept in the task;
 * drainedAny and the chunk list are not reset here, so each round needs a new WaterDrain.
 */
#include "water/WaterDrain.h"

#include <algorithm>
#include <mutex>

#include "world/Chunk.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan {
namespace {

// One cell can be queued several times in a round, since emptied cells share neighbours; the first
// occurrence is kept. The target is cleared first, so both arguments must be different vectors.
void AppendUnique(std::vector<BlockPosition>& to, const std::vector<BlockPosition>& from) {
    to.clear();
    for (const BlockPosition& p : from) {
        if (std::find(to.begin(), to.end(), p) == to.end()) to.push_back(p);
    }
}

}  // namespace

void WaterDrain::Step() {
    BlockPosition origin = task.origin;
    sourceKey = origin.GetKey();
    // The origin is added again each round, so its neighbours are drained repeatedly until they
    // hold no feed from this source.
    task.emptied.push_back(origin);
    task.nextDraining.clear();
    task.nextEmptied.clear();

    // DrainAt appends to the next lists and not to the ones walked here, as growing a vector
    // during its own loop would invalidate the iteration.
    for (const BlockPosition& p : task.draining) DrainAt(p);
    for (const BlockPosition& p : task.emptied) DrainNeighbourhood(p);
    AppendUnique(task.draining, task.nextDraining);
    AppendUnique(task.emptied, task.nextEmptied);

    // Cells that hold no water any more go back to Air (the origin is the scooper's to clear).
    std::vector<BlockPosition> pending;
    // The swap empties toClear, so the loop below can put back the cells whose chunk is busy for
    // the next round.
    pending.swap(task.toClear);
    for (const BlockPosition& p : task.emptied) pending.push_back(p);
    for (const BlockPosition& p : pending) {
        if (!ClearCell(p)) task.toClear.push_back(p);
    }

    ChunkRegistry* registry = ChunkRegistry::Instance;
    for (Chunk* chunk : chunks) {
        chunk->meshNeedsLight = true;
        if (registry != nullptr) registry->QueueChunkForLight(*chunk);
    }
    // A cell still waiting to be cleared keeps the task alive even when nothing was drained.
    if (!drainedAny && task.draining.empty() && task.toClear.empty()) {
        task.draining.clear();
        task.emptied.clear();
        // The release store comes last, so a thread that reads false with an acquire load also
        // sees the emptied lists.
        task.busy.store(false, std::memory_order_release);
        return;
    }
    task.runAt = manager.Clock() + manager.spawnNewWaterTime;
}

bool WaterDrain::DrainAt(const BlockPosition& p) {
    std::pair<bool, bool> result{false, false};
    {
        std::unique_lock guard(manager.lock);
        const auto found = manager.waterData.find(p);
        // Only the feed under this source's key is drained; water fed by other sources stays.
        if (found == manager.waterData.end() || !found->second.IsFedBy(sourceKey)) return false;
        result = found->second.DrainFeed(sourceKey);
    }
    drainedAny = true;
    if (result.first) task.nextDraining.push_back(p);
    if (result.second) task.nextEmptied.push_back(p);
    NoteChunk(p);
    return true;
}

void WaterDrain::DrainNeighbourhood(const BlockPosition& p) {
    for (std::int32_t dz = -1; dz <= 1; ++dz) {
        // Covers the nine cells of the layer, p included, and then the one below. Nothing above is
        // touched.
        for (std::int32_t dx = -1; dx <= 1; ++dx) DrainAt(BlockPosition(p.x() + dx, p.y(), p.z() + dz));
    }
    DrainAt(BlockPosition(p.x(), p.y() - 1, p.z()));
}

void WaterDrain::NoteChunk(const BlockPosition& p) {
    bool generating = false;
    Chunk* chunk = WaterManager::LoadedChunk(p, generating);
    if (chunk == nullptr || generating) return;
    if (std::find(chunks.begin(), chunks.end(), chunk) == chunks.end()) chunks.push_back(chunk);
}

bool WaterDrain::ClearCell(const BlockPosition& p) {
    // True means that no further attempt is needed, not that the block was changed.
    if (p == task.origin || manager.GetWaterHeight(p) != 0.0) return true;
    bool generating = false;
    Chunk* chunk = WaterManager::LoadedChunk(p, generating);
    if (chunk == nullptr) return true;
    if (generating) return false;
    std::unique_lock work(chunk->workLock, std::try_to_lock);
    if (!work.owns_lock()) return false;
    const BlockPosition local(p.x() - chunk->indexX, p.y() - chunk->indexY, p.z() - chunk->indexZ);
    // The block may have been replaced since the water left; anything but placed water is left
    // alone.
    if (chunk->GetBlockTypeSimple(local) != BlockType::PlayerPlacedWater) return true;
    chunk->SetBlock(local.x(), local.y(), local.z(), BlockType::Air, {.overwrite = true});
    const std::int32_t subMesh = local.y() / std::max(1, ChunkRegistry::meshHeight);
    if (!chunk->affectedSubMeshes.Contains(subMesh)) chunk->affectedSubMeshes.Add(subMesh);
    if (std::find(chunks.begin(), chunks.end(), chunk) == chunks.end()) chunks.push_back(chunk);
    return true;
}

}  // namespace Kestrovan
