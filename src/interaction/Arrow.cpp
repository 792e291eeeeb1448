#include "interaction/Arrow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "interaction/ArrowManager.h"

namespace Kestrovan {

Arrow::Arrow(const Arrow& other)
    : Cloneable(other),
      maxActiveTime(other.maxActiveTime),
      rigidBody(other.rigidBody),
      collider(other.collider) {}

void Arrow::OnCloned(const engine::CloneMap& map) {
    rigidBody = map.Map(rigidBody);
    collider = map.Map(collider);
}

void Arrow::SetArrow(const engine::Transform& origin, float force) {
    Activate();
    transform().SetPosition(origin.position());
    transform().SetRotation(origin.rotation());
    if (rigidBody == nullptr) return;
    rigidBody->SetVelocity(engine::Vec3::zero);
    rigidBody->AddForce(origin.forward() * force);
}

void Arrow::Activate() {
    // The timers of an earlier flight would switch this one off or make it solid early.
    StopAllCoroutines();
    stuckFlag = false;
    SetEnabled(true);
    if (rigidBody != nullptr) {
        rigidBody->SetDetectCollisions(true);
        rigidBody->SetUseGravity(true);
        rigidBody->SetIsKinematic(false);
    }
    gameObject().SetActive(true);
    if (collider != nullptr) {
        collider->SetIsTrigger(false);
        collider->SetEnabled(false);
    }
    StartCoroutine(SwitchOnCollider());
    StartCoroutine(Expire());
}

engine::Routine Arrow::SwitchOnCollider() {
    const float grace = ArrowManager::Instance != nullptr ? ArrowManager::Instance->FriendlyFire : 0.05f;
    co_await engine::WaitForSeconds{grace};
    if (collider != nullptr) collider->SetEnabled(true);
}

engine::Routine Arrow::Expire() {
    co_await engine::WaitForSeconds{maxActiveTime};
    SetEnabled(false);
    if (rigidBody != nullptr) {
        rigidBody->SetVelocity(engine::Vec3::zero);
        rigidBody->SetDetectCollisions(false);
        rigidBody->SetUseGravity(false);
    }
    // Last: deactivating the object ends this routine.
    gameObject().SetActive(false);
}

void Arrow::OnCollisionEnter(const engine::Collision& collision) {
    if (stuckFlag || collision.gameObject == nullptr) return;
    // Two arrows meeting in flight both hear of it: the second would be made a child of its own
    // child. It flies on, carrying the first.
    for (const engine::Transform* t = &collision.gameObject->transform(); t != nullptr; t = t->parent())
        if (t == &transform()) return;
    stuckFlag = true;
    if (collider != nullptr) collider->SetIsTrigger(true);
    if (rigidBody != nullptr) {
        rigidBody->SetIsKinematic(true);
        rigidBody->SetUseGravity(false);
        rigidBody->SetVelocity(engine::Vec3::zero);
        rigidBody->SetAngularVelocity(engine::Vec3::zero);
    }
    // Stuck: it moves with what it hit, and goes when that is destroyed.
    transform().SetParent(&collision.gameObject->transform(), true);
}

}  // namespace Kestrovan
