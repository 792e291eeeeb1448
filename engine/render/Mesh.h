#pragma once
// Geometry kept on the CPU; the render backend uploads it when it is drawn after a change.
// uv0 is (u, v, texture layer) into a texture array, uv1 carries light as two floats.
// Main thread only, like every render object (worker threads build plain arrays and hand them
// over).
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class GpuResource;

class Mesh {
public:
    Mesh();
    explicit Mesh(std::string name);
    ~Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    std::string name;

    // Removes all vertex data and sub-meshes (the sub-mesh count becomes 1, empty).
    void Clear();

    void SetVertices(std::span<const Vector3> v);
    void SetNormals(std::span<const Vector3> n);
    void SetColors(std::span<const Color> c);
    void SetColors(std::span<const Color32> c);
    // Channel 0 takes (u, v, layer); channel 1 takes light in x and y (z is ignored).
    void SetUVs(int channel, std::span<const Vector3> uv);
    void SetUVs(int channel, std::span<const Vector2> uv);
    // Indices must refer to existing vertices; a sub-mesh with a bad index is rejected whole
    // with an error line, so a broken mesh draws nothing instead of reading past the buffers.
    bool SetTriangles(std::span<const std::uint32_t> indices, int subMesh);
    void SetTriangles(std::span<const int> indices, int subMesh);

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Color32>& colors() const { return colors_; }
    const std::vector<Vector3>& uv0() const { return uv0_; }
    const std::vector<Vector2>& uv1() const { return uv1_; }
    const std::vector<std::uint32_t>& GetTriangles(int subMesh) const;
    // Counts survive ReleaseData: they are what was handed to the renderer.
    int vertexCount() const { return released_ ? releasedVertexCount_ : static_cast<int>(vertices_.size()); }
    int IndexCount(int subMesh) const;

    // Meshes rebuilt whole each time (chunks) may let their lists go once the renderer holds a
    // copy: counts, sub-mesh count and bounds stay, the lists are empty until the next Set.
    void ReleaseDataOnUpload() { releaseOnUpload_ = true; }
    bool releasesDataOnUpload() const { return releaseOnUpload_; }
    bool dataReleased() const { return released_; }
    void ReleaseData();
    // The same for a collision mesh, once a collider has built its shape from it (the shape
    // holds its own copy).
    void ReleaseDataOnColliderBuild() { releaseOnColliderBuild_ = true; }
    bool releasesDataOnColliderBuild() const { return releaseOnColliderBuild_; }

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int count);

    // Smooth normals from the triangles of all sub-meshes.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& b) { bounds_ = b; }

    // Meshes rebuilt often (chunks) ask the backend for streaming buffers.
    void MarkDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }
    // Many meshes drawn with the same few materials, each by one renderer that seldom moves
    // (chunks): the backend keeps them in shared buffers, in world space, and draws all those of
    // a material in one call.
    void MarkBatched() { batched_ = true; }
    bool isBatched() const { return batched_; }

    // Bumped by every change; the backend re-uploads when it differs from what it holds.
    std::uint64_t version() const { return version_; }
    // Counts changes to every mesh: equal readings mean no mesh changed in between (lets the
    // physics layer skip looking at each collider's mesh).
    static std::uint64_t changeCount() { return changes_.load(std::memory_order_relaxed); }
    // Backend-owned upload of this mesh (null until first drawn).
    std::unique_ptr<GpuResource>& gpu() const { return gpu_; }

private:
    void Touch() {
        ++version_;
        changes_.fetch_add(1, std::memory_order_relaxed);
        released_ = false;
    }

    // Atomic as tests build meshes on worker threads too.
    static inline std::atomic<std::uint64_t> changes_{0};

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Color32> colors_;
    std::vector<Vector3> uv0_;
    std::vector<Vector2> uv1_;
    std::vector<std::vector<std::uint32_t>> subMeshes_;
    Bounds bounds_;
    bool dynamic_ = false;
    bool batched_ = false;
    bool releaseOnUpload_ = false;
    bool releaseOnColliderBuild_ = false;
    bool released_ = false;
    int releasedVertexCount_ = 0;
    std::vector<int> releasedIndexCounts_;
    std::uint64_t version_ = 1;
    mutable std::unique_ptr<GpuResource> gpu_;
};

// A resource the backend made for a CPU object; its destructor frees the GPU side (only while
// the context that made it still lives).
class GpuResource {
public:
    virtual ~GpuResource() = default;
    std::uint64_t uploadedVersion = 0;
};

}  // namespace engine
