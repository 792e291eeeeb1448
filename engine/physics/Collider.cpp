/*
 * Ties a collider to its physics world: enabling adds it, disabling or destroying removes it, and
 * setting changes flag the shape for a rebuild and notify the world.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() = default;

Collider::Collider(const Collider& other) : Component(other), trigger(other.trigger) {}

Collider::~Collider() {
    if (world) world->Remove(*this, true);
}

void Collider::SetIsTrigger(bool value) {
    if (trigger == value) return;
    trigger = value;
    MarkShapeDirty();
}

void Collider::MarkShapeDirty() {
    // Set even while in no world, so the change is not lost.
    shapeDirty = true;
    if (world) world->MarkChanged();
}

void Collider::OnEnable() {
    if (PhysicsWorld* current = PhysicsWorld::Current()) current->Add(*this);
}

void Collider::OnDisable() {
    if (world) world->Remove(*this);
}

}  // namespace engine
