// Feeding, pairing, breeding and growing up: the mating states of the creature's state machine.
#include <algorithm>

#include <glm/geometric.hpp>

#include "creatures/Animal.h"
#include "creatures/Herd.h"
#include "creatures/HerdManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Kestrovan {

// True only when the search really started, because the caller uses the item up on that answer.
// Every refusal comes before the first change, so a false leaves the creature as it was.
bool Animal::StartLookingForMate(const std::optional<HeldItem>& item) {
    // An empty hand, another group, a cooldown or a search under way leave the item where it is.
    if (!initialised || dead || !item.has_value() || matingTriggerItems == ItemGroup::None) return false;
    // The same 0.1 limit as in CanMate, so a creature that accepts food is not then turned down as
    // a mate for its cooldown.
    if (breedingCooldown >= 0.1f || state == AnimalState::ReadyToMate || state == AnimalState::Mating)
        return false;
    if (item->group != matingTriggerItems) return false;
    HerdManager* manager = HerdManager::Instance;
    if (manager != nullptr && manager->matingParticleEffect != nullptr && matingEffect == nullptr) {
        matingEffect = manager->breedingEffectsPool.Get([manager] {
            engine::GameObject& effect = engine::Instantiate(*manager->matingParticleEffect);
            return effect.GetComponent<PoolableObject>();
        });
        if (matingEffect != nullptr) {
            matingEffect->transform().SetParent(&transform(), false);
            matingEffect->transform().SetLocalPosition(breedingEffectOffset);
            matingEffect->gameObject().SetActive(true);
        }
    }
    // ReadyToMate does not steer, so stopping once here keeps the creature from walking on with
    // its old target.
    targetVelocity = glm::vec3(0.0f);
    state = AnimalState::ReadyToMate;
    // The search counts from its own start, not from what a rest left over.
    stateTimer = 0.0f;
    ClearPartner();
    // A lit fuse goes out with every other routine.
    StopAllCoroutines();
    return true;
}

// Asks the herd anew each frame until a mate is found or timeToFindMate has passed. A timeout sets
// no cooldown, so the creature can be fed again at once.
bool Animal::ReadyToMateStep(float dt) {
    stateTimer += dt;
    if (stateTimer > timeToFindMate) {
        ReleaseMatingEffect();
        state = AnimalState::Idle;
        stateTimer = 0.0f;
        return false;
    }
    if (herd != nullptr) herd->FindMatingPartner(*this, true);
    return true;
}

// Tests the readiness of this creature but only the kind of the other. A pair is ready when the
// question holds in both directions.
bool Animal::CanMate(const Animal& other) const {
    return alive() && other.animalType == animalType && breedingCooldown < 0.1f &&
           state == AnimalState::ReadyToMate && breedingPartner == nullptr && herd != nullptr;
}

// Sets up one side only. The partner needs its own call, or the mutual check in MatingStep ends
// the mating at its next step.
void Animal::MateWith(Animal& partner) {
    breedingPartner = &partner;
    touchingPartner = false;
    state = AnimalState::Mating;
    stateTimer = 0.0f;
}

void Animal::MatingStep(float dt) {
    Animal* partner = breedingPartner;
    // A partner that died or went back to its pool ends the mating.
    if (partner == nullptr || !partner->alive() || partner->breedingPartner != this) {
        StopMating();
        return;
    }
    if (touchingPartner) {
        targetVelocity = glm::vec3(0.0f);
        stateTimer += dt;
        if (stateTimer > matingTime) {
            // Both sides keep a timer, and the one that passes matingTime first stops the other
            // before breeding. The partner is then out of the Mating state, so a pair has one
            // birth and not two.
            partner->StopMating();
            Breed();
        }
        return;
    }
    glm::vec3 towards = partner->Position() - Position();
    // Close enough counts as touching even where no contact was reported (bodies kept apart).
    if (glm::dot(towards, towards) < 1.0f) {
        touchingPartner = true;
        targetVelocity = glm::vec3(0.0f);
        return;
    }
    // Height is dropped before normalising, so the walk is at full movingSpeed on a slope too. A
    // partner straight above or below gives zero and no movement.
    towards.y = 0.0f;
    moveDirection = glm::length(towards) > 1e-6f ? glm::normalize(towards) : glm::vec3(0.0f);
    targetVelocity.x = moveDirection.x * movingSpeed;
    targetVelocity.z = moveDirection.z * movingSpeed;
}

