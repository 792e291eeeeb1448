#pragma once
// A box of `size` around `center`, both in the object's space.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Cloneable<BoxCollider, Collider> {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;

    Vector3 size() const { return sizeValue; }
    void SetSize(const Vector3& value);
    Vector3 center() const { return centerValue; }
    void SetCenter(const Vector3& value);

protected:
    std::unique_ptr<ColliderShape> BuildShape(const Vector3& scale) const override;
    Vector3 ShapeCenter() const override { return centerValue; }

private:
    Vector3 sizeValue{1.0f};
    Vector3 centerValue{0.0f};
};

}  // namespace engine
