#include "engine/physics/MeshCollider.h"

#include <vector>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/CoplanarMerge.h"

namespace engine {

struct TriangleArrays {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
};

namespace {

// Triangles in one array, with the copies the Bullet mesh points into; shared with the collider
// that keeps them for a mesh whose own lists are gone.
class TriangleMeshShape final : public ColliderShape {
public:
    explicit TriangleMeshShape(std::shared_ptr<const TriangleArrays> source) : arrays(std::move(source)) {
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(arrays->indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(arrays->indices.data());
        part.m_triangleIndexStride = 3 * sizeof(int);
        part.m_numVertices = static_cast<int>(arrays->vertices.size() / 3);
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(arrays->vertices.data());
        part.m_vertexStride = 3 * sizeof(btScalar);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = sizeof(btScalar) == sizeof(float) ? PHY_FLOAT : PHY_DOUBLE;
        array.addIndexedMesh(part, PHY_INTEGER);
        shape = std::make_unique<btBvhTriangleMeshShape>(&array, true, true);
    }
    ~TriangleMeshShape() override { shape.reset(); }  // before the arrays it reads

    std::optional<Vector3> FaceNormal(int part, int triangle) const override {
        const std::vector<int>& indices = arrays->indices;
        const std::vector<btScalar>& vertices = arrays->vertices;
        if (part != 0 || triangle < 0 || static_cast<std::size_t>(triangle) * 3 + 2 >= indices.size())
            return std::nullopt;
        const auto corner = [&](int k) {
            const auto i = static_cast<std::size_t>(indices[static_cast<std::size_t>(triangle) * 3 + k]) * 3;
            return Vector3(vertices[i], vertices[i + 1], vertices[i + 2]);
        };
        const Vector3 a = corner(0);
        // Clockwise front faces: (b - a) x (c - a) points out of the front.
        return Vec3::Normalized(glm::cross(corner(1) - a, corner(2) - a));
    }

private:
    std::shared_ptr<const TriangleArrays> arrays;
    btTriangleIndexVertexArray array;
};

}  // namespace

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> value) {
    if (value != mesh) keptArrays.reset();
    mesh = std::move(value);
    MarkShapeDirty();
}

void MeshCollider::OnDisable() {
    Collider::OnDisable();
    // A mesh with its lists again (or cleared) builds from those: the kept copy is not needed.
    if (!mesh || !mesh->dataReleased()) keptArrays.reset();
}

bool MeshCollider::ShapeSourceChanged() const {
    const Mesh* current = mesh.get();
    return current != builtMesh || (current && current->version() != builtVersion);
}

void MeshCollider::ShapeBuilt() {
    builtMesh = mesh.get();
    builtVersion = mesh ? mesh->version() : 0;
    if (mesh && mesh->releasesDataOnColliderBuild()) mesh->ReleaseData();
}

std::unique_ptr<ColliderShape> MeshCollider::BuildShape(const Vector3& scale) const {
    if (!mesh) return nullptr;
    if (mesh->dataReleased()) {
        // Its lists went once the last shape was built from them: that shape's copy serves.
        if (keptArrays && keptScale == scale) return std::make_unique<TriangleMeshShape>(keptArrays);
        return nullptr;
    }
    keptArrays.reset();
    const std::vector<Vector3>& source = mesh->vertices();
    std::vector<Vector3> corners;
    for (int sub = 0; sub < mesh->subMeshCount(); ++sub) {
        const std::vector<std::uint32_t>& tris = mesh->GetTriangles(sub);
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            // Vertices set after the triangles may leave indices behind; degenerate triangles have
            // no face to collide with.
            const std::uint32_t a = tris[i], b = tris[i + 1], c = tris[i + 2];
            if (a >= source.size() || b >= source.size() || c >= source.size()) continue;
            const Vector3 pa = source[a] * scale, pb = source[b] * scale, pc = source[c] * scale;
            const Vector3 n = glm::cross(pb - pa, pc - pa);
            if (!(glm::dot(n, n) > 1e-12f)) continue;
            corners.insert(corners.end(), {pa, pb, pc});
        }
    }
    if (corners.empty()) return nullptr;
    const TriangleSoup soup = MergeCoplanarRectangles(corners);
    auto arrays = std::make_shared<TriangleArrays>();
    arrays->vertices.reserve(soup.vertices.size() * 3);
    for (const Vector3& v : soup.vertices) arrays->vertices.insert(arrays->vertices.end(), {v.x, v.y, v.z});
    arrays->indices.assign(soup.indices.begin(), soup.indices.end());
    if (mesh->releasesDataOnColliderBuild()) {
        keptArrays = arrays;
        keptScale = scale;
    }
    return std::make_unique<TriangleMeshShape>(std::move(arrays));
}

}  // namespace engine
