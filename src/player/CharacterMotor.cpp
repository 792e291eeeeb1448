/*
 * Runs one motor step per physics step or per frame, as runInPhysicsStep chooses. A step turns the
 * kept velocity into a wanted one through move input, vertical forces and knock-back, in that
 * order, carries the body along with its platform, then moves the controller.
 * OnControllerColliderHit fills in the ground normal and the platform hit for that move, and the
 * rest of the step reads them to settle landing, losing the ground and the velocity to keep. The
 * anchor on the platform is saved last, for the next step to compare with.
 */
#include "player/CharacterMotor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "player/Player.h"

namespace Moving {
namespace {

constexpr float RadiansToDegrees = 57.29578f;
constexpr float DegreesToRadians = 0.017453292f;

Vector3 Horizontal(const Vector3& v) {
    return {v.x, 0.0f, v.z};
}

float SquaredLength(const Vector3& v) {
    return glm::dot(v, v);
}

// Turns `from` towards `to` by the share t of the angle between them.
Vector3 SlerpDirection(const Vector3& from, const Vector3& to, float t) {
    // A zero `to` has no direction to turn towards, so `from` stays. With t = 0.5 and `to` 60
    // degrees away, the result leans by 30 degrees.
    if (t <= 0.0f || SquaredLength(to) == 0.0f) return from;
    const engine::Quaternion turn = engine::Quat::FromToRotation(from, engine::Vec3::Normalized(to));
    return engine::Quat::Slerp(engine::Quat::identity, turn, t) * from;
}

}  // namespace

void CharacterMotor::Awake() {
    motorTransform = &transform();
    if (controller == nullptr) controller = GetComponent<engine::CharacterController>();
}

void CharacterMotor::OnCloned(const engine::CloneMap& map) {
    // The copy constructor brings over the source's pointer; the map replaces it.
    controller = map.Map(controller);
}

Kestrovan::Player* CharacterMotor::PlayerOnObject() const {
    return GetComponent<Kestrovan::Player>();
}

void CharacterMotor::FixedUpdate() {
    const float dt = engine::Time::deltaTime;
    // Measured before the two calls below, since both may use platformVelocity.
    if (movingPlatform.enabled) UpdatePlatformVelocity(dt);
    CheckLandingPlatformVelocity();
    if (runInPhysicsStep) UpdateMotor(dt, static_cast<float>(engine::Time::fixedTime));
}

void CharacterMotor::Update() {
    if (!runInPhysicsStep) UpdateMotor(engine::Time::deltaTime, static_cast<float>(engine::Time::time));
}

// Measures how fast the anchor point on the platform moves, by putting the same local point
// through the last and the present matrix. This includes the swing of a turning platform. An
// anchor that moved 0.1 in a step of 0.02 s gives a speed of 5.
void CharacterMotor::UpdatePlatformVelocity(float dt) {
    if (movingPlatform.activePlatform != nullptr && !movingPlatform.activePlatformObject) {
        movingPlatform.activePlatform = nullptr;
    }
    engine::Transform* platform = movingPlatform.activePlatform;
    if (platform == nullptr) {
        movingPlatform.platformVelocity = Vector3(0.0f);
        return;
    }
    const engine::Matrix4x4 now = platform->localToWorldMatrix();
    // On the first step after a change of platform only the matrix is recorded; platformVelocity
    // keeps its earlier value until the step after.
    if (!movingPlatform.newPlatform && dt > 0.0f) {
        const glm::vec4 local(movingPlatform.activeLocalPoint, 1.0f);
        movingPlatform.platformVelocity =
            (Vector3(now * local) - Vector3(movingPlatform.lastMatrix * local)) / dt;
    }
    movingPlatform.lastMatrix = now;
    movingPlatform.newPlatform = false;
}

void CharacterMotor::UpdateMotor(float dt, float now) {
    // Velocities are measured as distance over dt: a step without time would divide by zero.
    if (dt <= 0.0f || motorTransform == nullptr || controller == nullptr) return;
    // Works on a copy: movement.velocity must keep the last step's result, because
    // ComputeWalkVelocity and ApplyVerticalForces still read it.
    Vector3 v = movement.velocity;
    v = ApplyMoveInput(v, dt);
    v = ApplyVerticalForces(v, dt, now);
    v = ApplyKnockBack(v, dt);

    Kestrovan::Player* player = PlayerOnObject();
    if (movingPlatform.activePlatform != nullptr && !movingPlatform.activePlatformObject) {
        movingPlatform.activePlatform = nullptr;
    }
    if (IsCarriedByPlatform()) {
        engine::Transform& platform = *movingPlatform.activePlatform;
        // The saved local anchor put through the platform's present transform, minus where it was
        // in the world at the end of the last step, is the distance to carry the body.
        const Vector3 d =
            platform.TransformPoint(movingPlatform.activeLocalPoint) - movingPlatform.activeGlobalPoint;
        if (d != Vector3(0.0f)) {
            controller->Move(d);
            if (!jumping.jumping && player != nullptr) player->RegisterMovement(d);
        }
        // The rotation the body would have if fixed to the platform, relative to the one it had:
        // the platform's turn since the last step. Only its yaw is applied, so a tilting platform
        // does not tip the body over.
        const engine::Quaternion r = (platform.rotation() * movingPlatform.activeLocalRotation) *
                                     glm::inverse(movingPlatform.activeGlobalRotation);
        const float yaw = engine::Quat::EulerAngles(r).y;
        if (yaw != 0.0f) motorTransform->Rotate(engine::Vec3::up, yaw, engine::Space::World);
    }

    // Taken after the platform has carried the body, so that the carry does not count as the
    // body's own velocity below.
    const Vector3 lastPosition = motorTransform->position();
    Vector3 m = v * dt;
    // Pressing down by at least the horizontal distance keeps contact on descents of up to 45
    // degrees. With a stepOffset of 0.3 and a horizontal move of 0.1 the body is pressed down by
    // 0.3.
    const float pushDown = std::max(controller->stepOffset, glm::length(Horizontal(m)));
    if (GroundedAndClimbingCheck()) m -= Vector3(0.0f, pushDown, 0.0f);

    // Cleared right before the move, because the hit callback picks the best ground of this move
    // only; what it leaves empty means no ground was found.
    movingPlatform.hitPlatform = nullptr;
    groundNormal = Vector3(0.0f);
    ++moveCount;
    const engine::CollisionFlags hits = controller->Move(m);
    pushingIntoWall = engine::HasFlag(hits, engine::CollisionFlags::Sides) &&
                      Horizontal(inputMoveDirection) != Vector3(0.0f);
    if (!jumping.jumping && player != nullptr) player->RegisterMovement(m);

    // Kept for the hit callback of the next move, which compares its contact with this one.
    movement.lastHitPoint = movement.hitPoint;
    previousGroundNormal = groundNormal;

    // A move that hits no platform leaves the active one in place, so its velocity is still
    // tracked while the body is in the air.
    if (movingPlatform.enabled && movingPlatform.hitPlatform != nullptr &&
        movingPlatform.activePlatform != movingPlatform.hitPlatform) {
        movingPlatform.activePlatform = movingPlatform.hitPlatform;
        movingPlatform.activePlatformObject = &movingPlatform.activePlatform->gameObject();
        movingPlatform.lastMatrix = movingPlatform.activePlatform->localToWorldMatrix();
        movingPlatform.newPlatform = true;
    }

    const Vector3 oldH = Horizontal(v);
    movement.velocity = (motorTransform->position() - lastPosition) / dt;
    // Without a wanted horizontal velocity, sideways shifts made by the controller are not kept as
    // speed.
    if (oldH == Vector3(0.0f)) {
        movement.velocity = Vector3(0.0f, movement.velocity.y, 0.0f);
    } else {
        const Vector3 newH = Horizontal(movement.velocity);
        // Keeps the part of the wanted velocity that was achieved, without letting obstacles
        // redirect it. Wanted (4, 0, 0) and reached (2, 0, 1) give 8 / 16 = 0.5, so (2, 0, 0) is
        // kept. The clamp stops a push from behind from adding speed, or one from the front from
        // reversing it.
        const float share = std::clamp(glm::dot(newH, oldH) / SquaredLength(oldH), 0.0f, 1.0f);
        movement.velocity = oldH * share + Vector3(0.0f, movement.velocity.y, 0.0f);
    }
    // The body ended lower than asked. A negative result is set back to v.y, so the push-down does
    // not build up as falling speed; otherwise a rise was cut short, as under a ceiling, and the
    // extra lift of a held jump ends.
    if (movement.velocity.y < v.y - 0.001f) {
        if (movement.velocity.y < 0.0f)
            movement.velocity.y = v.y;
        else
            jumping.holdingJumpButton = false;
    }

    const bool transfer = movingPlatform.enabled &&
                          (movingPlatform.movementTransfer == PlatformMovementTransfer::InitTransfer ||
                           movingPlatform.movementTransfer == PlatformMovementTransfer::PermaTransfer);
    const bool groundFound = groundNormal.y > 0.01f;
    // Only for ground lost by moving: StartJump has already cleared grounded, so a jump does not
    // get the platform's velocity a second time here.
    if (grounded && !groundFound) {
        grounded = false;
        if (climbing.enabled) climbing.initialisedClimb = true;
        if (transfer) {
            movement.frameVelocity = movingPlatform.platformVelocity;
            movement.velocity += movingPlatform.platformVelocity;
        }
        // The push-down found no ground: give the height back, so walking off a ledge does not
        // drop the player by it at once.
        motorTransform->SetPosition(motorTransform->position() + Vector3(0.0f, pushDown, 0.0f));
    } else if (!grounded && groundFound) {
        grounded = true;
        jumping.jumping = false;
        climbing.enabled = false;
        if (transfer) {
            // While newPlatform is set no velocity has been measured for this platform, so nothing
            // can be subtracted yet and CheckLandingPlatformVelocity decides later.
            if (movingPlatform.newPlatform) {
                landingPlatform = movingPlatform.activePlatform;
                landingCheckSteps = 2;
            } else {
                movement.velocity -= movingPlatform.platformVelocity;
            }
        }
    }

    if (IsCarriedByPlatform()) {
        engine::Transform& platform = *movingPlatform.activePlatform;
        // The anchor is the centre of the capsule's lower sphere. With a centre at 0.9, a height
        // of 1.8 and a radius of 0.4 it lies 0.9 - 0.9 + 0.4 = 0.4 above the transform's position.
        movingPlatform.activeGlobalPoint =
            motorTransform->position() +
            Vector3(0.0f, controller->center().y - controller->height() * 0.5f + controller->radius(), 0.0f);
        movingPlatform.activeLocalPoint = platform.InverseTransformPoint(movingPlatform.activeGlobalPoint);
        movingPlatform.activeGlobalRotation = motorTransform->rotation();
        movingPlatform.activeLocalRotation =
            glm::inverse(platform.rotation()) * movingPlatform.activeGlobalRotation;
    }
}

// Counts down in fixed steps, also when the motor itself runs per frame. From 2, two calls only
// count and the third makes the check, by when UpdatePlatformVelocity has had time to measure the
// new platform.
void CharacterMotor::CheckLandingPlatformVelocity() {
    if (landingCheckSteps < 0) return;
    if (landingCheckSteps-- > 0) return;
    landingCheckSteps = -1;
    // Still standing on the carrier it landed on: its velocity was meant to carry on.
    if (grounded && movingPlatform.activePlatform == landingPlatform) return;
    movement.velocity -= movingPlatform.platformVelocity;
}

void CharacterMotor::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    // Only contacts met while moving down count as ground, and of several the one with the most
    // upright normal wins: a normal with y = 0.9 replaces one with 0.7.
    if (hit.normal.y > 0.0f && hit.normal.y > groundNormal.y && hit.moveDirection.y < 0.0f) {
        // The 0.001 is a squared distance: a contact within about 0.03 of the last one keeps the
        // previous normal, which steadies the ground on edges. The infinite start value of
        // lastHitPoint makes the first contact count as new.
        if (SquaredLength(hit.point - movement.lastHitPoint) > 0.001f ||
            previousGroundNormal == Vector3(0.0f))
            groundNormal = hit.normal;
        else
            groundNormal = previousGroundNormal;
        // Any ground object is taken as a platform, standing ones included; those simply measure a
        // velocity of zero.
        movingPlatform.hitPlatform = hit.gameObject != nullptr ? &hit.gameObject->transform() : nullptr;
        movement.hitPoint = hit.point;
        // Touching ground ends the velocity carried over from the platform last left.
        movement.frameVelocity = Vector3(0.0f);
    }
}

