#pragma once
// A collider's built Bullet shape with whatever the shape reads from (a mesh shape's copied
// vertices and indices: Bullet does not own them). Physics sources only.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

class ColliderShape {
public:
    explicit ColliderShape(std::unique_ptr<btCollisionShape> s) : shape(std::move(s)) {}
    virtual ~ColliderShape() = default;
    ColliderShape(const ColliderShape&) = delete;
    ColliderShape& operator=(const ColliderShape&) = delete;

    // The face normal of a triangle in the shape's space, for shapes made of triangles.
    virtual std::optional<Vector3> FaceNormal(int /*part*/, int /*triangle*/) const { return std::nullopt; }

    std::unique_ptr<btCollisionShape> shape;

protected:
    ColliderShape() = default;
};

}  // namespace engine
