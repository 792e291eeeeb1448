/*
 * Keeps vertex lists and one index list per sub-mesh, and announces changes through Touch, which
 * raises the mesh's version and the global change count and ends the released state. Indices are
 * checked against the vertices present at the time, so SetVertices has to come before
 * SetTriangles, and RecalculateNormals after both. ReleaseData empties the lists without calling
 * Touch, leaving saved counts for vertexCount and IndexCount to answer from. The box arithmetic
 * behind a mesh's bounds is here too.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Debug.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {
namespace {

template <typename List>
void FreeStorage(List& list) {
    // The temporary takes over the old buffer and frees it at the end of the statement.
    List().swap(list);
}

}  // namespace

Bounds Bounds::Transformed(const Matrix4x4& m) const {
    // The w of the product is dropped without a divide, so the matrix has to be affine.
    Vector3 c = Vector3(m * Vector4(center, 1.0f));
    Vector3 e{0.0f};
    // Each column is where one box axis lands; summing absolute values gives the axis-aligned box
    // around the turned one. A quarter turn about z takes extents (2, 1, 0) to (0, 2, 0) + (1, 0,
    // 0) = (1, 2, 0).
    for (int axis = 0; axis < 3; ++axis) e += glm::abs(Vector3(m[axis])) * extents[axis];
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
}

Bounds Bounds::FromPoints(std::span<const Vector3> points) {
    if (points.empty()) return {};
    // Starting from the first point, not from zero, keeps the origin out of a box whose points all
    // lie elsewhere.
    Vector3 lo = points[0], hi = points[0];
    for (const auto& p : points) lo = glm::min(lo, p), hi = glm::max(hi, p);
    Bounds b;
    b.SetMinMax(lo, hi);
    return b;
}

// One empty sub-mesh from the start lets SetTriangles fill sub-mesh 0 without a SetSubMeshCount
// call.
Mesh::Mesh() : subMeshes_(1) {}
Mesh::Mesh(std::string n) : name(std::move(n)), subMeshes_(1) {}
Mesh::~Mesh() = default;

// A copy shares no GPU upload: it gets its own on first draw.
Mesh::Mesh(const Mesh& o)
    : name(o.name),
      vertices_(o.vertices_),
      normals_(o.normals_),
      colors_(o.colors_),
      uv0_(o.uv0_),
      uv1_(o.uv1_),
      subMeshes_(o.subMeshes_),
      bounds_(o.bounds_),
      dynamic_(o.dynamic_),
      batched_(o.batched_) {}

Mesh& Mesh::operator=(const Mesh& o) {
    if (this == &o) return *this;
    name = o.name;
    vertices_ = o.vertices_, normals_ = o.normals_, colors_ = o.colors_, uv0_ = o.uv0_, uv1_ = o.uv1_;
    subMeshes_ = o.subMeshes_;
    bounds_ = o.bounds_;
    dynamic_ = o.dynamic_;
    batched_ = o.batched_;
    // The target keeps its own upload and release-on-upload settings; the higher version marks
    // that upload as out of date.
    Touch();
    return *this;
}

void Mesh::Clear() {
    // The storage goes too: a cleared mesh may wait a long time before it is filled again.
    // Swapped out, not assigned {}: assigning an empty list keeps the capacity.
    FreeStorage(vertices_), FreeStorage(normals_), FreeStorage(colors_), FreeStorage(uv0_), FreeStorage(uv1_);
    // Not assign(1, {}): that copies an empty list into the first sub-mesh and keeps its indices.
    FreeStorage(subMeshes_);
    subMeshes_.resize(1);
    bounds_ = {};
    Touch();
}

// Replaces a box given earlier through SetBounds, so a custom box has to be set after the
// vertices.
void Mesh::SetVertices(std::span<const Vector3> v) {
    vertices_.assign(v.begin(), v.end());
    RecalculateBounds();
    Touch();
}

void Mesh::SetNormals(std::span<const Vector3> n) {
    normals_.assign(n.begin(), n.end());
    Touch();
}

void Mesh::SetColors(std::span<const Color> c) {
    colors_.clear();
    colors_.reserve(c.size());
    for (const auto& x : c) colors_.emplace_back(x);
    Touch();
}

void Mesh::SetColors(std::span<const Color32> c) {
    colors_.assign(c.begin(), c.end());
    Touch();
}

void Mesh::SetUVs(int channel, std::span<const Vector3> uv) {
    if (channel == 0)
        uv0_.assign(uv.begin(), uv.end());
    else if (channel == 1) {
        uv1_.clear();
        uv1_.reserve(uv.size());
        for (const auto& x : uv) uv1_.emplace_back(x.x, x.y);
    } else {
        Debug::LogError(fmt::format("Mesh {}: uv channel {} is not supported", name, channel));
        // Leaves before Touch: a refused channel changes neither data nor version.
        return;
    }
    Touch();
}

void Mesh::SetUVs(int channel, std::span<const Vector2> uv) {
    if (channel == 0) {
        uv0_.clear();
        uv0_.reserve(uv.size());
        // Two-component input has no texture layer, so (0.5, 0.25) is stored as (0.5, 0.25, 0).
        for (const auto& x : uv) uv0_.emplace_back(x, 0.0f);
    } else if (channel == 1)
        uv1_.assign(uv.begin(), uv.end());
    else {
        Debug::LogError(fmt::format("Mesh {}: uv channel {} is not supported", name, channel));
        return;
    }
    Touch();
}

void Mesh::SetSubMeshCount(int count) {
    // Zero or a negative count still leaves one sub-mesh. Shrinking drops the last index lists;
    // growing adds empty ones and keeps the rest.
    subMeshes_.resize(static_cast<size_t>(std::max(1, count)));
    Touch();
}

bool Mesh::SetTriangles(std::span<const std::uint32_t> indices, int subMesh) {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Debug::LogError(
            fmt::format("Mesh {}: sub-mesh {} out of range (count {})", name, subMesh, subMeshCount()));
        return false;
    }
    // With 4 vertices, indices 0 to 3 pass and 4 is refused. An empty list passes both checks and
    // simply empties the sub-mesh.
    auto bad = std::find_if(indices.begin(), indices.end(),
                            [n = vertices_.size()](std::uint32_t i) { return i >= n; });
    if (bad != indices.end() || indices.size() % 3 != 0) {
        Debug::LogError(fmt::format("Mesh {}: sub-mesh {} rejected: {}", name, subMesh,
                                    bad != indices.end()
                                        ? fmt::format("index {} past {} vertices", *bad, vertices_.size())
                                        : fmt::format("{} indices is not whole triangles", indices.size())));
        // The previous triangles go as well, so a refused update does not leave old geometry on
        // screen.
        subMeshes_[static_cast<size_t>(subMesh)].clear();
        Touch();
        return false;
    }
    subMeshes_[static_cast<size_t>(subMesh)].assign(indices.begin(), indices.end());
    Touch();
    return true;
}

void Mesh::SetTriangles(std::span<const int> indices, int subMesh) {
    std::vector<std::uint32_t> copy;
    copy.reserve(indices.size());
    // A negative index becomes 4294967295, which the range check refuses; the error line shows
    // that number. This overload drops the result, so the log is the only sign of failure.
    for (int i : indices) copy.push_back(i < 0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(i));
    SetTriangles(std::span<const std::uint32_t>(copy), subMesh);
}

int Mesh::IndexCount(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) return 0;
    // The saved counts match the sub-meshes one to one, because resizing the list calls Touch,
    // which ends the released state.
    if (released_) return releasedIndexCounts_[static_cast<size_t>(subMesh)];
    return static_cast<int>(subMeshes_[static_cast<size_t>(subMesh)].size());
}

void Mesh::ReleaseData() {
    // A second pass would overwrite the saved counts with zeros from the emptied lists.
    if (released_) return;
    releasedVertexCount_ = static_cast<int>(vertices_.size());
    releasedIndexCounts_.resize(subMeshes_.size());
    for (size_t s = 0; s < subMeshes_.size(); ++s) {
        releasedIndexCounts_[s] = static_cast<int>(subMeshes_[s].size());
        FreeStorage(subMeshes_[s]);
    }
    FreeStorage(vertices_), FreeStorage(normals_), FreeStorage(colors_), FreeStorage(uv0_), FreeStorage(uv1_);
    // Not a change of the mesh: the renderer's copy stays current.
    released_ = true;
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int subMesh) const {
    // Static, so the reference returned for a bad sub-mesh number stays valid after the call.
    static const std::vector<std::uint32_t> empty;
    if (subMesh < 0 || subMesh >= subMeshCount()) return empty;
    return subMeshes_[static_cast<size_t>(subMesh)];
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size(), Vector3(0.0f));
    for (const auto& tris : subMeshes_)
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            const Vector3 &a = vertices_[tris[i]], &b = vertices_[tris[i + 1]], &c = vertices_[tris[i + 2]];
            // Left unnormalised on purpose: the cross product is twice the triangle's area long,
            // so larger faces pull the shared normal harder. Corners are joined by index, not
            // position, so duplicated vertices keep separate normals.
            Vector3 face = glm::cross(b - a, c - a);
            for (size_t k = 0; k < 3; ++k) n[tris[i + k]] += face;
        }
    for (auto& v : n) v = Vec3::Normalized(v);
    normals_ = std::move(n);
    Touch();
}

void Mesh::RecalculateBounds() {
    // No Touch here. After ReleaseData there are no points left, and the kept box would be
    // replaced by the default one.
    bounds_ = Bounds::FromPoints(vertices_);
}

}  // namespace engine
