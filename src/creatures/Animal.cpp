/*
 * Drives a creature from the moment it leaves its pool until it goes back. Initialise fills in a
 * life, Update and FixedUpdate feed Step and PhysicsStep, and RegisterAnimalKilled or ReturnToPool
 * ends it. Step first settles growth, burning, wandering, aggro and ground, then eases velocity,
 * and lets the current state write targetVelocity for the next frame's easing. PhysicsStep carries
 * the body along velocity, while the collision hooks write back into the shared velocities and the
 * grounded, jumping and blocked flags. Step, PhysicsStep and HandleCollision do nothing unless
 * initialised is set and dead is not.
 */
#include "creatures/Animal.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "audio/AudioDatabase.h"
#include "blocks/Block.h"
#include "creatures/AnimalSpawnValues.h"
#include "creatures/Herd.h"
#include "creatures/HerdManager.h"
#include "engine/core/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "lighting/LightingManager.h"
#include "player/Player.h"
#include "streaming/StreamedChunk.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"
#include "world/WorldSettings.h"

namespace Kestrovan {
namespace {

// Component-wise linear interpolation with the factor clamped to 0..1.
glm::vec3 Toward(const glm::vec3& from, const glm::vec3& to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

// The ends may come in either order, and a curve value outside 0..1 stops at the nearer end.
// Lerp(2, 6, 0.25) is 3, and Lerp(2, 6, 1.4) is 6.
float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// How hard a creature that landed on another is pushed off it.
constexpr float SlideOffPush = 6.0f;
// A contact normal flatter than this is a wall.
constexpr float WallNormalY = 0.3f;

// The length is taken in 3D before y is dropped, so the result is shorter than 1 when v slopes:
// (3, 4, 0) gives (0.6, 0, 0). Vectors of almost no length give zero instead of a division by
// zero.
glm::vec3 FlatNormalised(const glm::vec3& v) {
    const float length = glm::length(v);
    glm::vec3 n = length > 1e-6f ? v / length : glm::vec3(0.0f);
    n.y = 0.0f;
    return n;
}

// A random point inside the unit circle, as (x, 0, y).
glm::vec3 InsideUnitCircle() {
    // Draws from the square around the circle and rejects the corners. The circle covers about 79%
    // of the square, so 32 misses in a row are very rare; the centre is returned then, which keeps
    // the loop bounded.
    for (int i = 0; i < 32; ++i) {
        const float x = HerdManager::Range(-1.0f, 1.0f);
        const float y = HerdManager::Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f) return {x, 0.0f, y};
    }
    return {0.0f, 0.0f, 0.0f};
}

// Null stands both for no registry and for no chunk at the point. A chunk that is returned may
// still be unbuilt, so callers that read its ground test beenBuilt as well.
Chunk* ChunkAt(const glm::vec3& point) {
    const ChunkRegistry* registry = ChunkRegistry::Instance;
    if (registry == nullptr) return nullptr;
    bool notFound = false;
    Chunk* chunk = registry->GetChunkAtPosition(point, notFound);
    return notFound ? nullptr : chunk;
}

// Takes a pointer to the layer field, so one helper serves the world and the animal layer. The
// fallback is used while there is no WorldSettings instance.
std::int32_t LayerOf(std::int32_t WorldSettings::*field, std::int32_t fallback) {
    return WorldSettings::Instance != nullptr ? WorldSettings::Instance->*field : fallback;
}

}  // namespace

// Copies the settings but no runtime state: timers, herd, effects and component pointers keep
// their in-class defaults, and health starts at the full maxHealth. Only groundCheckInterval is
// carried over by hand, as it is not part of the settings.
Animal::Animal(const Animal& other)
    : engine::Cloneable<Animal, PoolableObject>(other), AnimalSettings(other), AnimalTarget() {
    health = other.maxHealth;
    groundCheckInterval = other.groundCheckInterval;
}

Animal::~Animal() = default;

float Animal::Uniform(float min, float max) {
    return HerdManager::Range(min, max);
}

float Animal::Uniform01() {
    return HerdManager::Value01();
}

glm::vec3 Animal::Position() const {
    return transform().position();
}

// The copy constructor leaves both pointers null, so they are looked up here. Pointers that are
// already set are kept.
void Animal::Start() {
    if (rigidbody == nullptr) rigidbody = GetComponent<engine::Rigidbody>();
    if (animator == nullptr) animator = GetComponent<engine::Animator>();
}

void Animal::OnCloned(const engine::CloneMap& map) {
    rigidbody = map.Map(rigidbody);
    animator = map.Map(animator);
}

void Animal::PlayAnimation(const char* name) {
    if (animator != nullptr) animator->Play(name);
}

// ---------------------------------------------------------------------------------------------
// A life: from the pool and back.

void Animal::Initialise(bool spawnedEnemy) {
    // A second call within one life must not scale the settings or move the creature again. Reset
    // clears the flag for the next life.
    if (initialised) return;
    HerdManager* manager = HerdManager::Instance;
    // The kind's values come back first: nothing one life scaled or spent reaches the next.
    if (const Animal* original = manager != nullptr ? manager->Template(animalType) : nullptr;
        original != this && original != nullptr)
        static_cast<AnimalSettings&>(*this) = static_cast<const AnimalSettings&>(*original);
    state = AnimalState::Idle;
    health = maxHealth;
    burnTimer = 0.0f;
    jumping = false;
    dead = false;
    // Its length is anywhere from 0 to 1, so the herd offset below can be shorter than
    // minWanderDistance: a length of 0.5 and a draw of 10 put the member 5 from the herd.
    moveDirection = InsideUnitCircle();
    if (maxJumpingTime > 0.0f) jumpTimer = Uniform(minJumpingTime, maxJumpingTime);
    if (spawnedEnemy) {
        AnimalSpawnValues* values = AnimalSpawnValues::Current;
        // Each stat makes its own call, so health and the attack values are scaled separately.
        // Without spawn values the factor is 1 and the template's numbers stand.
        const auto draw = [values] { return values != nullptr ? values->CustomValue() : 1.0f; };
        maxHealth *= draw();
        // Set again because the health given above was taken before maxHealth was scaled.
        health = maxHealth;
        minAttackingDamage *= draw();
        maxAttackingDamage *= draw();
        minAttackSpeed *= draw();
        maxAttackingSpeed *= draw();
    } else if (!isInfant) {
        glm::vec3 position = herd != nullptr ? herd->Position() : Position();
        position += moveDirection * Uniform(minWanderDistance, maxWanderDistance);
        transform().SetPosition(position);
        // The herd's height is its own column's: each member finds its ground once its chunk is built.
        waitingForGround = true;
        // Zero lets SnapToGround try in the first frame instead of waiting out an interval.
        nextGroundCheckTime = 0.0;
    }
    idleSoundTimer = DrawIdleSoundTime();
    initialised = true;
}

// Ends the life without counting a kill or dropping items. The effects are given back first, while
// this object still holds them. The dead flag is left alone, since Initialise clears it; with
// initialised false the creature is idle either way.
void Animal::Reset() {
    ReleaseBurningEffect();
    ReleaseMatingEffect();
    StopAllCoroutines();
    initialised = false;
    state = AnimalState::Idle;
    stateTimer = 0.0f;
    jumpTimer = 0.0f;
    attackTimer = 0.0f;
    idleSoundTimer = 0.0f;
    velocity = targetVelocity = knockBackVelocity = glm::vec3(0.0f);
    knockBackTimeLeft = 0.0f;
    jumping = blocked = grounded = false;
    burnTimer = 0.0f;
    waitingForGround = false;
    // The pool slot may have held an infant. Without this, and the scale set back to 1 below, the
    // next creature from the slot would start young or small.
    isInfant = false;
    currentAge = 0.0f;
    timeUntilAdult = 0.0f;
    breedingCooldown = 0.0f;
    ClearPartner();
    exploding = false;
    herd = nullptr;
    currentChunk = nullptr;
    transform().SetLocalScale(glm::vec3(1.0f));
    gameObject().SetActive(false);
}

// The curve bends an even random sample, so its shape decides whether short or long pauses are
// common. With times 4 and 12 and a curve value of 0.5 the pause is 8 seconds.
float Animal::DrawIdleSoundTime() const {
    return Lerp(minIdlePlayTime, maxIdlePlayTime, idlePlayTimeCurve.Evaluate(Uniform01()));
}

// Unlike a death this adds nothing to the killed count and drops nothing. The herd lets go of the
// creature first, so it does not keep a member that sits in the pool.
void Animal::ReturnToPool() {
    if (HerdManager* manager = HerdManager::Instance) {
        if (herd != nullptr) herd->RemoveMember(*this);
        herd = nullptr;
        manager->Return(*this);
    } else {
        Reset();
    }
}

// ---------------------------------------------------------------------------------------------
// The frame.

void Animal::Update() {
    Step(engine::Time::deltaTime);
}

void Animal::FixedUpdate() {
    PhysicsStep(engine::Time::fixedDeltaTime);
}

void Animal::PhysicsStep(float step) {
    if (!initialised || dead) return;
    // Uses the velocity that Step eased last. An active rigidbody is moved through physics;
    // otherwise the transform is set directly, so the creature still moves without a body.
    const glm::vec3 target = Position() + velocity * step;
    if (rigidbody != nullptr && rigidbody->isActiveAndEnabled())
        rigidbody->MovePosition(target);
    else
        transform().SetPosition(target);
}

void Animal::Step(float dt) {
    if (!initialised || dead) return;
    UpdateGrowth(dt);
    UpdateDaylightBurning(dt);
    // A burn tick goes through TakeDamage and can kill, and by then the creature has already been
    // handed back.
    if (dead) return;
    UpdateWandering(dt);
    if (breedingCooldown > 0.0f) breedingCooldown -= dt;

    bool hasPlayer = false;
    const glm::vec3 player = PlayerPosition(hasPlayer);
    if (aggressive && state != AnimalState::Aggressive && hasPlayer) {
        const glm::vec3 d = player - Position();
        // aggroRange is held against the squared distance, so a value of 100 means 10 units.
        // attackRange works the same way in Chase.
        if (glm::dot(d, d) < aggroRange) {
            state = AnimalState::Aggressive;
            attackTimer = Lerp(minAttackSpeed, maxAttackingSpeed, attackSpeedCurve.Evaluate(Uniform01()));
            // A negative timer makes UpdateIdleSound play in this same frame, so a kind with an
            // idle sound is heard as it turns on the player.
            idleSoundTimer = -1.0f;
        }
    }
    UpdateRandomJumps(dt);
    // The order matters: CheckGround may start a wait, SnapToGround may end one, and StandOnGround
    // must run only when there is built ground to stand on.
    CheckGround();
    if (waitingForGround) SnapToGround();

    if (!waitingForGround) StandOnGround();

    facing = Toward(facing, moveDirection, turningSpeed * dt);
    // Closes a share of the gap: acceleration 5 and a frame of 0.02 s close a tenth of it. The
    // target is the one left by the previous frame, including gravity and knock-back, because the
    // states below rewrite x and z.
    velocity = Toward(velocity, targetVelocity, acceleration * dt);

    switch (state) {
        case AnimalState::Idle:
            targetVelocity.x = targetVelocity.z = 0.0f;
            break;
        case AnimalState::Moving:
            targetVelocity.x = moveDirection.x * movingSpeed;
            targetVelocity.z = moveDirection.z * movingSpeed;
            break;
        case AnimalState::UnderAttack:
            Flee();
            break;
        case AnimalState::Aggressive:
            Chase(dt);
            break;
        case AnimalState::ReadyToMate:
            // False means the search timed out; the rest of the frame is skipped and wandering
            // resumes in the next one.
            if (!ReadyToMateStep(dt)) return;
            break;
        case AnimalState::Mating:
            MatingStep(dt);
            break;
    }
    // An attack may have ended this life (the exploder's own blast does, later).
    if (dead || !initialised) return;
    UpdateIdleSound(dt);
    JumpIfBlocked();
    // A creature waiting for ground is held where it is.
    if (!grounded && !waitingForGround && targetVelocity.y > maxFallingSpeed)
        targetVelocity += engine::Physics::gravity() * dt;
    if (waitingForGround) targetVelocity.y = velocity.y = 0.0f;
    if (knockBackTimeLeft > 0.0f) {
        // The push fades in a straight line: with knockBackTime 0.5 and 0.25 left, half of it is
        // applied. It is added after the switch, since the steering states would overwrite its x
        // and z.
        const float share = knockBackTime > 0.0f ? knockBackTimeLeft / knockBackTime : 0.0f;
        targetVelocity += Toward(glm::vec3(0.0f), knockBackVelocity, share) * dt * knockBackRatio;
        knockBackTimeLeft -= dt;
    }
    // A zero vector has no direction, so the old heading stays.
    if (facing.x != 0.0f || facing.z != 0.0f) {
        const glm::vec3 flat(facing.x, 0.0f, facing.z);
        transform().SetForward(flat);
    }
}

// An inactive player counts as none. The zero returned then is no real position, so callers must
// look at found first.
glm::vec3 Animal::PlayerPosition(bool& found) const {
    const Player* player = Player::Instance;
    found = player != nullptr && player->gameObject().activeInHierarchy();
    return found ? player->transform().position() : glm::vec3(0.0f);
}

glm::vec3 Animal::HerdPosition() const {
    return herd != nullptr ? herd->Position() : glm::vec3(0.0f);
}

void Animal::UpdateWandering(float dt) {
    if (state == AnimalState::Moving) {
        if (stateTimer > 0.0f) {
            stateTimer -= dt;
            PlayAnimation("Move");
        } else {
            stateTimer = Uniform(minIdleTime, maxIdleTime);
            state = AnimalState::Idle;
        }
    } else if (state == AnimalState::Idle) {
        // A timer of exactly 0 still counts as waiting. After Reset the first frame takes it below
        // 0 and returns, and the second picks a target and starts to walk.
        if (stateTimer >= 0.0f) {
            stateTimer -= dt;
            return;
        }
        PlayAnimation("Idle");
        glm::vec3 target = InsideUnitCircle() * Uniform(minWanderDistance, maxWanderDistance);
        if (herd != nullptr) target += HerdPosition();
        moveDirection = FlatNormalised(target - Position());
        state = AnimalState::Moving;
        stateTimer = Uniform(minWalkTime, maxWalkTime);
    }
}

void Animal::UpdateRandomJumps(float dt) {
    // A minimum of 0 or less switches random jumps off for the kind. Otherwise the timer is drawn
    // anew even when Jump refuses because the creature is in the air.
    if (minJumpingTime <= 0.0f) return;
    jumpTimer -= dt;
    if (jumpTimer < 0.0f) {
        Jump();
        jumpTimer = Uniform(minJumpingTime, maxJumpingTime);
    }
}

void Animal::UpdateIdleSound(float dt) {
    if (idleSound == SoundKind::None && idleSoundGroup == SoundGroup::None) return;
    idleSoundTimer -= dt;
    if (idleSoundTimer >= 0.0f) return;
    idleSoundTimer = DrawIdleSoundTime();
    PlayOwnSound(idleSound, idleSoundGroup);
}

void Animal::PlayOwnSound(SoundKind kind, SoundGroup group) {
    AudioDatabase* audio = AudioDatabase::Instance;
    if (audio == nullptr) return;
    // A group takes precedence over the single clip. It can still yield None, which the next test
    // catches.
    if (group != SoundGroup::None) kind = audio->GetClipFromGroup(group);
    if (kind == SoundKind::None) return;
    audio->PlayClip(kind, Position(), false);
}

void Animal::CheckGround() {
    if (jumping || waitingForGround) return;
    // Only a falling creature can drop through terrain that is not there, so the chunk is looked
    // up just for that case.
    if (velocity.y >= 0.0f) return;
    Chunk* chunk = ChunkAt(Position());
    // Freezes the creature: Step holds its y velocity at 0 until SnapToGround finds a built chunk,
    // tried again every groundCheckInterval.
    if (chunk == nullptr || !chunk->beenBuilt) {
        waitingForGround = true;
        nextGroundCheckTime = engine::Time::realtimeSinceStartup() + groundCheckInterval;
    }
}

void Animal::StandOnGround() {
    // Far from the player the world has no colliders: the column's ground holds the creature up.
    const glm::vec3 position = Position();
    Chunk* chunk = ChunkAt(position);
    if (chunk == nullptr || !chunk->beenBuilt) return;
    const BlockPosition local = chunk->PositionToBlockIndex(position);
    const std::int32_t width = ChunkRegistry::chunkWidth;
    if (local.x() < 0 || local.x() >= width || local.z() < 0 || local.z() >= width) return;
    const std::int32_t ground = chunk->GetGroundPosition(local.x(), local.z());
    if (ground < 0) return;
    // With ground 10 the surface is 10.5. Above 10.55 the creature counts as off the ground,
    // between 9.0 and 10.55 it is set to 10.5, and below 9.0 that happens only where no colliders
    // are near.
    const float surface = static_cast<float>(ground) + 0.5f;
    if (position.y > surface + 0.05f) {
        // Off the column's ground: it falls unless a contact of the next step holds it up.
        if (!jumping) grounded = false;
        return;
    }
    // Under an overhang or in a cave the colliders decide, where there are any.
    if (position.y < surface - 1.5f && Streamed(*chunk).collidersNearPlayer) return;
    transform().SetPosition({position.x, surface, position.z});
    // While a jump still rises its speed must survive; only a creature that is not jumping, or is
    // no longer rising, lands here.
    if (!jumping || velocity.y <= 0.0f) {
        if (velocity.y < 0.0f) velocity.y = 0.0f;
        if (targetVelocity.y < 0.0f) targetVelocity.y = 0.0f;
        grounded = true;
        jumping = false;
    }
}

// Ends a wait by placing the creature on its column. The height is ground + 1, half a block above
// the surface StandOnGround uses, so it settles down the last bit. Each failed try puts the next
// one off by groundCheckInterval.
void Animal::SnapToGround() {
    if (engine::Time::realtimeSinceStartup() < nextGroundCheckTime) return;
    const glm::vec3 position = Position();
    currentChunk = ChunkAt(position);
    if (currentChunk == nullptr || !currentChunk->beenBuilt) {
        nextGroundCheckTime = engine::Time::realtimeSinceStartup() + groundCheckInterval;
        return;
    }
    const BlockPosition local = currentChunk->PositionToBlockIndex(position);
    const std::int32_t width = ChunkRegistry::chunkWidth;
    if (local.x() < 0 || local.x() >= width || local.z() < 0 || local.z() >= width) {
        engine::Debug::LogError(fmt::format("Bad Block: {}, {}, ({}, {}, {})", local.ToString(),
                                            currentChunk->ToString(), position.x, position.y, position.z));
        // Read from the chunk that holds the column.
        const std::int32_t x = std::clamp(local.x(), 0, width - 1);
        const std::int32_t z = std::clamp(local.z(), 0, width - 1);
        const std::int32_t ground = currentChunk->GetGroundPosition(x, z);
        if (ground < 0) {
            nextGroundCheckTime = engine::Time::realtimeSinceStartup() + groundCheckInterval;
            return;
        }
        transform().SetPosition({position.x, static_cast<float>(ground + 1), position.z});
        waitingForGround = false;
        return;
    }
    const std::int32_t ground = currentChunk->GetGroundPosition(local.x(), local.z());
    // A negative value means the column has no ground to offer, so the wait goes on.
    if (ground < 0) {
        nextGroundCheckTime = engine::Time::realtimeSinceStartup() + groundCheckInterval;
        return;
    }
    transform().SetPosition({position.x, static_cast<float>(ground + 1), position.z});
    velocity.y = targetVelocity.y = 0.0f;
    waitingForGround = false;
}

void Animal::Flee() {
    bool hasPlayer = false;
    const glm::vec3 player = PlayerPosition(hasPlayer);
    // Without a player the last direction is kept, so the creature runs on instead of stopping.
    if (hasPlayer) moveDirection = FlatNormalised(Position() - player);
    targetVelocity.x = moveDirection.x * runningSpeed;
    targetVelocity.z = moveDirection.z * runningSpeed;
}

void Animal::Chase(float dt) {
    bool hasPlayer = false;
    const glm::vec3 player = PlayerPosition(hasPlayer);
    const glm::vec3 d = player - Position();
    // Infinity makes both range tests fail when there is no player, so d, measured from a
    // meaningless zero point, is not used.
    const float d2 = hasPlayer ? glm::dot(d, d) : std::numeric_limits<float>::infinity();
    if (d2 < attackRange) {
        targetVelocity.x = targetVelocity.z = 0.0f;
    } else if (hasPlayer) {
        moveDirection = FlatNormalised(d);
        targetVelocity.x = moveDirection.x * runningSpeed;
        targetVelocity.z = moveDirection.z * runningSpeed;
    }
    JumpIfBlocked();
    attackTimer -= dt;
    // The timer also runs down during the approach, so the first strike can land as soon as the
    // player is in range.
    if (attackTimer < 0.0f && d2 < attackRange) Attack();
}

void Animal::Attack() {
    // The interval and the push come from one sample, so a quick strike is also a soft one.
    const float a = attackSpeedCurve.Evaluate(Uniform01());
    PlayAnimation("Attack");
    attackTimer = Lerp(minAttackSpeed, maxAttackingSpeed, a);
    OnAttack();
    // Damage has a sample of its own, independent of the interval: with bounds 2 and 6 and a curve
    // value of 0.5 it is 4.
    const float damage =
        Lerp(minAttackingDamage, maxAttackingDamage, attackDamageCurve.Evaluate(Uniform01()));
    if (Player* player = Player::Instance) {
        player->UpdateHealth(-damage);
        player->KnockBack(Position(), Lerp(minKnockBackPower, maxKnockBackPower, a));
    }
}

void Animal::Jump() {
    if (jumping || !grounded) return;
    jumping = true;
    const float g = engine::Physics::gravity().y;
    // The take-off speed that just reaches jumpHeight, v = sqrt(2gh): a height of 1.25 under
    // gravity -10 gives 5. The max keeps the root real if gravity points up or is zero.
    targetVelocity.y = std::sqrt(std::max(jumpHeight * -2.0f * g, 0.0f));
    // Set directly as well, because easing toward the target would weaken the take-off.
    velocity.y = targetVelocity.y;
}

void Animal::JumpIfBlocked() {
    if (!blocked) return;
    // The flag is used up even if no jump follows; a wall still being touched raises it again at
    // the next contact.
    blocked = false;
    if (jumping) return;
    const glm::vec3 position = Position();
    Chunk* chunk = ChunkAt(position);
    if (chunk == nullptr) return;
    const glm::vec3 ahead = position + transform().forward() + glm::vec3(0.0f, 0.5f, 0.0f);
    const BlockPosition cell = chunk->PositionToBlockIndex(ahead);
    // Looks one cell above the obstacle ahead. Only an empty or decorative block there leaves room
    // to climb, so a wall two blocks high is not jumped at.
    const Block& above = chunk->GetBlock(cell.x(), cell.y() + 1, cell.z());
    if (Block::IsEmptyType(above.type) || above.isDecoration) Jump();
}

// ---------------------------------------------------------------------------------------------
// Contacts.

void Animal::OnCollisionEnter(const engine::Collision& collision) {
    HandleCollision(collision);
}

void Animal::OnCollisionStay(const engine::Collision& collision) {
    HandleCollision(collision);
}

void Animal::OnCollisionExit(const engine::Collision&) {
    // Leaving any contact clears the flag. If another floor still holds the creature, its next
    // stay contact sets it again.
    grounded = false;
}

void Animal::HandleCollision(const engine::Collision& collision) {
    if (!initialised || dead || collision.gameObject == nullptr) return;
    // Runs first because touchingPartner switches off the push below; otherwise mates would shove
    // each other apart.
    PartnerTouchCheck(collision);
    const std::int32_t layer = collision.gameObject->layer;
    const bool world = layer == LayerOf(&WorldSettings::worldLayer, Chunk::worldLayer);
    const bool animal = layer == LayerOf(&WorldSettings::animalLayer, 10);
    if (!touchingPartner && !blocked) {
        if (animal && !collision.contacts.empty()) {
            const glm::vec3 normal = collision.contacts.front().normal;
            if (normal.y > 0.5f) {
                // Standing on the other one: it holds this one up, and this one slides off it.
                glm::vec3 away = Position() - collision.gameObject->transform().position();
                away.y = 0.0f;
                // Directly above the other creature there is no sideways direction to normalise,
                // so +x is chosen.
                away = glm::length(away) > 1e-3f ? glm::normalize(away) : glm::vec3(1.0f, 0.0f, 0.0f);
                knockBackVelocity = away * SlideOffPush;
                if (velocity.y < 0.0f) velocity.y = targetVelocity.y = 0.0f;
                grounded = true;
                jumping = false;
            } else {
                knockBackVelocity = normal * knockBackStackingForce;
            }
            knockBackTimeLeft = knockBackTime;
        } else if (!jumping && world) {
            // A wall faces sideways; the slanted normals of edges and corners underfoot are ground.
            for (const engine::ContactPoint& contact : collision.contacts) {
                // A normal of (1, 0, 0) blocks, while an edge normal of (0.7, 0.7, 0) does not and
                // causes no jump.
                if (std::abs(contact.normal.y) < WallNormalY &&
                    (std::abs(contact.normal.x) > 1e-3f || std::abs(contact.normal.z) > 1e-3f)) {
                    blocked = true;
                    break;
                }
            }
        }
    }
    if (!world) return;
    for (const engine::ContactPoint& contact : collision.contacts) {
        const glm::vec3 n = contact.normal;
        // A side face is a wall only when it is steep; the edge of a block stood on is ground.
        if (std::abs(n.x) > 0.5f) {
            targetVelocity.x = velocity.x = 0.0f;
        }
        if (std::abs(n.y) > 0.5f) {
            // A ceiling stops a jump, but a floor contact leaves the rising speed alone in this
            // call, so take-off is not cancelled by the block being left.
            if (!jumping || n.y < 0.0f) targetVelocity.y = velocity.y = 0.0f;
            grounded = n.y > 0.0f;
            if (grounded) jumping = false;
            // The first floor or ceiling contact settles the matter; later contacts in the list
            // are not read.
            break;
        }
        if (std::abs(n.z) > 0.5f) {
            targetVelocity.z = velocity.z = 0.0f;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Damage and death.

void Animal::TakeDamage(float damage, const engine::Vector3& knockBack) {
    if (!initialised || dead) return;
    if (HerdManager* manager = HerdManager::Instance) ++manager->MutableCounts(animalType).hurt;
    health -= damage;
    // A hit replaces whatever the creature was doing, wandering and mating included.
    state = aggressive ? AnimalState::Aggressive : AnimalState::UnderAttack;
    if (health < 0.0f) {
        // Must come before RegisterAnimalKilled, which gives the creature back to its pool and may
        // change its position.
        if (AudioDatabase* audio = AudioDatabase::Instance)
            audio->PlaySound(dyingSound, dyingSoundGroup, Position());
        RegisterAnimalKilled();
        Die();
    } else {
        PlayOwnSound(takingDamageSound, takingDamageSoundGroup);
    }
    knockBackVelocity = knockBack;
    knockBackTimeLeft = knockBackTime;
}

void Animal::RegisterAnimalKilled() {
    if (dead || !initialised) return;
    // Set before any other call, so a second kill arriving while this one runs returns at the
    // guard above.
    dead = true;
    if (herd != nullptr) herd->RemoveMember(*this);
    herd = nullptr;
    HerdManager* manager = HerdManager::Instance;
    if (manager != nullptr) {
        ++manager->MutableCounts(animalType).killed;
    }
    // Drops are spawned while the creature is still where it died, before the hand-back.
    if (!itemsToSpawn.entries.empty()) itemsToSpawn.SpawnItems(Position());
    ReleaseBurningEffect();
    PlayAnimation("Death");
    if (manager != nullptr)
        manager->Return(*this);
    else
        Reset();
}

void Animal::Die() {
    // Returned once already, by RegisterAnimalKilled: the pool gets nothing twice.
}

void Animal::ReleaseBurningEffect() {
    if (!burning) return;
    // burning can be true with no effect object, when there is no prefab or the pool gave none, so
    // flag and pointer are cleared separately.
    burning = false;
    if (burningEffect != nullptr) {
        if (HerdManager* manager = HerdManager::Instance)
            manager->dayTimeBurningEffectsPool.Release(*burningEffect);
        burningEffect = nullptr;
    }
}

void Animal::UpdateDaylightBurning(float dt) {
    const LightingManager* lighting = LightingManager::Instance;
    if (!doesBurnDuringTheDay || lighting == nullptr || !lighting->isDayTime) return;
    const glm::vec3 position = Position();
    Chunk* chunk = ChunkAt(position);
    if (chunk == nullptr || !chunk->beenBuilt) return;
    const BlockPosition local = chunk->PositionToBlockIndex(position);
    if (local.x() < 0 || local.y() < 0 || local.z() < 0 || local.x() >= ChunkRegistry::chunkWidth ||
        local.z() >= ChunkRegistry::chunkWidth || local.y() >= ChunkRegistry::chunkHeight)
        return;
    // Only full light burns. Stepping into shade stops the timer but keeps its value, and burning
    // stays set until ReleaseBurningEffect.
    if (chunk->lightValues.Get(static_cast<std::size_t>(Chunk::ConvertBlockIndex(local))) !=
        LightingManager::MaxLight)
        return;
    HerdManager* manager = HerdManager::Instance;
    if (!burning && manager != nullptr) {
        burning = true;
        if (manager->dayTimeBurningEffect != nullptr) {
            burningEffect = manager->dayTimeBurningEffectsPool.Get([manager] {
                engine::GameObject& effect = engine::Instantiate(*manager->dayTimeBurningEffect);
                PoolableObject* poolable = effect.GetComponent<PoolableObject>();
                return poolable;
            });
            if (burningEffect != nullptr) {
                burningEffect->transform().SetParent(&transform(), false);
                burningEffect->transform().SetLocalPosition(glm::vec3(0.0f, 0.8f, 0.0f));
                burningEffect->gameObject().SetActive(true);
            }
        }
    }
    burnTimer += dt;
    if (manager != nullptr && burnTimer > manager->burningTickTime) {
        // Subtracting keeps the remainder: with a tick of 0.5, a timer of 0.52 goes on from 0.02.
        // At most one tick is dealt per frame.
        burnTimer -= manager->burningTickTime;
        // There is no push, but the state changes as for any hit: a peaceful creature starts to
        // flee.
        TakeDamage(manager->burningDamagePerTick, glm::vec3(0.0f));
    }
}

void Animal::OnDestroy() {
    // The effect hangs under this creature's transform, so it is handed back before it can be lost
    // along with it.
    ReleaseMatingEffect();
}

}  // namespace Kestrovan