// Moves v towards the velocity the input asks for, by no more than the acceleration allows. In the
// air it deals with the horizontal part only; ApplyVerticalForces must follow to set v.y.
Vector3 CharacterMotor::ApplyMoveInput(Vector3 v, float dt) {
    if (!controlEnabled) inputMoveDirection = Vector3(0.0f);
    Vector3 w;
    if (grounded && IsOnSteepSlope()) {
        // g points downhill, and p is the share of the input along it. With the default values,
        // full input straight uphill gives (1 - 0.4) * 15 = 9, still downhill, so steering slows
        // the slide but cannot climb the slope.
        const Vector3 g = engine::Vec3::Normalized(Horizontal(groundNormal));
        const Vector3 p = g * glm::dot(inputMoveDirection, g);
        w = (g + p * sliding.speedControl + (inputMoveDirection - p) * sliding.sidewaysControl) *
            sliding.slidingSpeed;
    } else {
        w = ComputeWalkVelocity();
    }
    // The platform's velocity at take-off is part of the target here; otherwise air control would
    // brake the body back to its own walking speed.
    if (!climbing.enabled && movingPlatform.enabled &&
        movingPlatform.movementTransfer == PlatformMovementTransfer::PermaTransfer) {
        w += movement.frameVelocity;
        w.y = 0.0f;
    }
    // On the ground the target follows the slope. In the air both vertical parts are zero, so that
    // gravity and jumps do not use up the acceleration limit.
    if (GroundedAndClimbingCheck())
        w = ProjectOntoGround(w, groundNormal);
    else if (!climbing.enabled)
        v.y = 0.0f;

    // The largest change of velocity in this step: 30 * 0.02 = 0.6 on the ground with the default
    // value and a step of 0.02 s.
    const float a = (grounded ? movement.maxGroundAcceleration : movement.maxAirAcceleration) * dt;
    Vector3 c = w - v;
    if (SquaredLength(c) > a * a) c = engine::Vec3::Normalized(c) * a;
    // In the air without control, v keeps its momentum instead of braking to zero.
    if (grounded || controlEnabled) v += c;
    // Drops the upward part of a target that follows a slope uphill, which could lift the body off
    // the ground; the downward part stays.
    if (GroundedAndClimbingCheck()) v.y = std::min(v.y, 0.0f);
    return v;
}

