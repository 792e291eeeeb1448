/*
 * Builds Bullet capsules from a radius, an end-to-end height and an axis, and marks the shape
 * dirty when a setter runs. BuildShape applies the object's scale and hands the result to
 * MakeShape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/physics/ColliderShape.h"

namespace engine {

void CapsuleCollider::SetRadius(float value) {
    radiusValue = value;
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float value) {
    heightValue = value;
    MarkShapeDirty();
}

void CapsuleCollider::SetDirection(int axis) {
    directionValue = axis >= 0 && axis <= 2 ? axis : 1;
    MarkShapeDirty();
}

void CapsuleCollider::SetCenter(const Vector3& value) {
    centerValue = value;
    MarkShapeDirty();
}

std::unique_ptr<ColliderShape> CapsuleCollider::MakeShape(float radius, float height, int axis) {
    const float r = std::max(0.0f, radius);
    // Bullet's capsule height leaves out the round ends: radius 0.5 and height 2 give a cylinder
    // of 1.
    const float cylinder = std::max(0.0f, height - 2.0f * r);
    std::unique_ptr<btCollisionShape> shape;
    if (axis == 0)
        shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
    else if (axis == 2)
        shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
    else
        shape = std::make_unique<btCapsuleShape>(r, cylinder);
    return std::make_unique<ColliderShape>(std::move(shape));
}

std::unique_ptr<ColliderShape> CapsuleCollider::BuildShape(const Vector3& scale) const {
    const Vector3 s = glm::abs(scale);
    const int axis = directionValue;
    const float along = s[axis];
    // The cross-section stays round, so the larger side scale wins: scale (2, 1, 3) along y
    // triples the radius.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    return MakeShape(std::abs(radiusValue) * across, std::abs(heightValue) * along, axis);
}

}  // namespace engine
