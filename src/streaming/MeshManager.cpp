#include "streaming/MeshManager.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "meshing/MeshStatistics.h"
#include "streaming/ChunkManager.h"
#include "streaming/StreamedChunk.h"

namespace Kestrovan {
namespace {

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::int64_t TriangleCount(const ChunkMeshBuilder& builder) {
    std::int64_t indices = 0;
    for (const auto& slot : builder.materialTriangles) indices += static_cast<std::int64_t>(slot.size());
    return indices / 3;
}

}  // namespace

MeshManager::MeshManager() {
    const auto count = static_cast<std::size_t>(std::max(ChunkManager::meshCount, 1));
    subMeshNeedsBuilt.assign(count, false);
    subMeshBuilders.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        subMeshBuilders.push_back(std::make_unique<ChunkMeshBuilder>(static_cast<std::int32_t>(i)));
    }
}

bool MeshManager::TryBegin(Busy what) {
    Busy expected = Busy::Idle;
    if (!busy.compare_exchange_strong(expected, what)) return false;
    if (what == Busy::Calculating)
        isCalculating = true;
    else
        isApplying = true;
    return true;
}

void MeshManager::End() {
    isCalculating = false;
    isApplying = false;
    busy.store(Busy::Idle);
}

void MeshManager::AssignChunk(Chunk& target, bool forPlayerRebuild) {
    if (Streamed(target).BuildingInstantly() && !forPlayerRebuild) return;
    if (Chunk* previous = chunk; previous != nullptr) Streamed(*previous).SetMeshJob(nullptr);
    chunk = &target;
    Streamed(target).SetMeshJob(this);
    // The busy flags belong to the operation that raised them, which always lowers them on its
    // way out; clearing them here would let a calculation start under a running apply.
    inUse = true;
    for (auto& builder : subMeshBuilders) builder->SetChunk(&target);
    combinedBuilder.SetChunk(&target);
}

bool MeshManager::CalculateMeshData() {
    if (!TryBegin(Busy::Calculating)) return false;
    const auto start = std::chrono::steady_clock::now();
    try {
        Chunk* target = chunk;
        if (target == nullptr) throw std::runtime_error("mesh job without a chunk");
        // A chunk still drawn combined has no slice meshes yet: its first split build needs all.
        const bool allSlices = !isPlayerDedicated || Streamed(*target).usingCombinedMesh;
        for (std::size_t i = 0; i < subMeshBuilders.size(); ++i) {
            if (!allSlices && !subMeshNeedsBuilt[i]) continue;
            if (!subMeshBuilders[i]->CalculateMeshData()) {
                inUse = false;
                End();
                return false;
            }
        }
        if (trimsCalculatedData && !isPlayerDedicated) {
            for (auto& builder : subMeshBuilders) builder->KeepOnlyApplyData();
        }
        CountBufferBytes();
        End();
        // Release: the main thread that sees the flag (acquire) also sees the buffers and the
        // job idle, so its apply can take the job.
        target->meshNeedsBuilt.store(true, std::memory_order_release);
        MeshStatistics::RecordCalculation(MillisecondsSince(start));
        return true;
    } catch (const std::exception& failure) {
        inUse = false;
        End();
        engine::Debug::LogError(
            fmt::format("{}, at Kestrovan::MeshManager::CalculateMeshData", failure.what()));
        return false;
    }
}

bool MeshManager::ApplyMeshData() {
    if (!TryBegin(Busy::Applying)) return false;
    try {
        // Taken once: the pool may hand the job to another chunk meanwhile, and this apply must
        // finish on the chunk whose data the buffers hold.
        Chunk* target = chunk;
        if (target == nullptr) throw std::runtime_error("mesh job without a chunk");
        Streamed(*target).CreateRenderObjects();
        const bool applied = Streamed(*target).usingSplitMeshes || isPlayerDedicated ? ApplySplit(*target)
                                                                                     : ApplyCombined(*target);
        End();
        return applied;
    } catch (const std::exception& failure) {
        End();
        engine::Debug::LogError(fmt::format("{},at Kestrovan::MeshManager::ApplyMeshData", failure.what()));
        return false;
    }
}

bool MeshManager::ApplySplit(Chunk& target) {
    StreamedChunk& streamed = Streamed(target);
    const auto start = std::chrono::steady_clock::now();
    // Drawn combined until now, the chunk has no slice meshes: every slice is filled this once.
    const bool switching = streamed.usingCombinedMesh;
    if (streamed.usingCombinedMesh) {
        for (std::size_t i = 0; i < streamed.meshFilters.size() && i < streamed.meshes.size(); ++i) {
            if (streamed.meshFilters[i] != nullptr) streamed.meshFilters[i]->SetMesh(streamed.meshes[i]);
        }
        streamed.usingCombinedMesh = false;
        streamed.usingSplitMeshes = true;
    }
    std::int64_t vertices = 0;
    std::int64_t triangles = 0;
    std::int32_t applied = 0;
    for (std::size_t i = 0; i < subMeshBuilders.size(); ++i) {
        if (!subMeshNeedsBuilt[i] && !switching) continue;
        const ChunkMeshBuilder& builder = *subMeshBuilders[i];
        if (!subMeshBuilders[i]->ApplyMeshData(target, streamed)) return false;
        if (subMeshNeedsBuilt[i] && i < target.isMeshVisible.size()) target.isMeshVisible[i] = true;
        if (i < streamed.meshes.size()) {
            streamed.meshes[i]->MarkDynamic();
            if (i < streamed.meshFilters.size() && streamed.meshFilters[i] != nullptr) {
                streamed.meshFilters[i]->SetMesh(streamed.meshes[i]);
            }
        }
        vertices += static_cast<std::int64_t>(builder.vertices.size());
        triangles += TriangleCount(builder);
        ++applied;
    }
    MeshStatistics::RecordApply(MillisecondsSince(start), vertices, triangles, applied);
    return true;
}

