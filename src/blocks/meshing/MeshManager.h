#pragma once
// A pooled mesh job: one geometry builder per sub-mesh of a chunk plus a combined builder for
// the whole chunk. Lent to a chunk by the chunk manager; calculated on a mesh worker (or on the
// main thread for an instant rebuild) and applied on the main thread. The two busy flags keep
// the calculation and the apply apart: a job never recalculates while its buffers are copied.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "blocks/ThreadSafeList.h"
#include "blocks/meshing/ChunkMeshBuilder.h"
#include "world/FaceDirection.h"

namespace Kestrovan {

class Chunk;

class MeshManager {
public:
    MeshManager();

    Chunk* chunk = nullptr;
    std::atomic<bool> isCalculating{false};
    std::atomic<bool> isApplying{false};
    bool isPlayerDedicated = false;
    std::atomic<bool> inUse{false};
    std::vector<bool> subMeshNeedsBuilt;
    ChunkMeshBuilder combinedBuilder{-1};
    std::vector<std::unique_ptr<ChunkMeshBuilder>> subMeshBuilders;

    void AssignChunk(Chunk& target, bool forPlayerRebuild);
    // True when every required builder calculated; then the chunk's meshNeedsBuilt is set.
    bool CalculateMeshData();

    void MarkSubMeshesAtHeight(std::int32_t y);
    void MarkSubMeshesAtHeights(const ThreadSafeList<std::int32_t>& heights);
    void MarkSubMeshes(const ThreadSafeList<std::int32_t>& indexes);

    void ShowLightLabels(FaceDirection face) const;
    void ShowCornerLabels(FaceDirection face) const;
};

}  // namespace Kestrovan
