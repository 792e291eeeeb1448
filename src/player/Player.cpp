// The player's survival state: health, armour, hunger, breath, skill, experience, and the
// per-frame step that runs once the player has entered the world.
#include "player/Player.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "audio/AudioDatabase.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "meshing/ChunkMeshBuilder.h"
#include "player/CharacterMotor.h"
#include "player/FlyingControls.h"
#include "player/InputController.h"
#include "player/MouseLook.h"
#include "player/PlayerItems.h"
#include "saving/Statistics.h"
#include "streaming/ChunkManager.h"
#include "streaming/ChunkSubMesh.h"
#include "streaming/StreamedChunk.h"
#include "world/Chunk.h"
#include "world/WorldSettings.h"

namespace Kestrovan {
namespace {

// A stored value that is no number counts as absent.
float Finite(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

}  // namespace

Player::~Player() {
    // Both shared pointers are cleared only while they still name this player, so a successor that
    // has already taken over keeps its place.
    if (Instance == this) Instance = nullptr;
    if (PlayerLink::Current == this) PlayerLink::Current = nullptr;
}

void Player::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    if (PlayerLink::Current == this) PlayerLink::Current = nullptr;
    // The view goes with the player.
    if (isLocalPlayer && ChunkManager::Instance() != nullptr)
        ChunkManager::Instance()->SetCullingCamera(nullptr);
    // The tool in hand lives in the items link; neither may outlive the other's use of it.
    if (PlayerItems* items = GetComponent<PlayerItems>(); items != nullptr && items->player == this)
        items->Detach();
}

// Redirects the links into the scene. A new pointer to a part of the player's object must be added
// here, or a clone would go on using the source's part.
void Player::OnCloned(const engine::CloneMap& map) {
    mainCameraTransform = map.Map(mainCameraTransform);
    for (MouseLook*& look : mouseInput) look = map.Map(look);
    motor = map.Map(motor);
    collider = map.Map(collider);
    flyingControls = map.Map(flyingControls);
    cameraRay = map.Map(cameraRay);
    flyUpButton = map.Map(flyUpButton);
    flyDownButton = map.Map(flyDownButton);
}

float Player::Now() const {
    return static_cast<float>(engine::Time::realtimeSinceStartup());
}

// Sends the value as a fraction of its maximum; a maximum of 0 gives an empty bar instead of a
// division by zero. While the intro runs (timer above -1) nothing is sent from here, and
// StepStatIntro sends the current values at its end.
void Player::SetBar(HudBar bar, float value, float maximum) const {
    if (!services.setBar || statIntroTimer > -1.0f) return;
    services.setBar(bar, maximum > 0.0f ? value / maximum : 0.0f);
}

void Player::PlaySound(SoundKind sound, SoundGroup group) const {
    if (AudioDatabase::Instance != nullptr && playerTransform != nullptr)
        AudioDatabase::Instance->PlaySound(sound, group, playerTransform->position());
}

// Negative amounts are damage, positive ones healing. Armour reduces damage only: with armour 50
// of 100 and a reduction of 0.8, -10 becomes -10 × (1 - 0.5 × 0.8) = -6. Reaching 0 runs Die once,
// since alive stays false until a later change leaves health above 0.
void Player::UpdateHealth(float amount) {
    // NaN would pass both bounds checks below and stay in health for good.
    if (!std::isfinite(amount)) {
        engine::Debug::LogWarning("Health change is no number; ignored");
        return;
    }
    float a = amount;
    if (a < 0.0f && armour > 0.0f && maxArmourValue > 0.0f) {
        a *= 1.0f - std::min(armour / maxArmourValue, 1.0f) * armourReductionValue;
        if (items != nullptr) items->WearArmour();
    }
    health += a;
    if (health > maxHealth) health = maxHealth;
    if (health <= 0.0f) {
        health = 0.0f;
        if (alive) {
            alive = false;
            Die();
        }
    } else {
        alive = true;
    }
    SetBar(HudBar::Health, health, maxHealth);
    if (runStats.lowestHealth) runStats.lowestHealth = std::min(*runStats.lowestHealth, health);
    if (a < 0.0f) PlaySound(takingDamageSound, takingDamageSoundGroup);
}

void Player::UpdateArmour(float amount) {
    if (!std::isfinite(amount)) return;
    // The inner max keeps the range valid, as std::clamp is undefined when the upper bound is
    // below the lower.
    armour = std::clamp(armour + amount, 0.0f, std::max(maxArmourValue, 0.0f));
    SetBar(HudBar::Armour, armour, maxArmourValue);
}

void Player::SetMaxArmour(float value) {
    maxArmourValue = std::isfinite(value) ? std::max(value, 0.0f) : 0.0f;
    // Armour above a lowered ceiling would make the reduction larger than the damage.
    armour = std::clamp(armour, 0.0f, maxArmourValue);
    SetBar(HudBar::Armour, armour, maxArmourValue);
}

void Player::UpdateHunger(float amount) {
    if (!std::isfinite(amount)) return;
    // Fullness blocks losses only: within fullnessDuration seconds of a meal hunger does not fall,
    // while gains still count.
    if (amount < 0.0f && Now() - lastMealTime <= fullnessDuration) return;
    hunger = std::clamp(hunger + amount, 0.0f, services.maxHunger);
    // StepSurvival acts on these two flags, so they must follow each change of hunger. With
    // thresholds of 50 to regenerate and 10 to starve, a hunger of 30 does neither.
    canRegenerate = hunger >= minimumHungerToRegenerateHealth;
    isStarving = !canRegenerate && hunger <= maximumHungerToLoseHealth;
    SetBar(HudBar::Hunger, hunger, services.maxHunger);
}

// A snack never shortens the fullness of an earlier meal: 60 s followed by a food of 20 s stays 60
// s, counted from the new meal.
void Player::Eat(const HeldItem& food) {
    fullnessDuration = std::max(fullnessDuration, food.feelingFullTime);
    lastMealTime = Now();
    UpdateHunger(food.hungerGain);
    if (Statistics::Instance != nullptr) Statistics::Instance->IncrementStat(StatisticKind::FoodEaten, 1);
}

// The fixed upward 0.5 lifts the push and keeps the vector non-zero even when the source shares
// the player's x and z. A source 2 units away along x gives (2, 0.5, 0), normalized to about
// (0.97, 0.24, 0) and then scaled by power.
void Player::KnockBack(const engine::Vector3& source, float power) {
    if (power <= 0.0f || motor == nullptr || playerTransform == nullptr) return;
    const engine::Vector3 p = playerTransform->position();
    const engine::Vector3 direction =
        engine::Vec3::Normalized(engine::Vector3(p.x - source.x, 0.5f, p.z - source.z));
    motor->AddKnockBackForce(direction * power, 0.5f);
}

void Player::RegisterMovement(const engine::Vector3& v) {
    // Only the horizontal part counts, so a straight fall makes no footsteps. The surplus over a
    // step is carried on to the next one instead of being dropped.
    stepDistance += v.x * v.x + v.z * v.z;
    if (stepDistance > distancePerStep) {
        stepDistance -= distancePerStep;
        PlaySound(currentStepsSound, currentStepsSoundGroup);
    }
}

void Player::OnEnterWater() {
    if (playerTransform != nullptr) lastPosition = playerTransform->position();
    // Breath is measured from this moment: Update passes the time since then to UpdateOxygen.
    waterEntryTime = Now();
}

void Player::OnLeaveWater() {
    if (playerTransform != nullptr) lastPosition = playerTransform->position();
    isDrowning = false;
}

// Flying and swimming waive the hunger cost, but the jump is still counted, and Update tracks its
// rise until the motor reports the jump over.
void Player::OnJump() {
    ++runStats.jumps;
    jumpStartFeet = FeetY();
    trackingJump = true;
    const bool flying = flyingControls != nullptr && flyingControls->enabled();
    const bool swimming = motor != nullptr && motor->swimming.enabled;
    if (!flying && !swimming) UpdateHunger(-std::abs(jumpingDecrease));
}

// Past the breath time, damage comes in ticks on lastHealthTickTime, a clock shared with
// regeneration in StepSurvival, which isDrowning also holds back. The bar goes straight to the
// service, so the intro does not delay it: 6 s under water with 15 s of breath gives (15 - 6) / 15
// = 0.6.
void Player::UpdateOxygen(float elapsed, float frameDuration) {
    (void)frameDuration;
    const float breath = baseUnderwaterBreathTime * underWaterBreathingMultiplier;
    if (elapsed > breath) {
        isDrowning = true;
        const float now = Now();
        if (now - lastHealthTickTime > takeDamageWhileDrowningTick) {
            // The whole tick's damage: scaled by one frame's length it would hardly hurt.
            UpdateHealth(-healthLostByDrowning);
            PlaySound(drowningSound, drowningSoundGroup);
            lastHealthTickTime = now;
        }
    }
    if (services.setBar) services.setBar(HudBar::Oxygen, breath > 0.0f ? (breath - elapsed) / breath : 0.0f);
}

void Player::Die() {
    ApplySkillLoss();
    engine::Debug::Log("Player Dead");
}

// The first loss after a gain only sets a flag, and later ones cost a point each: three losses
// from 5 leave 5, 4 and 3. At 0 nothing happens.
void Player::ApplySkillLoss() {
    if (skillValue <= 0) return;
    if (diedSinceSkillGain)
        --skillValue;
    else
        diedSinceSkillGain = true;
}

void Player::DecreaseSkill() {
    ApplySkillLoss();
}

void Player::IncreaseSkill() {
    if (skillValue < maxSkillValue) ++skillValue;
    diedSinceSkillGain = false;
    percentageSkill =
        maxSkillValue > 0 ? static_cast<float>(skillValue) / static_cast<float>(maxSkillValue) : 0.0f;
}

// Falling speeds are negative. With bounds of -10 and -30, a landing at -20 gives t = (-20 + 10) /
// -20 = 0.5, halfway between the two damage values. The negated comparison also returns 0 for a
// NaN speed.
float Player::LandingDamage(float velocityY) const {
    if (!(velocityY < minFallingDamageSpeed)) return 0.0f;
    const float span = maxFallingDamageSpeed - minFallingDamageSpeed;
    // Equal bounds: any landing past them deals the full damage.
    const float t = span == 0.0f ? 1.0f : std::clamp((velocityY - minFallingDamageSpeed) / span, 0.0f, 1.0f);
    return damageAtMinSpeed + (damageAtMaxSpeed - damageAtMinSpeed) * t;
}

void Player::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    // One move can report several contacts; remembering moveCount lets only the first damaging one
    // count. Contacts without downward motion are no landing.
    if (hit.moveDirection.y < 0.0f && motor != nullptr && motor->moveCount != lastLandingMove) {
        const float damage = LandingDamage(motor->velocity().y);
        if (damage != 0.0f) {
            lastLandingMove = motor->moveCount;
            UpdateHealth(damage);
        }
    }
    const WorldSettings* settings = WorldSettings::Instance;
    if (hit.gameObject == nullptr || settings == nullptr || hit.gameObject->layer != settings->hiddenLayer)
        return;
    if (auto* slice = hit.gameObject->GetComponent<ChunkSubMesh>();
        slice != nullptr && slice->chunk != nullptr && playerTransform != nullptr) {
        Streamed(*slice->chunk).CollidedWithPlayer(playerTransform->position());
    }
}