Vector3 CharacterMotor::ComputeWalkVelocity() const {
    // Climbing passes the input on unscaled; ApplyVerticalForces applies the climbing speed.
    if (climbing.enabled) return inputMoveDirection;
    const Vector3 local = motorTransform->InverseTransformDirection(inputMoveDirection);
    float s = GetSpeedLimitForDirection(local);
    if (swimming.enabled) s *= swimming.swimmingSpeed;
    if (grounded) {
        // A standing body has no slope of movement; the normalised zero vector stays zero.
        const float y = std::clamp(engine::Vec3::Normalized(movement.velocity).y, -1.0f, 1.0f);
        // The angle comes from the last step's velocity, not from the ground normal, so going down
        // gives negative degrees. Level movement is 0 degrees, a factor of 1 on the default curve.
        s *= movement.slopeSpeedMultiplier.Evaluate(std::asin(y) * RadiansToDegrees);
    }
    return motorTransform->TransformDirection(local * s);
}

// Squeezes the direction so that the ellipse becomes a circle, normalises it and stretches it
// back. With forward 3 and sideways 2, z is 1.5: straight ahead gives 1.5 * 2 = 3, straight
// sideways 2, and the even diagonal about 2.35.
float CharacterMotor::GetSpeedLimitForDirection(const Vector3& l) const {
    if (l == Vector3(0.0f)) return 0.0f;
    // The sideways speed divides: speed changes may not bring it to 0.
    const float sideways = std::max(movement.maxSidewaysSpeed, 1e-3f);
    const float forward = l.z > 0.0f
                              ? (movement.isSprinting ? movement.maxSprintingSpeed : movement.maxForwardSpeed)
                              : movement.maxBackwardsSpeed;
    const float z = forward / sideways;
    if (z == 0.0f) return 0.0f;
    const Vector3 t = engine::Vec3::Normalized(Vector3(l.x, 0.0f, l.z / z));
    return glm::length(Vector3(t.x, 0.0f, t.z * z)) * sideways * movement.speedMultiplier;
}

