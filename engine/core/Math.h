#pragma once
// Vector and rotation types of the engine, on glm. Conventions: +x right, +y up, +z forward;
// angles in degrees at this interface; Euler angles apply z, then x, then y.
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Vector3Int = glm::ivec3;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

namespace Vec3 {
inline const Vector3 zero{0.0f, 0.0f, 0.0f};
inline const Vector3 one{1.0f, 1.0f, 1.0f};
inline const Vector3 up{0.0f, 1.0f, 0.0f};
inline const Vector3 down{0.0f, -1.0f, 0.0f};
inline const Vector3 right{1.0f, 0.0f, 0.0f};
inline const Vector3 left{-1.0f, 0.0f, 0.0f};
inline const Vector3 forward{0.0f, 0.0f, 1.0f};
inline const Vector3 back{0.0f, 0.0f, -1.0f};

// Angle between two directions in degrees (0 when either is zero).
float Angle(const Vector3& from, const Vector3& to);
// Angle around the axis, in degrees, sign by the axis (-180..180).
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
float Distance(const Vector3& a, const Vector3& b);
// Unit vector, or zero for a (near) zero vector instead of NaN.
Vector3 Normalized(const Vector3& v);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);  // t clamped to 0..1
}  // namespace Vec3

namespace Quat {
inline const Quaternion identity{1.0f, 0.0f, 0.0f, 0.0f};

Quaternion Euler(const Vector3& degrees);
Quaternion Euler(float x, float y, float z);
// Euler angles in degrees, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose forward is `forward` and whose up is as near `up` as it can be; identity for a
// zero forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped to 0..1
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
}  // namespace Quat

}  // namespace engine