void Player::AddExperience() {
    AddExperience(experiencePerItem);
}

// Reaching the threshold exactly is not enough to level up. With 100 needed, 90 plus 25 raises the
// level and leaves 15. A negative amount makes no sound and cannot take experience below 0.
void Player::AddExperience(float amount) {
    if (!std::isfinite(amount)) return;
    currentExperience += amount;
    if (currentExperience > experienceUntilLevelUp) {
        ++currentLevel;
        currentExperience -= experienceUntilLevelUp;
        PlaySound(leveledUpSound, leveledUpSoundGroup);
    } else {
        if (amount > 0.0f) PlaySound(earnedExperienceSound, earnedExperienceSoundGroup);
        if (currentExperience < 0.0f) currentExperience = 0.0f;
    }
}

void Player::SetExperience(float value, bool force) {
    if (force) currentExperience = Finite(value, 0.0f);
}

void Player::SetLevel(std::int32_t level) {
    currentLevel = level;
}

void Player::DisableEnableCamera(bool enable) {
    for (MouseLook* look : mouseInput) {
        if (look != nullptr) look->SetEnabled(enable);
    }
}

void Player::MoveBySpeedKeys(float change) {
    if (motor != nullptr) {
        // The sideways speed divides the speed ellipse; no speed may reach 0.
        constexpr float Floor = 0.5f;
        // The floor stops a step of -1 from 1.2 at 0.5, not 0.2. Sprinting moves by twice the
        // change.
        auto& m = motor->movement;
        m.maxForwardSpeed = std::max(Floor, m.maxForwardSpeed + change);
        m.maxBackwardsSpeed = std::max(Floor, m.maxBackwardsSpeed + change);
        m.maxSidewaysSpeed = std::max(Floor, m.maxSidewaysSpeed + change);
        m.maxSprintingSpeed = std::max(Floor, m.maxSprintingSpeed + 2.0f * change);
    }
    if (flyingControls != nullptr)
        flyingControls->horizontalSpeed = std::max(0.5f, flyingControls->horizontalSpeed + change);
    engine::Debug::LogError(fmt::format("New Max Speed. Moving: {} Flying: {}",
                                        motor != nullptr ? motor->movement.maxForwardSpeed : 0.0f,
                                        flyingControls != nullptr ? flyingControls->horizontalSpeed : 0.0f));
}