// Tilts w into the ground plane while keeping its heading and length. For w = (0, 0, 5) and a
// normal of (0, 0.8, -0.6) the result is (0, 3, 4), still of length 5.
Vector3 CharacterMotor::ProjectOntoGround(const Vector3& w, const Vector3& normal) {
    const Vector3 s = glm::cross(engine::Vec3::up, w);
    return engine::Vec3::Normalized(glm::cross(s, normal)) * glm::length(w);
}

bool CharacterMotor::IsOnSteepSlope() const {
    const float limit = controller != nullptr ? controller->slopeLimit : 90.0f;
    // The y of a unit normal is the cosine of the slope angle: at a limit of 45 degrees, 0.6 is
    // steep and 0.8 is not. A zero normal, when no ground was found, counts as steep for limits
    // below 90.
    return groundNormal.y <= std::cos(limit * DegreesToRadians);
}

// True in either of two states: on the ground and not climbing, or climbing with initialisedClimb
// set.
bool CharacterMotor::GroundedAndClimbingCheck() const {
    return (grounded && !climbing.enabled) || (climbing.enabled && climbing.initialisedClimb);
}

float CharacterMotor::JumpSpeedForHeight(float height) const {
    const float g = swimming.enabled ? swimming.swimmingGravity : movement.gravity;
    // From v * v = 2 * g * h: height 1 at gravity 9.81 needs a start speed of about 4.43. The
    // lower bound keeps a negative product out of the root.
    return std::sqrt(std::max(0.0f, 2.0f * height * g));
}

