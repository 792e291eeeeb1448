#pragma once
// What a ray cast found: the closest surface along the ray.
#include "engine/core/Math.h"

namespace engine {

class Collider;

struct RaycastHit {
    Vector3 point{0.0f};
    // Faces the ray's origin.
    Vector3 normal{0.0f};
    // From the ray's origin to the point.
    float distance = 0.0f;
    Collider* collider = nullptr;
};

}  // namespace engine