bool MeshManager::ApplyCombined(Chunk& target) {
    StreamedChunk& streamed = Streamed(target);
    const auto start = std::chrono::steady_clock::now();
    if (!streamed.combinedMesh) return false;
    // The combined mesh is the slices joined. Joined here rather than with the calculation, so a
    // job waiting for its build holds the geometry once, and the joined copy goes right after.
    combinedBuilder.CombineFrom(subMeshBuilders);
    combinedBuilder.FillMesh(*streamed.combinedMesh);
    const auto combinedVertices = static_cast<std::int64_t>(combinedBuilder.vertices.size());
    const std::int64_t combinedTriangles = TriangleCount(combinedBuilder);
    const bool hasGeometry = !combinedBuilder.vertices.empty();
    combinedBuilder.ReleaseBuffers();
    // The slices keep only their colliders: the combined mesh draws their geometry.
    for (const auto& builder : subMeshBuilders) {
        if (!builder->ApplyMeshData(target, streamed, false)) return false;
    }
    if (!streamed.meshFilters.empty() && streamed.meshFilters[0] != nullptr) {
        streamed.meshFilters[0]->SetMesh(streamed.combinedMesh);
    }
    // The combined mesh is drawn by the first renderer alone: the others must draw nothing, or a
    // chunk that drew split before its last reset would show its geometry twice; and the first
    // one draws whenever the chunk has any geometry, not only when its bottom slice has.
    for (std::size_t i = 1; i < streamed.meshFilters.size(); ++i) {
        if (streamed.meshFilters[i] != nullptr && streamed.meshFilters[i]->sharedMesh)
            streamed.meshFilters[i]->SetMesh(nullptr);
        if (i < streamed.meshRenderers.size() && streamed.meshRenderers[i] != nullptr) {
            streamed.meshRenderers[i]->SetEnabled(false);
        }
    }
    if (!streamed.meshRenderers.empty() && streamed.meshRenderers[0] != nullptr) {
        streamed.meshRenderers[0]->SetEnabled(hasGeometry);
    }
    MeshStatistics::RecordApply(MillisecondsSince(start), combinedVertices, combinedTriangles,
                                static_cast<std::int32_t>(subMeshBuilders.size()));
    return true;
}

void MeshManager::MarkSubMeshesAtHeight(std::int32_t y) {
    const std::int32_t height = ChunkManager::meshHeight;
    for (std::size_t i = 0; i < subMeshNeedsBuilt.size(); ++i) {
        const auto n = static_cast<std::int32_t>(i);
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
            if (n * height - 1 <= y && y <= (n + 1) * height) subMeshNeedsBuilt[i] = true;
        }
    }
}

void MeshManager::MarkSubMeshes(const ThreadSafeList<std::int32_t>& indexes) {
    for (std::size_t i = 0; i < subMeshNeedsBuilt.size(); ++i) {
        if (indexes.Contains(static_cast<std::int32_t>(i))) subMeshNeedsBuilt[i] = true;
    }
}

namespace {
// Vertices are chunk-local with blocks centred on whole numbers: labels go half a block down.
glm::vec3 LabelOrigin(const Chunk& target) {
    return target.Origin() - glm::vec3(0.0f, 0.5f, 0.0f);
}
}  // namespace

void MeshManager::ShowLightLabels(FaceDirection face) const {
    const Chunk* target = chunk;
    if (target == nullptr) return;
    for (const auto& builder : subMeshBuilders) builder->ShowLightLabels(face, LabelOrigin(*target));
}

void MeshManager::ShowCornerLabels(FaceDirection face) const {
    const Chunk* target = chunk;
    if (target == nullptr) return;
    for (const auto& builder : subMeshBuilders) builder->ShowCornerLabels(face, LabelOrigin(*target));
}

void MeshManager::CountBufferBytes() {
    std::size_t bytes = combinedBuilder.BufferBytes();
    for (const auto& builder : subMeshBuilders) bytes += builder->BufferBytes();
    bufferBytes.store(bytes, std::memory_order_relaxed);
}

void MeshManager::ReleaseBuffers(bool keepWarm) {
    if (!TryBegin(Busy::Calculating)) return;
    if (!keepWarm || !keepsWarmBuffers) {
        for (auto& builder : subMeshBuilders) builder->ReleaseBuffers();
    }
    CountBufferBytes();
    End();
}

std::string MeshManager::ToString() const {
    const Chunk* target = chunk;
    return target != nullptr ? fmt::format("MeshManager(chunk {})", target->ToString())
                             : "MeshManager(no chunk)";
}

}  // namespace Kestrovan
