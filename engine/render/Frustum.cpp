#include "engine/render/Frustum.h"

namespace engine {

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
    // Gribb-Hartmann: each plane is the last row plus or minus one of the others.
    auto row = [&m](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    const Vector4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    Frustum f;
    for (int i = 0; i < 6; ++i) {
        Vector3 n(raw[i]);
        float len = glm::length(n);
        if (len <= 0.0f) len = 1.0f;
        f.planes_[static_cast<size_t>(i)] = Plane{n / len, raw[i].w / len};
    }
    return f;
}

bool Frustum::Intersects(const BoundingSphere& s) const {
    for (const auto& p : planes_)
        if (p.GetDistanceToPoint(s.position) < -s.radius) return false;
    return true;
}

bool Frustum::Intersects(const Bounds& b) const {
    for (const auto& p : planes_) {
        // The box corner furthest along the plane normal.
        float reach = glm::dot(glm::abs(p.normal), b.extents);
        if (p.GetDistanceToPoint(b.center) < -reach) return false;
    }
    return true;
}

bool Frustum::Contains(const Vector3& pt) const {
    for (const auto& p : planes_)
        if (p.GetDistanceToPoint(pt) < 0.0f) return false;
    return true;
}

}  // namespace engine
