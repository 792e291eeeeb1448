#include "engine/physics/MeshCollider.h"

#include <vector>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/CoplanarMerge.h"

namespace engine {

namespace {

// Triangles in one array, with the copies the Bullet mesh points into.
class TriangleMeshShape final : public ColliderShape {
public:
    TriangleMeshShape(std::vector<btScalar> vertexCopy, std::vector<int> indexCopy)
        : vertices(std::move(vertexCopy)), indices(std::move(indexCopy)) {
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        part.m_triangleIndexStride = 3 * sizeof(int);
        part.m_numVertices = static_cast<int>(vertices.size() / 3);
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
        part.m_vertexStride = 3 * sizeof(btScalar);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = sizeof(btScalar) == sizeof(float) ? PHY_FLOAT : PHY_DOUBLE;
        array.addIndexedMesh(part, PHY_INTEGER);
        shape = std::make_unique<btBvhTriangleMeshShape>(&array, true, true);
    }
    ~TriangleMeshShape() override { shape.reset(); }  // before the arrays it reads

    std::optional<Vector3> FaceNormal(int part, int triangle) const override {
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
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;
};

}  // namespace

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> value) {
    mesh = std::move(value);
    MarkShapeDirty();
}

bool MeshCollider::ShapeSourceChanged() const {
    const Mesh* current = mesh.get();
    return current != builtMesh || (current && current->version() != builtVersion);
}

void MeshCollider::ShapeBuilt() {
    builtMesh = mesh.get();
    builtVersion = mesh ? mesh->version() : 0;
}

std::unique_ptr<ColliderShape> MeshCollider::BuildShape(const Vector3& scale) const {
    if (!mesh) return nullptr;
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
    std::vector<btScalar> vertices;
    vertices.reserve(soup.vertices.size() * 3);
    for (const Vector3& v : soup.vertices) vertices.insert(vertices.end(), {v.x, v.y, v.z});
    std::vector<int> indices(soup.indices.begin(), soup.indices.end());
    return std::make_unique<TriangleMeshShape>(std::move(vertices), std::move(indices));
}

}  // namespace engine
