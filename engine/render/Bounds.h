#pragma once
// Axis-aligned box and bounding sphere, the shapes the visibility tests use.
#include "engine/core/Math.h"

#include <span>

namespace engine {

struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};  // half the size

    Bounds() = default;
    Bounds(const Vector3& centre, const Vector3& size) : center(centre), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& lo, const Vector3& hi) {
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    void Encapsulate(const Vector3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }
    bool Contains(const Vector3& p) const {
        return glm::all(glm::lessThanEqual(glm::abs(p - center), extents));
    }
    // The box around this box moved by the matrix (for world bounds of a renderer).
    Bounds Transformed(const Matrix4x4& m) const;

    static Bounds FromPoints(std::span<const Vector3> points);
};

struct BoundingSphere {
    Vector3 position{0.0f};
    float radius = 0.0f;

    BoundingSphere() = default;
    BoundingSphere(const Vector3& p, float r) : position(p), radius(r) {}
};

}  // namespace engine
