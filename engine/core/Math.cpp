/*
 * Computes angles, steps and rotations on top of glm, taking and returning degrees where glm works
 * in radians. Directions of nearly zero length are caught before a division, so they yield zero,
 * the input or identity instead of NaN. The rotation builders rely on Vec3::Normalized for that
 * test, and RotateTowards relies on Angle giving exactly 0 for equal rotations. Nothing here keeps
 * state between calls.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

namespace Vec3 {

float Angle(const Vector3& from, const Vector3& to) {
    // One root over the product of the squared lengths replaces two, and the inputs need not be
    // unit vectors.
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos would give NaN.
    const float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float unsignedAngle = Angle(from, to);
    const Vector3 c = glm::cross(from, to);
    // Only the sign of the dot product counts, so the axis needs no unit length. From right to up
    // gives 90 around forward and -90 around back.
    return glm::dot(axis, c) < 0.0f ? -unsignedAngle : unsignedAngle;
}

float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}

Vector3 Normalized(const Vector3& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vector3(0.0f);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    const float sqrLength = glm::dot(planeNormal, planeNormal);
    if (sqrLength < 1e-15f) return v;
    // Dividing by the squared length lets the normal have any length: v (3, 4, 0) with normal (0,
    // 2, 0) loses 8 / 4 = 2 normals and gives (3, 0, 0).
    return v - planeNormal * (glm::dot(v, planeNormal) / sqrLength);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 delta = target - current;
    const float distance = glm::length(delta);
    // The zero test also guards the division below. A negative step skips the arrival test and
    // moves away from the target.
    if (distance == 0.0f || (maxDistanceDelta >= 0.0f && distance <= maxDistanceDelta)) return target;
    return current + delta / distance * maxDistanceDelta;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}

}  // namespace Vec3

namespace Quat {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 unit = Vec3::Normalized(axis);
    if (unit == Vector3(0.0f)) return identity;
    return glm::angleAxis(degrees * Mathf::Deg2Rad, unit);
}

Quaternion Euler(float x, float y, float z) {
    // z first, then x, then y (roll, pitch, yaw).
    return AngleAxis(y, Vec3::up) * AngleAxis(x, Vec3::right) * AngleAxis(z, Vec3::forward);
}

Quaternion Euler(const Vector3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

namespace {
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must become 0 to stay in [0,
    // 360).
    if (d >= 360.0f) d -= 360.0f;
    return d;
}
}  // namespace

Vector3 EulerAngles(const Quaternion& q) {
    // For R = Ry * Rx * Rz: R[row 1][col 2] = -sin(x). glm matrices are indexed [col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    // Near a pitch of 90 degrees both atan2 calls would get arguments close to zero, and yaw and
    // roll could not be told apart.
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = Vec3::Normalized(forward);
    if (f == Vector3(0.0f)) return identity;
    Vector3 r = glm::cross(up, f);
    // A zero up also lands here, since its cross product is zero too.
    if (glm::dot(r, r) < 1e-12f) {
        // Up is parallel to forward: any perpendicular right will do.
        r = glm::cross(std::abs(f.y) < 0.9f ? Vec3::up : Vec3::forward, f);
    }
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = Vec3::Normalized(from);
    const Vector3 b = Vec3::Normalized(to);
    if (a == Vector3(0.0f) || b == Vector3(0.0f)) return identity;
    const float d = glm::dot(a, b);
    // For opposite directions both 1 + d and the cross product vanish, so a half turn around some
    // perpendicular axis is built instead.
    if (d < -0.999999f) {
        Vector3 axis = glm::cross(Vec3::right, a);
        if (glm::dot(axis, axis) < 1e-12f) axis = glm::cross(Vec3::up, a);
        return glm::angleAxis(Mathf::PI, glm::normalize(axis));
    }
    const Vector3 c = glm::cross(a, b);
    // (1 + cos, sin * axis) is the half-angle quaternion up to scale. At 90 degrees w and the axis
    // part are both 1, and normalizing gives 0.707, the cosine of 45.
    return glm::normalize(Quaternion(1.0f + d, c.x, c.y, c.z));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped and the result
    // stays within 0..180.
    const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, Mathf::Clamp01(t)));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. Only the upper end is limited, so a
    // negative limit turns away from the target.
    return glm::normalize(glm::slerp(from, to, std::min(1.0f, maxDegreesDelta / angle)));
}

}  // namespace Quat
}  // namespace engine
