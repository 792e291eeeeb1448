/*
 * Carries the water of one source a single step outward from the block of its task. Step reads the
 * height this source feeds there and sends it to the neighbours through FlowTo, which finds the
 * chunk of each target or parks the water where none is loaded. FlowInto decides whether the
 * target takes water and at what height, and passes changed blocks to the manager's ExpandWater
 * under the same source key. A generating or busy chunk sets retry, which makes Step schedule
 * itself again instead of releasing the task. Negative heights stand for falling water throughout.
 */
#include "water/WaterFlow.h"

#include <algorithm>
#include <mutex>

#include "base/ChunkMaths.h"
#include "blocks/Block.h"
#include "blocks/BlockDatabase.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan {
namespace {

// Directions without a case of their own, such as Last, leave the position unchanged.
BlockPosition Moved(const BlockPosition& from, FaceDirection direction) {
    switch (direction) {
        case FaceDirection::Top:
            return BlockPosition(from.x(), from.y() + 1, from.z());
        case FaceDirection::Bottom:
            return BlockPosition(from.x(), from.y() - 1, from.z());
        case FaceDirection::Right:
            return BlockPosition(from.x() + 1, from.y(), from.z());
        case FaceDirection::Left:
            return BlockPosition(from.x() - 1, from.y(), from.z());
        case FaceDirection::Front:
            return BlockPosition(from.x(), from.y(), from.z() + 1);
        case FaceDirection::Back:
            return BlockPosition(from.x(), from.y(), from.z() - 1);
        default:
            return from;
    }
}

BlockPosition Local(const BlockPosition& world, const Chunk& chunk) {
    return BlockPosition(world.x() - chunk.indexX, world.y() - chunk.indexY, world.z() - chunk.indexZ);
}

// Type of a world block; Uncalculated where no generated chunk holds it.
BlockType TypeAt(const BlockPosition& world) {
    bool generating = false;
    const Chunk* chunk = WaterManager::LoadedChunk(world, generating);
    if (chunk == nullptr || generating) return BlockType::Uncalculated;
    return chunk->GetBlockTypeSimple(Local(world, *chunk));
}

bool IsDecoration(BlockType type) {
    return BlockDatabase::Definition(type).isDecoration;
}

}  // namespace

// Tells whether water can come to rest on the type. Empty blocks, decorations and every form of
// water are no floor, so water above them falls or stops instead of settling at full height.
bool WaterFlow::IsFloor(BlockType type) {
    if (Block::IsEmptyType(type) || type == BlockType::CheckNeighbour ||
        type == BlockType::PlayerPlacedWater || type == BlockType::Water)
        return false;
    const Block& definition = BlockDatabase::Definition(type);
    return !definition.isDecoration && definition.eventType != BlockBehaviourKind::Water;
}

// Height after one more block of spreading, never less than Trickle. If FlowLoss were 0.25 and
// Trickle 0.1, a height of 1.0 would become 0.75 and 0.25 would become 0.1. The subtraction is
// done in float and widened afterwards, so the results are float values.
double WaterFlow::NextHeight(double height) {
    if (height <= FlowLoss) return Trickle;
    return static_cast<double>(
        std::max(static_cast<float>(height) - static_cast<float>(FlowLoss), static_cast<float>(Trickle)));
}

