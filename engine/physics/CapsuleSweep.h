#pragma once
// Sweeps and overlap tests of a convex shape for the character controller. Only colliders that
// block (no triggers) count, and never the mover nor another collider of its object. Physics
// sources only.
#include <btBulletCollisionCommon.h>

#include <optional>

#include "engine/core/Math.h"

namespace engine {

class Collider;

struct SweepHit {
    // Along the motion, from the start to the first touch.
    float distance = 0.0f;
    Vector3 point{0.0f};
    // The surface's own normal: a triangle's face normal (of the face that meets the motion most
    // head-on where several touch at once, as at block edges), else the contact normal.
    Vector3 normal{0.0f};
    // Out of the obstacle at the touching point.
    Vector3 contactNormal{0.0f};
    Collider* collider = nullptr;
};

// The first blocking hit of `shape`, upright at `from`, moved by `motion`.
std::optional<SweepHit> SweepShape(btCollisionWorld& world, const btConvexShape& shape, const Vector3& from,
                                   const Vector3& motion, const btCollisionObject* self);

// The normal of the first blocking surface on the segment, if any.
std::optional<Vector3> FirstBlockingNormal(btCollisionWorld& world, const Vector3& from, const Vector3& to,
                                           const btCollisionObject* self);

// How far the probe (posed where it is to be tested) reaches into blocking colliders: the push
// out of the deepest overlap, or zero.
Vector3 DeepestPenetration(btCollisionWorld& world, btCollisionObject& probe, const btCollisionObject* self);

}  // namespace engine
