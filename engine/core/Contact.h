#pragma once
// What the physics layer reports to the contact and trigger hooks of components. Colliders are
// defined by the physics layer; the hooks only pass them along.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;

struct ContactPoint {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A contact between two bodies, seen from the component that receives it: `collider` and
// `gameObject` are the other side.
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Vector3 relativeVelocity{0.0f};
    Vector3 impulse{0.0f};
    std::vector<ContactPoint> contacts;
};

// One hit of a character controller's move.
struct ControllerColliderHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    Vector3 moveDirection{0.0f};
    float moveLength = 0.0f;
};

}  // namespace engine