void WaterFlow::Step() {
    bool generating = false;
    Chunk* own = WaterManager::LoadedChunk(task.position, generating);
    if (own != nullptr && !generating) {
        // Each source spreads its own share: flowing on with the largest height of the block
        // would carry another source's water under this key, and it would stay when that
        // source is scooped.
        const double r = manager.GetFeedHeight(task.position, task.sourceKey);
        // Water above the threshold spreads to the four sides, the four diagonals and down;
        // falling water goes only down. A height in between goes nowhere, which ends the spread.
        if (r > SpreadsAbove) {
            FlowTo(FaceDirection::Left, FaceDirection::Last, r, false);
            FlowTo(FaceDirection::Right, FaceDirection::Last, r, false);
            FlowTo(FaceDirection::Front, FaceDirection::Last, r, false);
            FlowTo(FaceDirection::Back, FaceDirection::Last, r, false);
            FlowTo(FaceDirection::Left, FaceDirection::Back, r, true);
            FlowTo(FaceDirection::Right, FaceDirection::Back, r, true);
            FlowTo(FaceDirection::Right, FaceDirection::Front, r, true);
            FlowTo(FaceDirection::Left, FaceDirection::Front, r, true);
            // FlowInto takes FlowLoss off again when the block below already holds level water, so
            // adding it first lets water pass down without loss: r arrives as r, apart from
            // rounding and the Trickle minimum. From 1.0 up nothing is added.
            FlowTo(FaceDirection::Bottom, FaceDirection::Last, r < 1.0 ? r + FlowLoss : r, true);
        } else if (r < 0.0) {
            FlowTo(FaceDirection::Bottom, FaceDirection::Last, r, false);
        }
    } else if (own != nullptr) {
        // Loaded sources arm their flow while their chunk is still in its terrain step.
        retry = true;
    }
    // A chunk that is not loaded rebuilds its water from its sources and stray water.

    ChunkRegistry* registry = ChunkRegistry::Instance;
    // Done before the retry test, so blocks already changed by an incomplete step get their light
    // update without waiting for the rest.
    for (Chunk* chunk : affectedChunks) {
        chunk->meshNeedsLight = true;
        if (registry != nullptr) registry->QueueChunkForLight(*chunk);
    }
    if (retry) {
        // Flows that already happened change nothing when the step runs again.
        task.runAt = manager.Clock() + RetryDelay;
        // The busy flag stays set here, so the task remains taken until a later run completes.
        return;
    }
    task.busy.store(false, std::memory_order_release);
}

// Sends water to the neighbour in the first direction or, with a second direction other than Last,
// to the block diagonally beyond it. The loop runs once for a straight move and twice for a
// diagonal, looking up the chunk again for each block because the two may lie in different chunks.
void WaterFlow::FlowTo(FaceDirection first, FaceDirection second, double height, bool diagonal) {
    ChunkRegistry* registry = ChunkRegistry::Instance;
    BlockPosition target = Moved(task.position, first);
    for (;;) {
        bool generating = false;
        Chunk* chunk = WaterManager::LoadedChunk(target, generating);
        if (chunk == nullptr) {
            if (registry == nullptr) return;
            // Parked for the chunk that would hold it, by world chunk index, so it may lie in
            // another region.
            const BlockPosition index = ChunkRegistry::WorldBlockToChunkIndex(target);
            // The remainder has to be non-negative for negative world coordinates: with a
            // chunkWidth of 16, x = -1 belongs to local column 15, where the % operator would give
            // -1.
            registry->RegisterStrayWater(index, ChunkMaths::FloorMod(target.x(), ChunkRegistry::chunkWidth),
                                         ChunkMaths::FloorMod(target.y(), ChunkRegistry::chunkHeight),
                                         ChunkMaths::FloorMod(target.z(), ChunkRegistry::chunkWidth), height,
                                         task.sourceKey);
            return;
        }
        if (generating) {
            retry = true;
            return;
        }
        if (second == FaceDirection::Last) {
            FlowInto(target, *chunk, height, diagonal);
            return;
        }
        // A diagonal goes through the first side's block, which it leaves as it is.
        target = Moved(target, second);
        // Last makes the next pass treat the moved target as the final one.
        second = FaceDirection::Last;
    }
}