// Fills three bars from empty over statIntroTime seconds. With 2 s and the timer at 0.5 the share
// is 0.25, so 80 of 100 health shows as 0.2.
void Player::StepStatIntro(float dt) {
    if (statIntroTimer <= -1.0f) return;
    const float maxHunger = services.maxHunger;
    auto fraction = [](float value, float maximum) { return maximum > 0.0f ? value / maximum : 0.0f; };
    if (statIntroTimer < statIntroTime) {
        statIntroTimer += dt;
        const float share = statIntroTime > 0.0f ? std::min(statIntroTimer / statIntroTime, 1.0f) : 1.0f;
        if (services.setBar) {
            services.setBar(HudBar::Armour, share * fraction(armour, maxArmourValue));
            services.setBar(HudBar::Health, share * fraction(health, maxHealth));
            services.setBar(HudBar::Hunger, share * fraction(hunger, maxHunger));
        }
        return;
    }
    // Must come before the SetBar calls, which send nothing while the timer is above -1.
    statIntroTimer = -1.0f;
    SetBar(HudBar::Armour, armour, maxArmourValue);
    SetBar(HudBar::Health, health, maxHealth);
    SetBar(HudBar::Hunger, hunger, maxHunger);
}

// The order matters: the fall recovery runs before movement is charged, the charge updates the
// hunger flags, and StepSurvival then acts on them. Drowning is tested afterwards, so a first
// drowning tick holds back regeneration from the next frame on.
void Player::Update() {
    if (inputController == nullptr) inputController = InputController::Instance;
    StepStatIntro(engine::Time::deltaTime);
    if (inputController != nullptr) {
        if (inputController->leftMouseButton) {
            // Negating the absolute value makes the setting a cost whatever its sign.
            if (currentTool != nullptr) UpdateHunger(-std::abs(toolSwingingDecrease));
        }
        if (inputController->KeyDown(InputAction::IncreaseSpeed)) MoveBySpeedKeys(1.0f);
        if (inputController->KeyDown(InputAction::DecreaseSpeed)) MoveBySpeedKeys(-1.0f);
        if (inputController->KeyDown(InputAction::ShowBlockCount))
            engine::Debug::LogError(fmt::format("Block Count:{}", ChunkMeshBuilder::meshedBlockCount.load()));
        if (inputController->rightMouseButton && items != nullptr) {
            if (const std::optional<HeldItem> item = items->CurrentItem()) UseHeldItem(*item);
        }
    }
    HoldOverUnsoundGround();
    if (playerTransform != nullptr && playerTransform->position().y < 0.0f) RecoverFromFall();

    // Hunger by the distance moved. The last position is kept every frame, so a fall or a ride
    // is not charged at the next step, and the charge does not depend on the frame rate.
    if (playerTransform != nullptr) {
        const engine::Vector3 now = playerTransform->position();
        const bool moving = inputController != nullptr &&
                            (inputController->horizontal != 0.0f || inputController->vertical != 0.0f);
        if (moving) {
            const float d = glm::length(now - lastPosition);
            const bool swimming = motor != nullptr && motor->swimming.enabled;
            UpdateHunger(-(std::abs(swimming ? swimmingDecrease : walkingDecrease) * d));
        }
        lastPosition = now;
    }
    StepSurvival(Now());
    if (motor != nullptr && motor->swimming.enabled && enableDrowning)
        UpdateOxygen(Now() - waterEntryTime, engine::Time::deltaTime);

    if (trackingJump) {
        // Measured before the tracking ends, so the frame in which the jump ends still counts.
        runStats.maxRise = std::max(runStats.maxRise, FeetY() - jumpStartFeet);
        if (motor != nullptr && !motor->jumping.jumping) trackingJump = false;
    }
}

// Starvation goes first, and a call makes at most one of the two changes. Each compares real time
// with its own clock, so the pace follows seconds, not the number of frames.
void Player::StepSurvival(float now) {
    if (isStarving && now - lastStarvingTickTime > starvingTickTime) {
        UpdateHealth(-starvingDamage);
        lastStarvingTickTime = now;
    } else if (canRegenerate && !isDrowning && now - lastHealthTickTime > healthRegeneratingSpeed) {
        UpdateHealth(foodRecoveryAmount);
        lastHealthTickTime = now;
    }
}

// Read after the frame's Update calls, so the cached direction includes the mouse turn made in
// this frame.
void Player::LateUpdate() {
    if (mainCameraTransform != nullptr) cameraForward = mainCameraTransform->forward();
}

}  // namespace Kestrovan
