/*
 * Holds a body's settings and passes requests on to the PhysicsWorld it joins on enable and leaves
 * on disable or destruction. Settings changes go through MarkDirty, which takes the Bullet body
 * out and asks for a new scan. Velocities live in the Bullet body while it is in the world and in
 * the linear and angular fields otherwise, so the getters choose between them.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

Rigidbody::Rigidbody() = default;

// Reads velocities through the getters, so a copy of a moving body starts with its live speed;
// pending forces and move targets are not copied.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Cloneable<Rigidbody>(o),
      linear(o.velocity()),
      angular(glm::radians(o.angularVelocity())),
      massValue(o.massValue),
      gravityOn(o.gravityOn),
      kinematic(o.kinematic),
      detect(o.detect),
      detection(o.detection),
      rotationFrozen(o.rotationFrozen) {}

Rigidbody::~Rigidbody() {
    if (world) world->Remove(*this, true);
}

void Rigidbody::MarkDirty() {
    if (world && body) world->TakeOutBody(*this);  // keeps the velocities
    dirty = true;
    if (world) world->MarkChanged();
}

void Rigidbody::SetMass(float value) {
    massValue = value;
    MarkDirty();
}

void Rigidbody::SetUseGravity(bool value) {
    gravityOn = value;
    MarkDirty();
}

void Rigidbody::SetIsKinematic(bool value) {
    kinematic = value;
    MarkDirty();
}

void Rigidbody::SetDetectCollisions(bool value) {
    detect = value;
    MarkDirty();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    detection = mode;
    MarkDirty();
}

Vector3 Rigidbody::velocity() const {
    return body && body->isInWorld() ? FromBt(body->getLinearVelocity()) : linear;
}

// The field is written even when no Bullet body takes the value, so a velocity set before the body
// exists is kept.
void Rigidbody::SetVelocity(const Vector3& value) {
    linear = value;
    if (body && body->isInWorld() && !kinematic) {
        body->setLinearVelocity(ToBt(value));
        // Bullet puts resting bodies to sleep, and a sleeping one would not move on a new velocity
        // alone.
        body->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    return glm::degrees(body && body->isInWorld() ? FromBt(body->getAngularVelocity()) : angular);
}

void Rigidbody::SetAngularVelocity(const Vector3& degreesPerSecond) {
    angular = glm::radians(degreesPerSecond);
    if (body && body->isInWorld() && !kinematic) {
        body->setAngularVelocity(ToBt(angular));
        body->activate(true);
    }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (kinematic) return;
    // The floor keeps the Impulse division finite at zero mass. With mass 2, an impulse of 10 adds
    // 5 to the velocity, while an acceleration of 10 adds 20 to pendingForce.
    const float m = std::max(massValue, 1e-6f);
    switch (mode) {
        case ForceMode::Force:
            pendingForce += force;
            break;
        case ForceMode::Acceleration:
            pendingForce += force * m;
            break;
        case ForceMode::Impulse:
            SetVelocity(velocity() + force / m);
            break;
        case ForceMode::VelocityChange:
            SetVelocity(velocity() + force);
            break;
    }
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (kinematic || !world) {
        transform().SetPosition(position);
        return;
    }
    // A later call replaces a target still waiting.
    moveTarget = position;
    moveTargetSet = true;
}

void Rigidbody::SetFreezeRotation(bool value) {
    rotationFrozen = value;
    MarkDirty();
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* current = PhysicsWorld::Current()) current->Add(*this);
}

void Rigidbody::OnDisable() {
    if (world) world->Remove(*this);
}

}  // namespace engine