Vector3 CharacterMotor::ApplyVerticalForces(Vector3 v, float dt, float now) {
    if (!inputJump || !controlEnabled) {
        jumping.holdingJumpButton = false;
        // A negative time means that no press is pending: the next press is recorded, and the 0.2
        // second window below stays shut.
        jumping.lastButtonDownTime = -100.0f;
    }
    if (inputJump && controlEnabled && !climbing.enabled) {
        // Held, it counts as pressed again in water (holding it swims up, also after the body
        // bobbed out and fell back in) and against a wall on the ground (walking into a step
        // with the button held climbs it, as tapping does).
        if (jumping.lastButtonDownTime < 0.0f || swimming.enabled ||
            (pushingIntoWall && grounded && !jumping.jumping))
            jumping.lastButtonDownTime = now;
    }
    // Out of the water against a shore with the button held: a jump with the water's lift.
    const bool climbOut = leftWater && !swimming.enabled && inputJump && controlEnabled && jumping.enabled &&
                          pushingIntoWall && !climbing.enabled;
    // Used up whether or not a jump follows, so leaving the water offers this jump for one step
    // only.
    leftWater = false;

    const float g = swimming.enabled ? swimming.swimmingGravity : movement.gravity;
    if (GroundedAndClimbingCheck()) {
        v.y = std::min(0.0f, v.y) - movement.gravity * dt;
    } else {
        if (climbing.enabled) {
            v.y = inputMoveDirection.y * climbing.speed * dt;
        } else {
            // Starts from the kept velocity because ApplyMoveInput has cleared v.y.
            v.y = movement.velocity.y - g * dt;
        }
        const float start = JumpSpeedForHeight(jumping.baseHeight * jumping.jumpingMultiplier);
        // With the default values the hold lasts up to 4.1 / 4.43, about 0.93 seconds; the check
        // on start also guards the division.
        if (jumping.jumping && jumping.holdingJumpButton && start > 0.0f &&
            now < jumping.lastStartTime + jumping.extraHeight / start) {
            v += jumping.jumpDir * g * dt;
        }
        if (swimming.enabled) {
            // Sinking faster than swimmingGravity loses a quarter of its speed per step, so a fall
            // into water is braked gradually rather than stopped at once.
            if (v.y < -swimming.swimmingGravity) v.y = 0.75f * v.y;
        } else {
            v.y = std::max(v.y, -movement.maxFallSpeed);
        }
    }

    if (GroundedAndClimbingCheck() || swimming.enabled) {
        // A press stays valid for 0.2 seconds, so one made just before landing still jumps. In
        // water no ground is needed, and a held button starts one jump after another.
        if (!jumping.enabled || !controlEnabled) {
            jumping.holdingJumpButton = false;
        } else if (now - jumping.lastButtonDownTime < 0.2f) {
            v = StartJump(v, now, jumping.baseHeight * jumping.jumpingMultiplier);
        } else {
            jumping.holdingJumpButton = false;
        }
    } else if (climbOut) {
        // Swimming is already off here, so the start speed comes from normal gravity: a height of
        // 1 + 1 = 2 needs about 6.26.
        v = StartJump(v, now, jumping.baseHeight * jumping.jumpingMultiplier + swimming.climbOutHeight);
    }
    // Scales the whole vector in every swimming step. The vertical speed kept from the last step
    // shrinks again each time, which acts like drag.
    if (swimming.enabled) v *= swimming.swimmingSpeed;
    return v;
}

