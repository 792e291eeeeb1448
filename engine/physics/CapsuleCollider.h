#pragma once
// A capsule around `center` (object space): `height` end to end along `direction` (0 x, 1 y,
// 2 z), `radius` across. A height below twice the radius gives a sphere.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Cloneable<CapsuleCollider, Collider> {
public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider&) = default;

    float radius() const { return radiusValue; }
    void SetRadius(float value);
    float height() const { return heightValue; }
    void SetHeight(float value);
    int direction() const { return directionValue; }
    // Out-of-range axes fall back to y.
    void SetDirection(int axis);
    Vector3 center() const { return centerValue; }
    void SetCenter(const Vector3& value);

    // A Bullet capsule of that size along the axis (shared with the character controller).
    static std::unique_ptr<ColliderShape> MakeShape(float radius, float height, int axis);

protected:
    std::unique_ptr<ColliderShape> BuildShape(const Vector3& scale) const override;
    Vector3 ShapeCenter() const override { return centerValue; }

private:
    float radiusValue = 0.5f;
    float heightValue = 2.0f;
    int directionValue = 1;
    Vector3 centerValue{0.0f};
};

}  // namespace engine