void WaterFlow::FlowInto(const BlockPosition& target, Chunk& chunk, double height, bool diagonal) {
    const BlockType type = chunk.GetBlockTypeSimple(Local(target, chunk));
    bool changed = false;
    if (type == BlockType::PlayerPlacedWater) {
        if (height < 0.0) {
            // Falling water that meets existing water becomes full height if there is a floor
            // beneath it, and otherwise goes on falling at -1.0.
            Set(target, IsFloor(TypeAt(Moved(target, FaceDirection::Bottom))) ? 1.0 : -1.0, false, changed);
            if (changed) Continue(target, chunk);
            return;
        }
        const double current = manager.GetWaterHeight(target);
        if (current >= 0.0) {
            Set(target, NextHeight(height), false, changed);
            MarkAffected(target, chunk);
        } else {
            // The existing water is falling, so its height is kept, but it is registered under
            // this source's key as well, making this source one of its feeds.
            Set(target, current, false, changed);
        }
        // Going on only after a change is what brings the flow to an end; two neighbouring water
        // blocks would otherwise keep sending water back to each other.
        if (changed) manager.ExpandWater(target, task.sourceKey, task.immediate);
        return;
    }
    const bool decoration = IsDecoration(type);
    // Only empty blocks and decorations can be filled; anything else stops the water.
    if (!Block::IsEmptyType(type) && !decoration) return;

    const BlockType above = TypeAt(Moved(target, FaceDirection::Top));
    const BlockType below = TypeAt(Moved(target, FaceDirection::Bottom));
    double newHeight = 0.0;
    bool keepExisting = false;
    // Water directly above means this block is part of a falling column: 1.0 where it lands on a
    // floor, -1.0 while it still falls. This case is tested first, so it wins over what lies
    // below.
    if (above == BlockType::PlayerPlacedWater) {
        newHeight = IsFloor(below) ? 1.0 : -1.0;
        keepExisting = true;
    } else if (below == BlockType::PlayerPlacedWater || IsDecoration(below) ||
               (!diagonal && Block::IsEmptyType(below))) {
        // Water pushed over an edge gets a small negative height, so when Step reads that height
        // for this source it sends the water down and not sideways.
        newHeight = -Trickle;
    } else if (!IsFloor(below)) {
        // Diagonals never fall off an edge, and nothing flows over natural water.
        return;
    } else {
        newHeight = NextHeight(height);
    }
    // The block is placed before its height is registered. If the chunk is busy, no height is
    // recorded for a block that is not water yet, and the retry finds the target as it was.
    if (!Place(target, chunk, decoration)) return;
    Set(target, newHeight, keepExisting, changed);
    Continue(target, chunk);
}

bool WaterFlow::Place(const BlockPosition& target, Chunk& chunk, bool overDecoration) {
    // Workers hold the lock while they read or move the chunk; try again rather than wait.
    std::unique_lock work(chunk.workLock, std::try_to_lock);
    // A chunk marked for removal is treated like a locked one: nothing is written to it and the
    // step runs again later.
    if (!work.owns_lock() || chunk.needsRemoved) {
        retry = true;
        return false;
    }
    const BlockPosition local = Local(target, chunk);
    // Overwriting is allowed only when a decoration is being replaced.
    chunk.SetBlock(local.x(), local.y(), local.z(), BlockType::PlayerPlacedWater,
                   {.overwrite = overDecoration});
    return true;
}

void WaterFlow::Continue(const BlockPosition& target, Chunk& chunk) {
    manager.ExpandWater(target, task.sourceKey, task.immediate);
    MarkAffected(target, chunk);
}

void WaterFlow::MarkAffected(const BlockPosition& target, Chunk& chunk) {
    if (std::find(affectedChunks.begin(), affectedChunks.end(), &chunk) == affectedChunks.end())
        affectedChunks.push_back(&chunk);
    // Index of the mesh slice that holds the block: with a meshHeight of 16, a local height of 35
    // gives slice 2. The max guards against dividing by zero.
    const std::int32_t subMesh = (target.y() - chunk.indexY) / std::max(1, ChunkRegistry::meshHeight);
    if (!chunk.affectedSubMeshes.Contains(subMesh)) chunk.affectedSubMeshes.Add(subMesh);
}

// Each height this class registers goes through here under the source's key, the same kind of key
// by which WaterDrain finds a source's feeds when it is scooped.
void WaterFlow::Set(const BlockPosition& target, double height, bool keepExisting, bool& changed) {
    manager.RegisterWater(task.sourceKey, target, height, keepExisting, changed);
}

}  // namespace Kestrovan