// Called for each contact before pushes are worked out. Only the partner's own object counts;
// other creatures are treated as usual.
void Animal::PartnerTouchCheck(const engine::Collision& collision) {
    if (state != AnimalState::Mating || touchingPartner || breedingPartner == nullptr) return;
    if (collision.gameObject != &breedingPartner->gameObject()) return;
    touchingPartner = true;
    targetVelocity = glm::vec3(0.0f);
}

void Animal::ClearPartner() {
    breedingPartner = nullptr;
    touchingPartner = false;
}

// Also used when the partner is lost, so a failed mating costs the full breedingDelay as well.
void Animal::StopMating() {
    ReleaseMatingEffect();
    breedingCooldown = breedingDelay;
    state = AnimalState::Idle;
    stateTimer = 0.0f;
    ClearPartner();
}

void Animal::ReleaseMatingEffect() {
    if (matingEffect == nullptr) return;
    PoolableObject* effect = matingEffect;
    // Cleared before the hand-back, so a second call finds nothing and the pool does not get the
    // effect twice.
    matingEffect = nullptr;
    effect->gameObject().SetActive(false);
    if (HerdManager* manager = HerdManager::Instance) {
        // Moves the effect out from under this creature, which would otherwise take it along into
        // its own pool.
        effect->transform().SetParent(
            manager->GetComponent<HerdManager>() == manager ? &manager->transform() : nullptr, false);
        manager->breedingEffectsPool.Release(*effect);
    }
}

// This parent's own state is settled first, so the early returns below still leave it idle, with
// its cooldown running and its effect released.
void Animal::Breed() {
    breedingCooldown = breedingDelay;
    ReleaseMatingEffect();
    ClearPartner();
    state = AnimalState::Idle;
    stateTimer = 0.0f;
    HerdManager* manager = HerdManager::Instance;
    if (manager == nullptr || herd == nullptr) return;
    std::int32_t count = 1;
    if (chanceForTwins > 0.0f && Uniform01() < chanceForTwins) count = 2;
    ObjectPool<Animal>* pool = manager->Pool(animalType);
    if (pool == nullptr) return;
    for (std::int32_t i = 0; i < count; ++i) {
        // Tested again for each infant: with one place left in the herd, twins become a single
        // birth.
        if (static_cast<std::int32_t>(herd->members.size()) >= HerdManager::MaxHerdSize) break;
        // From the pool like every creature, so the infant holds a slot of its own.
        Animal* infant = manager->SpawnInfant(animalType);
        if (infant == nullptr) break;
        infant->transform().SetParent(transform().parent(), true);
        infant->transform().SetPosition(Position());
        infant->transform().SetLocalScale(glm::vec3(startingSize));
        // With 60 and 100 as bounds, a curve value of 0.25 gives 70 seconds.
        infant->timeUntilAdult =
            minGrowingTime + (maxGrowingTime - minGrowingTime) *
                                 std::clamp(growingTimeCurve.Evaluate(Uniform01()), 0.0f, 1.0f);
        {
            std::lock_guard lock(manager->herdListLock);
            herd->AddNewMember(*infant);
        }
        // Shown last, once its place, size and herd are set.
        infant->gameObject().SetActive(true);
        ++manager->MutableCounts(animalType).bred;
    }
}

void Animal::UpdateGrowth(float dt) {
    if (!isInfant) return;
    currentAge += dt;
    // Growth is one jump: the infant keeps startingSize until its time is up, then takes full
    // scale.
    if (currentAge > timeUntilAdult) {
        isInfant = false;
        transform().SetLocalScale(glm::vec3(1.0f));
    }
}

}  // namespace Kestrovan
