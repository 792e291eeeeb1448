#pragma once
// A pooled mesh job: one geometry builder per sub-mesh of a chunk plus a combined builder for
// the whole chunk. Lent to a chunk by the chunk manager; calculated on a mesh worker (or on the
// main thread for an instant rebuild) and applied on the main thread.
//
// A calculation and an apply never overlap: each must win the job's one busy state (a single
// compare-and-swap) before it touches the buffers, so the check of the other's flag and the
// raising of its own cannot interleave. isCalculating and isApplying mirror that state for
// readers such as the pool.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/FaceDirection.h"
#include "base/ThreadSafeList.h"
#include "meshing/ChunkMeshBuilder.h"

namespace Kestrovan {

class Chunk;

class MeshManager {
public:
    // The chunk the job works for. Written under the pool's lock by a mesh worker while the main
    // thread may read it, hence atomic; reads like a plain pointer.
    class ChunkPointer {
    public:
        ChunkPointer& operator=(Chunk* value) {
            pointer.store(value);
            return *this;
        }
        operator Chunk*() const { return pointer.load(); }
        Chunk* operator->() const { return pointer.load(); }

    private:
        std::atomic<Chunk*> pointer{nullptr};
    };

    MeshManager();

    ChunkPointer chunk;
    std::atomic<bool> isCalculating{false};
    std::atomic<bool> isApplying{false};
    bool isPlayerDedicated = false;
    std::atomic<bool> inUse{false};
    // Main thread (markings, apply) and the calculating thread of a dedicated job, which is the
    // main thread too.
    std::vector<bool> subMeshNeedsBuilt;
    // Joins the slices into the combined mesh while it is applied; empty otherwise.
    ChunkMeshBuilder combinedBuilder{-1};
    std::vector<std::unique_ptr<ChunkMeshBuilder>> subMeshBuilders;

    void AssignChunk(Chunk& target, bool forPlayerRebuild);
    // True when every required builder calculated; then the chunk's meshNeedsBuilt is set.
    // False at once, changing nothing, while the job is being calculated or applied.
    bool CalculateMeshData();
    // Main thread: copies the buffers into the chunk's engine and collision meshes. False while
    // a calculation runs, or when a builder's data does not fit (logged).
    bool ApplyMeshData();

    void MarkSubMeshesAtHeight(std::int32_t y);
    void MarkSubMeshesAtHeights(const ThreadSafeList<std::int32_t>& heights);
    void MarkSubMeshes(const ThreadSafeList<std::int32_t>& indexes);

    void ShowLightLabels(FaceDirection face) const;
    void ShowCornerLabels(FaceDirection face) const;

    // Bytes the job's builders held for their buffers when its last operation ended. Any thread.
    std::size_t BufferBytes() const { return bufferBytes.load(std::memory_order_relaxed); }
    // Back in the pool: the slice buffers go unless keepWarm (and keepsWarmBuffers). Skipped
    // while a calculation or an apply holds the job.
    void ReleaseBuffers(bool keepWarm);
    // Set by the pool for the first jobs it makes, which serve most chunks.
    bool keepsWarmBuffers = false;
    // Set by the pool for the others: their calculated data waits for the main thread's build
    // holding only what the apply reads (the debug labels are the dedicated job's).
    bool trimsCalculatedData = false;

    // "MeshManager(chunk x,y,z)" or "MeshManager(no chunk)", for error lines.
    std::string ToString() const;

private:
    enum class Busy : std::uint8_t { Idle, Calculating, Applying };
    // Takes the job for one operation; false when another one holds it.
    bool TryBegin(Busy what);
    void End();
    bool ApplySplit(Chunk& target);
    bool ApplyCombined(Chunk& target);

    std::atomic<Busy> busy{Busy::Idle};
    // Counted by the operation that holds the buffers, so readers never touch them.
    void CountBufferBytes();
    std::atomic<std::size_t> bufferBytes{0};
};

}  // namespace Kestrovan
