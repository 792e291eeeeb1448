/*
 * Builds a Bullet box from a size; each setter marks the shape dirty.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& value) {
    sizeValue = value;
    MarkShapeDirty();
}

void BoxCollider::SetCenter(const Vector3& value) {
    centerValue = value;
    MarkShapeDirty();
}

std::unique_ptr<ColliderShape> BoxCollider::BuildShape(const Vector3& scale) const {
    // Half extents, kept positive under mirroring: size (2, 4, 6) at scale (1, -1, 1) gives (1, 2,
    // 3).
    const Vector3 half = glm::abs(sizeValue * scale) * 0.5f;
    return std::make_unique<ColliderShape>(std::make_unique<btBoxShape>(bullet::ToBt(half)));
}

}  // namespace engine
