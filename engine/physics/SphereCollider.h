#pragma once
// A sphere of `radius` around `center` (object space); the largest axis of the scale applies.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Cloneable<SphereCollider, Collider> {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;

    float radius() const { return radiusValue; }
    void SetRadius(float value);
    Vector3 center() const { return centerValue; }
    void SetCenter(const Vector3& value);

protected:
    std::unique_ptr<ColliderShape> BuildShape(const Vector3& scale) const override;
    Vector3 ShapeCenter() const override { return centerValue; }

private:
    float radiusValue = 0.5f;
    Vector3 centerValue{0.0f};
};

}  // namespace engine
