#pragma once
// The player in the world: survival state (health, armour, hunger, breath), the difficulty skill,
// experience, the hand's tool and the player's part of every action; it enters the generated
// world at start-up, recovers from falls below it and saves its state into the slot store.
// Movement is the motor's (fed by the first-person input or, in flight, the flying controls).
// The local player is Instance and the world's PlayerLink. Main thread only.
#include <cstdint>
#include <optional>
#include <vector>

#include "base/BlockPosition.h"
#include "base/FaceDirection.h"
#include "blocks/SoundGroup.h"
#include "blocks/SoundKind.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/net/NetworkBehaviour.h"
#include "player/PlayerServices.h"
#include "world/PlayerLink.h"

namespace engine {
class Camera;
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace Moving {
class CharacterMotor;
}

namespace Kestrovan {

class BlockRef;
class Chunk;
class FlyingControls;
class GameData;
class InputController;
class MouseLook;
class PlayerItems;
class WorldSettings;

// What a run report tells about the player.
struct PlayerRunStats {
    std::int32_t jumps = 0;
    // Highest the feet rose above where a jump started.
    float maxRise = 0.0f;
    std::int32_t fellBelowWorld = 0;
    // The least health since the stored health was read at start-up.
    std::optional<float> lowestHealth;
    // Seconds of play (unscaled) when the player was given control; none while it still waits.
    std::optional<double> controlAt;
};

// A networked behaviour whose own state is empty: its serialisation writes and reads nothing.
class Player : public engine::Cloneable<Player, engine::NetworkBehaviour>, public PlayerLink {
public:
    static inline Player* Instance = nullptr;

    static constexpr std::string_view HealthKey = "playerHealth";
    static constexpr std::string_view ArmourKey = "playerArmour";
    static constexpr std::string_view HungerKey = "playerHunger";
    static constexpr std::string_view FlyingKey = "playerFlying";
    static constexpr std::string_view CurrentExperienceKey = "CurrentExperience";
    static constexpr std::string_view CurrentLevelKey = "CurrentLevel";

    // --- Settings (the scene's values; defaults where the player has its own). ---
    float holdingDelay = 0.5f;
    float clickingDelay = 0.25f;
    float spawningDelay = 1.5f;
    float strengthMultiplier = 1.0f;
    float statIntroTime = 1.0f;
    float maxHealth = 20.0f;
    float armourReductionValue = 0.5f;
    float knockBackPower = 500.0f;
    std::int32_t maxSkillValue = 10;
    bool enableDrowning = true;
    float baseUnderwaterBreathTime = 30.0f;
    float underWaterBreathingMultiplier = 1.0f;
    float healthLostByDrowning = 0.5f;
    float takeDamageWhileDrowningTick = 5.0f;
    float minimumHungerToRegenerateHealth = 18.0f;
    float maximumHungerToLoseHealth = 0.0f;
    float healthRegeneratingSpeed = 0.5f;
    float starvingTickTime = 0.25f;
    float foodRecoveryAmount = 5.0f;
    float starvingDamage = 1.0f;
    float minFallingDamageSpeed = -12.0f;
    float maxFallingDamageSpeed = -20.0f;
    float damageAtMinSpeed = -1.0f;
    float damageAtMaxSpeed = -10.0f;
    float experiencePerItem = 0.1f;
    float experienceUntilLevelUp = 1.0f;
    bool enableFlying = true;
    float distancePerStep = 0.25f;
    // Hunger costs, positive: each is taken off the hunger.
    float walkingDecrease = 0.001f;
    float swimmingDecrease = 0.01f;
    float jumpingDecrease = 0.05f;
    float toolSwingingDecrease = 0.01f;
    SoundKind currentStepsSound = SoundKind::None, takingDamageSound = SoundKind::None,
              drowningSound = SoundKind::None, earnedExperienceSound = SoundKind::None,
              leveledUpSound = SoundKind::None, enterWaterSound = SoundKind::None;
    SoundGroup currentStepsSoundGroup = SoundGroup::None, takingDamageSoundGroup = SoundGroup::None,
               drowningSoundGroup = SoundGroup::None, earnedExperienceSoundGroup = SoundGroup::None,
               leveledUpSoundGroup = SoundGroup::None, enterWaterSoundGroup = SoundGroup::None;

    // --- Scene references. ---
    engine::Transform* mainCameraTransform = nullptr;
    std::vector<MouseLook*> mouseInput;
    Moving::CharacterMotor* motor = nullptr;
    engine::Collider* collider = nullptr;
    FlyingControls* flyingControls = nullptr;
    // The camera-ray targeting, switched on once the player has control.
    engine::Component* cameraRay = nullptr;
    engine::GameObject* flyUpButton = nullptr;
    engine::GameObject* flyDownButton = nullptr;
    PlayerServices services;
    // The item link while it serves this player (from its Attach to its Detach): the held
    // stack's uses, food and wear go through it. None for a copy of another player.
    PlayerItems* items = nullptr;