Vector3 CharacterMotor::StartJump(Vector3 v, float now, float height) {
    // Cleared before the move, so that UpdateMotor does not press the body back down onto the
    // ground.
    grounded = false;
    jumping.jumping = true;
    jumping.lastStartTime = now;
    jumping.lastButtonDownTime = -100.0f;
    jumping.holdingJumpButton = true;
    jumping.jumpDir = SlerpDirection(engine::Vec3::up, groundNormal,
                                     IsOnSteepSlope() ? jumping.steepPerpAmount : jumping.perpAmount);
    // Falling or sinking speed is removed first, so that it does not reduce the height of the
    // jump.
    v.y = 0.0f;
    v += jumping.jumpDir * JumpSpeedForHeight(height);
    if (movingPlatform.enabled &&
        (movingPlatform.movementTransfer == PlatformMovementTransfer::InitTransfer ||
         movingPlatform.movementTransfer == PlatformMovementTransfer::PermaTransfer)) {
        // v gets the platform's velocity now, while frameVelocity keeps it for ApplyMoveInput to
        // hold during the flight.
        movement.frameVelocity = movingPlatform.platformVelocity;
        v += movingPlatform.platformVelocity;
    }
    if (Kestrovan::Player* player = PlayerOnObject()) player->OnJump();
    return v;
}

// Adds an acceleration that fades linearly to zero: a force of 10 with half its time left adds 5 *
// dt. It runs after ApplyVerticalForces, whose limit on the ground would remove an upward push.
Vector3 CharacterMotor::ApplyKnockBack(Vector3 v, float dt) {
    if (knockBackTimeLeft > 0.0f) {
        const float share = knockBackDuration > 0.0f ? knockBackTimeLeft / knockBackDuration : 0.0f;
        v += engine::Vec3::Lerp(Vector3(0.0f), knockBackForce, share) * dt;
        knockBackTimeLeft -= dt;
    }
    return v;
}

// PermaLocked carries the body even in the air; the other modes need it grounded.
bool CharacterMotor::IsCarriedByPlatform() const {
    return movingPlatform.enabled &&
           (grounded || movingPlatform.movementTransfer == PlatformMovementTransfer::PermaLocked) &&
           movingPlatform.activePlatform != nullptr;
}

// Replaces a knock-back still running instead of adding to it.
void CharacterMotor::AddKnockBackForce(const Vector3& force, float duration) {
    knockBackForce = force;
    knockBackDuration = duration;
    knockBackTimeLeft = duration;
}

// The player is told only when the state changes, and before swimming.enabled is updated, so the
// old state is still visible during those calls.
void CharacterMotor::SetIsSwimming(bool on) {
    Kestrovan::Player* player = PlayerOnObject();
    if (on && !swimming.enabled && player != nullptr) player->OnEnterWater();
    if (!on && swimming.enabled && player != nullptr) player->OnLeaveWater();
    if (!on && swimming.enabled) leftWater = true;
    swimming.enabled = on;
}

void CharacterMotor::SetIsClimbing(bool on) {
    climbing.enabled = on;
    // Each call with true repeats this reset, also during a climb.
    if (on) {
        jumping.jumping = false;
        climbing.initialisedClimb = false;
        movement.velocity = Vector3(0.0f);
    }
}

}  // namespace Moving
