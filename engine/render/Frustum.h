#pragma once
// The six planes of a view volume, for visibility tests. Planes face inwards.
#include "engine/render/Bounds.h"

#include <array>

namespace engine {

struct Plane {
    Vector3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
    float GetDistanceToPoint(const Vector3& p) const { return glm::dot(normal, p) + distance; }
};

class Frustum {
public:
    Frustum() = default;
    // From a world-to-clip matrix (projection * view), OpenGL clip space.
    static Frustum FromMatrix(const Matrix4x4& worldToClip);

    // Touching counts as inside.
    bool Intersects(const BoundingSphere& s) const;
    bool Intersects(const Bounds& b) const;
    bool Contains(const Vector3& p) const;

    // Left, right, bottom, top, near, far.
    const std::array<Plane, 6>& planes() const { return planes_; }

private:
    std::array<Plane, 6> planes_{};
};

}  // namespace engine
