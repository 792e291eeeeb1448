#pragma once
// One pooled arrow: a physics projectile that falls under gravity, sticks to the first thing it
// hits and is switched off after maxActiveTime. Its collider stays off for the manager's
// FriendlyFire seconds after firing, so it cannot hit whoever fired it. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Kestrovan {

class Arrow : public engine::Cloneable<Arrow> {
public:
    float maxActiveTime = 5.0f;
    engine::Rigidbody* rigidBody = nullptr;
    engine::Collider* collider = nullptr;

    Arrow() = default;
    Arrow(const Arrow& other);

    // Launches the arrow from the origin along its forward with that force.
    void SetArrow(const engine::Transform& origin, float force);
    // Resets the arrow for a new flight, whatever its state, and starts its two timers.
    void Activate();
    bool stuck() const { return stuckFlag; }

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine SwitchOnCollider();
    engine::Routine Expire();

    bool stuckFlag = false;
};

}  // namespace Kestrovan
