#pragma once
// Collides with the triangles of a mesh (all its sub-meshes), as a fixed obstacle or trigger.
// The shape is built from copies of the vertices and indices, and rebuilt when the mesh's
// version changes; a mesh without triangles gives no shape. A mesh that releases its data on a
// collider build lets its lists go once the shape is built; the collider then keeps the shape's
// copy, so a shape made again (the collider switched off and on) is the same until the mesh
// changes.
#include <cstdint>
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace engine {

struct TriangleArrays;

class MeshCollider : public Cloneable<MeshCollider, Collider> {
public:
    MeshCollider() = default;
    // Clones share the mesh.
    MeshCollider(const MeshCollider& other) : Cloneable<MeshCollider, Collider>(other), mesh(other.mesh) {}

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> value);

    void OnDisable() override;

protected:
    std::unique_ptr<ColliderShape> BuildShape(const Vector3& scale) const override;
    bool ShapeSourceChanged() const override;
    void ShapeBuilt() override;

private:
    std::shared_ptr<Mesh> mesh;
    const Mesh* builtMesh = nullptr;
    std::uint64_t builtVersion = 0;
    // The arrays of the last shape built from the mesh, when it lets its lists go, at that scale.
    mutable std::shared_ptr<const TriangleArrays> keptArrays;
    mutable Vector3 keptScale{1.0f};
};

}  // namespace engine
