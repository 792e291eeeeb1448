#pragma once
// Collides with the triangles of a mesh (all its sub-meshes), as a fixed obstacle or trigger.
// The shape is built from copies of the vertices and indices, and rebuilt when the mesh's
// version changes; a mesh without triangles gives no shape.
#include <cstdint>
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshCollider : public Cloneable<MeshCollider, Collider> {
public:
    MeshCollider() = default;
    // Clones share the mesh.
    MeshCollider(const MeshCollider& other) : Cloneable<MeshCollider, Collider>(other), mesh(other.mesh) {}

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> value);

protected:
    std::unique_ptr<ColliderShape> BuildShape(const Vector3& scale) const override;
    bool ShapeSourceChanged() const override;
    void ShapeBuilt() override;

private:
    std::shared_ptr<Mesh> mesh;
    const Mesh* builtMesh = nullptr;
    std::uint64_t builtVersion = 0;
};

}  // namespace engine
