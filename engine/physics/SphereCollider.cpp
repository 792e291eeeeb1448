/*
 * Sphere settings mark the shape dirty when changed, and BuildShape makes the Bullet sphere for a
 * given scale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/physics/ColliderShape.h"

namespace engine {

void SphereCollider::SetRadius(float value) {
    radiusValue = value;
    MarkShapeDirty();
}

void SphereCollider::SetCenter(const Vector3& value) {
    centerValue = value;
    MarkShapeDirty();
}

std::unique_ptr<ColliderShape> SphereCollider::BuildShape(const Vector3& scale) const {
    const Vector3 s = glm::abs(scale);
    // Absolute values keep mirrored scales from giving a negative radius: 0.5 at scale (1, -3, 2)
    // gives 1.5.
    const float r = std::abs(radiusValue) * std::max({s.x, s.y, s.z});
    return std::make_unique<ColliderShape>(std::make_unique<btSphereShape>(r));
}

}  // namespace engine
