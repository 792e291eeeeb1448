#pragma once
// A body the PhysicsWorld moves: under gravity and forces, or (kinematic) only where game code
// puts it. Its shape is the first enabled collider on the same object; without one it still
// falls but touches nothing. The world writes the pose back to the object's transform after
// each step. Main thread only.
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btRigidBody;
class btCollisionShape;

namespace engine {

class Collider;
class PhysicsWorld;

enum class ForceMode {
    Force,           // mass * distance / time², applied over the next step
    Acceleration,    // distance / time², over the next step, whatever the mass
    Impulse,         // mass * distance / time, at once
    VelocityChange,  // distance / time, at once, whatever the mass
};

enum class CollisionDetectionMode {
    Discrete,
    // Swept against the world each step, so that fast bodies (arrows) do not pass through thin
    // obstacles.
    Continuous,
};

class Rigidbody : public Cloneable<Rigidbody> {
public:
    Rigidbody();
    // Copies the settings and velocities, not the simulation state.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float mass() const { return massValue; }
    void SetMass(float value);
    bool useGravity() const { return gravityOn; }
    void SetUseGravity(bool value);
    bool isKinematic() const { return kinematic; }
    void SetIsKinematic(bool value);
    // Off: nothing collides with the body (ray casts still find its collider).
    bool detectCollisions() const { return detect; }
    void SetDetectCollisions(bool value);
    CollisionDetectionMode collisionDetectionMode() const { return detection; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& value);
    // Degrees per second around each axis.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& degreesPerSecond);
    // Ignored on kinematic bodies.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // Carries the body to the world position over the next step. A dynamic body gets the
    // velocity that reaches it, so the solver stops it at whatever it meets; a kinematic one is
    // put there.
    void MovePosition(const Vector3& position);
    // Frozen: contacts never turn the body.
    bool freezeRotation() const { return rotationFrozen; }
    void SetFreezeRotation(bool value);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    static constexpr std::uint64_t NeverSynced = std::numeric_limits<std::uint64_t>::max();
    // Settings changed: the body is made again before the next step.
    void MarkDirty();

    PhysicsWorld* world = nullptr;
    Collider* collider = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCollisionShape> emptyShape;
    std::size_t worldIndex = 0;
    std::uint64_t syncedStamp = NeverSynced;
    Vector3 linear{0.0f};
    Vector3 angular{0.0f};  // radians per second while no body exists
    Vector3 pendingForce{0.0f};
    float massValue = 1.0f;
    bool gravityOn = true;
    bool kinematic = false;
    bool detect = true;
    CollisionDetectionMode detection = CollisionDetectionMode::Discrete;
    bool dirty = true;
    bool rotationFrozen = false;
    bool moveTargetSet = false;
    Vector3 moveTarget{0.0f};
};

}  // namespace engine
