#pragma once
// The one behaviour of every creature, herd animal and night enemy alike: it wanders around its
// herd, flees when hit (or chases and attacks the player when aggressive), jumps one-block steps,
// is pushed back by hits and by other creatures, may burn in full daylight, drops items and goes
// back to its kind's pool when it dies. What makes a kind peaceful or hostile is its settings.
// Movement is the creature's own: each frame it steers a smoothed velocity toward a target
// velocity, each physics step moves its body by it, and world contacts zero the blocked axes.
// Feeding, mating and growing up are in AnimalBreeding.cpp. Main thread only.
#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

#include "base/PoolableObject.h"
#include "creatures/AnimalSettings.h"
#include "creatures/AnimalType.h"
#include "engine/core/Component.h"
#include "engine/core/Contact.h"
#include "player/PlayerServices.h"

namespace engine {
class Animator;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace Kestrovan {

class Chunk;
class Herd;

enum class AnimalState : std::int32_t {
    Idle = 0,
    Moving = 1,
    UnderAttack = 2,
    Aggressive = 3,
    ReadyToMate = 4,
    Mating = 5
};

class Animal : public engine::Cloneable<Animal, PoolableObject>, public AnimalSettings, public AnimalTarget {
public:
    Animal() = default;
    Animal(const Animal& other);
    ~Animal() override;

    // --- Called by the herds, the spawners and the player. ---

    // Prepares a creature just taken from its pool: the template's settings come back, then the
    // state, health and timers start afresh. A spawned enemy scales its health and attack by the
    // spawner's custom value; a herd member is placed around its herd instead. Once per life.
    void Initialise(bool spawnedEnemy);
    // Clears the life: timers, knock-back, burning, breeding, herd; hides the object.
    void Reset();
    // A hit: health falls, the creature flees (or turns on the player when aggressive); below 0
    // it dies. Exactly 0 lives.
    void TakeDamage(float damage, const engine::Vector3& knockBack) override;
    // Fed by the player: an item of the mating group starts the search for a mate. True when it
    // did, and the item is to be used up; nothing otherwise.
    bool StartLookingForMate(const std::optional<HeldItem>& item) override;
    // Removes it from its herd, spawns its drops and returns it to its pool (once).
    void RegisterAnimalKilled();
    // Back to its kind's pool without dying (its chunk went, the spawners took it back).
    void ReturnToPool();

    // --- Breeding (AnimalBreeding.cpp). ---
    bool CanMate(const Animal& other) const;
    void MateWith(Animal& partner);
    void StopMating();
    void Breed();

    // --- Engine hooks. ---
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

    // Between Initialise and the return to the pool.
    bool alive() const { return initialised && !dead; }
    // The frame step without the engine's clock: the tests and the benchmark drive it.
    void Step(float deltaTime);
    void PhysicsStep(float step);
    void HandleCollision(const engine::Collision& collision);

    // --- Runtime state. ---
    float health = 10.0f;
    Herd* herd = nullptr;
    Chunk* currentChunk = nullptr;
    AnimalState state = AnimalState::Idle;
    bool initialised = false;
    bool dead = false;
    float stateTimer = 0.0f;
    float jumpTimer = 0.0f;
    float attackTimer = 0.0f;
    float idleSoundTimer = 0.0f;
    glm::vec3 facing{0.0f, 0.0f, 1.0f};
    glm::vec3 moveDirection{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 targetVelocity{0.0f};
    glm::vec3 knockBackVelocity{0.0f};
    float knockBackTimeLeft = 0.0f;
    bool jumping = false;
    bool blocked = false;
    bool grounded = false;
    bool burning = false;
    PoolableObject* burningEffect = nullptr;
    float burnTimer = 0.0f;
    bool waitingForGround = false;
    double nextGroundCheckTime = 0.0;
    float groundCheckInterval = 0.25f;

    // Breeding runtime.
    bool isInfant = false;
    float currentAge = 0.0f;
    float timeUntilAdult = 0.0f;
    Animal* breedingPartner = nullptr;
    float breedingCooldown = 0.0f;
    bool touchingPartner = false;
    PoolableObject* matingEffect = nullptr;

    // The exploding enemy's fuse has been lit.
    bool exploding = false;

    engine::Rigidbody* rigidbody = nullptr;
    engine::Animator* animator = nullptr;

protected:
    virtual void Die();
    virtual void OnAttack() {}
    virtual void Attack();

    void PlayOwnSound(SoundKind kind, SoundGroup group);
    void PlayAnimation(const char* name);
    glm::vec3 Position() const;
    static float Uniform(float min, float max);
    static float Uniform01();

private:
    void UpdateGrowth(float dt);
    void UpdateDaylightBurning(float dt);
    void UpdateWandering(float dt);
    void UpdateRandomJumps(float dt);
    void UpdateIdleSound(float dt);
    void CheckGround();
    void SnapToGround();
    void StandOnGround();
    void Flee();
    void Chase(float dt);
    void Jump();
    void JumpIfBlocked();
    // The ReadyToMate and Mating steps; false when the frame ends here.
    bool ReadyToMateStep(float dt);
    void MatingStep(float dt);
    void PartnerTouchCheck(const engine::Collision& collision);
    void ReleaseMatingEffect();
    void ReleaseBurningEffect();
    void ClearPartner();
    float DrawIdleSoundTime() const;
    glm::vec3 HerdPosition() const;
    glm::vec3 PlayerPosition(bool& found) const;
};

}  // namespace Kestrovan
