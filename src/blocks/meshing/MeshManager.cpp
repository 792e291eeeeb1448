/*
 * Links a pooled job to a chunk, picks the sub-meshes to rebuild and runs their builders.
 * AssignChunk comes first, since CalculateMeshData fails without a chunk. A job dedicated to the
 * player builds only the sub-meshes marked beforehand; any other job builds the combined mesh and
 * every sub-mesh.
 */
#include "blocks/meshing/MeshManager.h"

#include <atomic>
#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "world/Chunk.h"
#include "world/ChunkManager.h"

namespace Kestrovan {

MeshManager::MeshManager() {
    // At least one builder exists even when meshCount is 0. Flags and builders get the same
    // length, because one index serves both.
    const auto count = static_cast<std::size_t>(std::max(ChunkManager::meshCount, 1));
    subMeshNeedsBuilt.assign(count, false);
    subMeshBuilders.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        subMeshBuilders.push_back(std::make_unique<ChunkMeshBuilder>(static_cast<std::int32_t>(i)));
    }
}

void MeshManager::AssignChunk(Chunk& target, bool forPlayerRebuild) {
    if (target.buildingInstantly && !forPlayerRebuild) return;
    // Must come before the new link is set: when the same chunk is assigned again, clearing
    // afterwards would wipe that link.
    if (chunk != nullptr) chunk->meshManager = nullptr;
    chunk = &target;
    target.meshManager = this;
    isCalculating = false;
    isApplying = false;
    inUse = true;
    for (auto& builder : subMeshBuilders) builder->SetChunk(&target);
    combinedBuilder.SetChunk(&target);
}

bool MeshManager::CalculateMeshData() {
    if (isCalculating || isApplying) return false;
    isCalculating = true;
    try {
        Chunk* target = chunk;
        if (target == nullptr) throw std::runtime_error("mesh job without a chunk");
        if (!isPlayerDedicated) combinedBuilder.CalculateMeshData();
        for (std::size_t i = 0; i < subMeshBuilders.size(); ++i) {
            // With no flag set, a dedicated job skips every builder and still reports success.
            if (isPlayerDedicated && !subMeshNeedsBuilt[i]) continue;
            if (!subMeshBuilders[i]->CalculateMeshData()) {
                isCalculating = false;
                inUse = false;
                return false;
            }
        }
        isCalculating = false;
        std::atomic_thread_fence(std::memory_order_seq_cst);
        // Raised last, once the builders are done, because it announces finished geometry.
        target->meshNeedsBuilt = true;
        return true;
    } catch (const std::exception& failure) {
        isCalculating = false;
        inUse = false;
        engine::Debug::LogError(fmt::format("{}, ", failure.what()));
        return false;
    }
}

void MeshManager::MarkSubMeshesAtHeight(std::int32_t y) {
    const std::int32_t height = ChunkManager::meshHeight;
    for (std::size_t i = 0; i < subMeshNeedsBuilt.size(); ++i) {
        const auto n = static_cast<std::int32_t>(i);
        // Overwrites earlier marks, and a negative y marks everything. The range reaches one row
        // past each side: if meshHeight were 16, y = 16 would mark sub-meshes 0 and 1, but y = 20
        // only 1.
        subMeshNeedsBuilt[i] = y < 0 || (n * height - 1 <= y && y <= (n + 1) * height);
    }
}

void MeshManager::MarkSubMeshesAtHeights(const ThreadSafeList<std::int32_t>& heights) {
    const std::int32_t height = ChunkManager::meshHeight;
    const std::int32_t count = heights.Count();
    for (std::size_t i = 0; i < subMeshNeedsBuilt.size(); ++i) {
        const auto n = static_cast<std::int32_t>(i);
        for (std::int32_t k = 0; k < count; ++k) {
            const std::int32_t y = heights[k];
            // Only adds marks. A negative height has no special meaning here: -1 marks sub-mesh 0
            // alone, and lower values mark none.
            if (n * height - 1 <= y && y <= (n + 1) * height) subMeshNeedsBuilt[i] = true;
        }
    }
}

void MeshManager::MarkSubMeshes(const ThreadSafeList<std::int32_t>& indexes) {
    for (std::size_t i = 0; i < subMeshNeedsBuilt.size(); ++i) {
        // The list holds sub-mesh numbers, not heights; numbers without a sub-mesh have no effect.
        if (indexes.Contains(static_cast<std::int32_t>(i))) subMeshNeedsBuilt[i] = true;
    }
}

void MeshManager::ShowLightLabels(FaceDirection face) const {
    for (const auto& builder : subMeshBuilders) builder->ShowLightLabels(face);
}

void MeshManager::ShowCornerLabels(FaceDirection face) const {
    for (const auto& builder : subMeshBuilders) builder->ShowCornerLabels(face);
}

}  // namespace Kestrovan