    // --- State. ---
    float health = 0.0f;
    float armour = 0.0f;
    float hunger = 0.0f;
    std::int32_t skillValue = 0;
    float percentageSkill = 0.0f;
    bool diedSinceSkillGain = false;
    bool isDrowning = false;
    bool canRegenerate = false;
    bool isStarving = false;
    float fullnessDuration = 0.0f;
    float lastMealTime = 0.0f;
    float waterEntryTime = 0.0f;
    float lastHealthTickTime = 0.0f;
    float lastStarvingTickTime = 0.0f;
    float statIntroTimer = 0.0f;
    engine::Vector3 lastPosition{0.0f};
    engine::Vector3 cameraForward{0.0f};
    std::vector<engine::Vector3> facingDirections{
        {-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -1.0f}};
    float stepDistance = 0.0f;
    bool inStartingPosition = false;
    bool needsGroundPlacement = false;
    bool startPositionPrepared = false;
    const HeldTool* currentTool = nullptr;
    float currentExperience = 0.0f;
    std::int32_t currentLevel = 1;
    InputController* inputController = nullptr;
    FaceDirection lastFaceDirectionHit = FaceDirection::Top;
    PlayerRunStats runStats;

    Player() = default;
    Player(const Player&) = default;
    ~Player() override;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;
    void OnCloned(const engine::CloneMap& map) override;

    // --- Survival (Player.cpp). ---
    void UpdateHealth(float amount);
    void UpdateArmour(float amount);
    // The armour ceiling changed (a piece was worn or taken off).
    void SetMaxArmour(float value);
    float maxArmour() const { return maxArmourValue; }
    void UpdateHunger(float amount);
    void Eat(const HeldItem& food);
    void KnockBack(const engine::Vector3& source, float power);
    void RegisterMovement(const engine::Vector3& displacement);
    void OnEnterWater();
    void OnLeaveWater();
    void OnJump();
    void UpdateOxygen(float elapsed, float frameDuration);
    void IncreaseSkill();
    void DecreaseSkill();
    // The health change of a landing at vertical speed velocityY; 0 when it does not hurt.
    float LandingDamage(float velocityY) const;
    void AddExperience();
    void AddExperience(float amount);
    void SetExperience(float value, bool force);
    void SetLevel(std::int32_t level);
    void DisableEnableCamera(bool enable);
    void MoveBySpeedKeys(float change);

    // --- Entering the world and saving (PlayerSpawning.cpp). ---
    engine::Transform* PlayerTransform() const override { return playerTransform; }
    bool EnteredWorld() const override { return enabled(); }
    bool InStartingPosition() const override { return inStartingPosition; }
    // The spawn delay is over: the stored state is in place and the keys move the player.
    bool HasControl() const { return hasControl; }
    FaceDirection LastFaceDirectionHit() const override { return lastFaceDirectionHit; }
    void MoveToReadyPosition(Chunk* chunk, const BlockPosition& localPosition) override;
    // Where the player waits for its ground: the stored place, or high over a new world's start
    // (which needs a ground placement). Once, by the start-up or by an earlier placement.
    void PrepareStartPosition();
    // The body's height (its object's y) with the feet on a ground whose top is at groundTop.
    float StandingHeight(float groundTop) const;
    void CheckAndSpawnIntoWorld() override;
    void SpawnIntoWorld() override;
    // The end of the spawn delay: flight or the motor, the world counts as loaded, the view moves.
    void FinishSpawning();
    // Below y = 0: back on the ground of the column, or at the top of the world.
    void RecoverFromFall();
    void SaveData();
    // While the ground under the player is not what its world saved (its record unreadable or
    // damaged, or not loaded yet), the player stays where it is (PlayerGroundHold.cpp).
    bool GroundUnsound() const;
    void HoldOverUnsoundGround();
    // The feet's height and the top face of the ground under them, for the run report.
    float FeetY() const;
    std::optional<float> GroundTopY() const;
    bool IsFlying() const;
    // Makes this the local player (Instance and the world's link); the game data's spawn does it.
    void BecomeLocalPlayer();
    // Another player's copy in a networked game: every behaviour off, no camera, on the animal
    // layer with its children, never Instance. Nothing enables it again.
    void BecomeRemoteCopy();
    static void ConnectToWorld(GameData& gameData, WorldSettings& settings);

    // --- Actions (PlayerActions.cpp). ---
    void BlockClicked(const BlockRef& block);
    void SetCurrentTool(const HeldTool* tool);
    // Each frame the camera ray rests on an animal: a primary press attacks, a secondary one feeds.
    void HoveringOverAnimal(AnimalTarget& animal);
    void UseHeldItem(const HeldItem& item);
    FaceDirection GetDirectionFacing(bool flip) const override;
    bool CanClimbHigher() const;
    void GetIntoMineCart(const engine::Vector3& position);
    void ExitMinecart();
    void ToggleFlying();

private:
    void Die();
    void ApplySkillLoss();
    void SetBar(HudBar bar, float value, float maximum) const;
    void PlaySound(SoundKind sound, SoundGroup group) const;
    void StepStatIntro(float dt);
    void StepSurvival(float now);
    engine::Routine SpawnRoutine();
    float Now() const;

    engine::Transform* playerTransform = nullptr;
    float maxArmourValue = 0.0f;
    // Health was above 0 since the last death: a player lying at 0 dies once, not on every hit.
    bool alive = true;
    // The motor move that last hurt on landing: one landing is one hit, however many triangles
    // it touches.
    std::uint64_t lastLandingMove = 0;
    float jumpStartFeet = 0.0f;
    bool trackingJump = false;
    bool spawnStarted = false;
    bool hasControl = false;
    std::optional<engine::Vector3> heldAt;
};

}  // namespace Kestrovan
