#pragma once
// Moves the player's body with the character controller: turns the requested direction and the
// jump button into a velocity, adds gravity, jumping, swimming, climbing and a fading knock-back,
// moves the controller, keeps the velocity that really resulted, and tracks the ground, steep
// slopes and a carrier under the player. Main thread only (fixed steps and frames).
#include <cstdint>
#include <limits>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class CharacterController;
class GameObject;
class Transform;
}  // namespace engine

namespace Kestrovan {
class Player;
}

namespace Moving {

using engine::Vector3;

enum class PlatformMovementTransfer : std::int32_t {
    None = 0,
    InitTransfer = 1,
    PermaTransfer = 2,
    PermaLocked = 3
};

struct CharacterMotorMovement {
    float maxForwardSpeed = 3.0f;
    float maxSprintingSpeed = 6.0f;
    float maxSidewaysSpeed = 2.0f;
    float maxBackwardsSpeed = 2.0f;
    float speedMultiplier = 1.0f;
    bool isSprinting = false;
    // Speed factor by the slope angle (degrees) of the movement.
    engine::AnimationCurve slopeSpeedMultiplier{{-90.0f, 1.0f}, {0.0f, 1.0f}, {90.0f, 0.0f}};
    float maxGroundAcceleration = 30.0f;
    float maxAirAcceleration = 20.0f;
    float gravity = 9.81f;
    float maxFallSpeed = 20.0f;
    Vector3 velocity{0.0f};
    Vector3 frameVelocity{0.0f};
    Vector3 hitPoint{0.0f};
    Vector3 lastHitPoint{std::numeric_limits<float>::infinity(), 0.0f, 0.0f};
};

struct CharacterMotorJumping {
    bool enabled = true;
    float baseHeight = 1.0f;
    float jumpingMultiplier = 1.0f;
    // Extra rise while the button stays held (the hold cancels gravity for extraHeight / the
    // jump's start speed seconds, so it adds about extraHeight).
    float extraHeight = 4.1f;
    float perpAmount = 0.0f;
    float steepPerpAmount = 0.5f;
    bool jumping = false;
    bool holdingJumpButton = false;
    float lastStartTime = 0.0f;
    float lastButtonDownTime = -100.0f;
    Vector3 jumpDir{0.0f, 1.0f, 0.0f};
};

struct CharacterMotorMovingPlatform {
    bool enabled = true;
    PlatformMovementTransfer movementTransfer = PlatformMovementTransfer::PermaTransfer;
    engine::Transform* hitPlatform = nullptr;
    engine::Transform* activePlatform = nullptr;
    // The active platform's object: a platform destroyed under the player (a broken cart) is
    // dropped, not read.
    engine::WeakRef<engine::GameObject> activePlatformObject;
    Vector3 activeLocalPoint{0.0f};
    Vector3 activeGlobalPoint{0.0f};
    engine::Quaternion activeLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quaternion activeGlobalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Matrix4x4 lastMatrix{1.0f};
    Vector3 platformVelocity{0.0f};
    bool newPlatform = false;
};

struct CharacterMotorSliding {
    float slidingSpeed = 15.0f;
    float sidewaysControl = 1.0f;
    float speedControl = 0.4f;
};

struct CharacterMotorSwimming {
    // Out of water until the water says otherwise.
    bool enabled = false;
    float swimmingSpeed = 0.75f;
    float swimmingGravity = 2.0f;
    // A jump held while leaving the water against a wall (a shore) rises this much more than a
    // jump from the ground: the body leaves the water a block below the shore's top.
    float climbOutHeight = 1.0f;
};

struct CharacterMotorClimbing {
    bool enabled = false;
    bool initialisedClimb = false;
    float speed = 0.75f;
};

class CharacterMotor : public engine::Cloneable<CharacterMotor> {
public:
    bool controlEnabled = true;
    bool runInPhysicsStep = true;
    Vector3 knockBackForce{0.0f};
    float knockBackDuration = 0.0f;
    float knockBackTimeLeft = 0.0f;
    Vector3 inputMoveDirection{0.0f};
    bool inputJump = false;
    CharacterMotorMovement movement;
    CharacterMotorJumping jumping;
    CharacterMotorMovingPlatform movingPlatform;
    CharacterMotorSliding sliding;
    CharacterMotorSwimming swimming;
    CharacterMotorClimbing climbing;
    bool grounded = true;
    Vector3 groundNormal{0.0f};
    Vector3 previousGroundNormal{0.0f};
    engine::CharacterController* controller = nullptr;
    // Controller moves made so far; a landing's hits all carry the same count.
    std::uint64_t moveCount = 0;

    CharacterMotor() = default;
    CharacterMotor(const CharacterMotor&) = default;

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;
    void OnCloned(const engine::CloneMap& map) override;

    void AddKnockBackForce(const Vector3& force, float duration);
    void SetIsSwimming(bool on);
    void SetIsClimbing(bool on);
    bool GroundedAndClimbingCheck() const;
    Vector3 velocity() const { return movement.velocity; }
    void SetVelocity(const Vector3& value) { movement.velocity = value; }

    // One step of dt seconds at game time `now` (what the fixed step or the frame runs).
    void UpdateMotor(float dt, float now);
    // The speed limit for a local direction: an ellipse of sideways and forward (or sprint, or
    // backwards) speed.
    float GetSpeedLimitForDirection(const Vector3& local) const;
    static Vector3 ProjectOntoGround(const Vector3& w, const Vector3& normal);
    bool IsOnSteepSlope() const;
    float JumpSpeedForHeight(float height) const;

private:
    Vector3 ApplyMoveInput(Vector3 v, float dt);
    Vector3 ComputeWalkVelocity() const;
    Vector3 ApplyVerticalForces(Vector3 v, float dt, float now);
    Vector3 ApplyKnockBack(Vector3 v, float dt);
    // Starts a jump of `height` from v; the press is used up.
    Vector3 StartJump(Vector3 v, float now, float height);
    bool IsCarriedByPlatform() const;
    void UpdatePlatformVelocity(float dt);
    void CheckLandingPlatformVelocity();
    Kestrovan::Player* PlayerOnObject() const;

    engine::Transform* motorTransform = nullptr;
    // The last move was stopped at the sides while the input asked to move on: a wall or a step.
    bool pushingIntoWall = false;
    // The water was left since the last step.
    bool leftWater = false;
    // Physics steps left before a landing on a new carrier is checked; -1 when none is pending.
    int landingCheckSteps = -1;
    engine::Transform* landingPlatform = nullptr;
};

}  // namespace Moving
