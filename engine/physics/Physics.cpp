/*
 * Forwards static calls to the current PhysicsWorld, looked up on each call, and supplies an
 * answer when there is none.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           std::uint32_t layerMask) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) return std::nullopt;
    return world->Raycast(origin, direction, maxDistance, layerMask);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      std::uint32_t layerMask, RaycastHit& hit) {
    const std::optional<RaycastHit> found = Raycast(origin, direction, maxDistance, layerMask);
    // On a miss the caller's hit keeps its old contents.
    if (found) hit = *found;
    return found.has_value();
}

Vector3 Physics::gravity() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) return world->gravity();
    return PhysicsWorld::defaultGravity;
}

void Physics::SetGravity(const Vector3& value) {
    // Stored even when a world exists, so that a world built later starts with the same gravity.
    PhysicsWorld::defaultGravity = value;
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetGravity(value);
}

}  // namespace engine
