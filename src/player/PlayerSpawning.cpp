// The player's way into the world: start-up, placement on the starting chunk's ground, the
// delayed hand-over of control, recovery below the world, and saving.
#include <algorithm>
#include <cmath>

#include "blocks/Block.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "player/CharacterMotor.h"
#include "player/FlyingControls.h"
#include "player/InputController.h"
#include "player/Player.h"
#include "player/PlayerItems.h"
#include "saving/GameData.h"
#include "saving/Saving.h"
#include "streaming/ChunkManager.h"
#include "streaming/StreamedChunk.h"
#include "world/Chunk.h"
#include "world/WorldSettings.h"

namespace Kestrovan {
namespace {

// A stored survival value: absent or no number gives the fallback; the rest is kept in range.
float StoredValue(Saving* store, std::string_view key, float fallback, float maximum) {
    if (store == nullptr || !store->HasKey(key)) return fallback;
    const float value = store->GetFloat(key);
    if (!std::isfinite(value)) {
        engine::Debug::LogWarning(std::string("Stored ") + std::string(key) + " is no number; it starts at " +
                                  std::to_string(fallback));
        return fallback;
    }
    return std::clamp(value, 0.0f, maximum);
}

void SetLayerWithChildren(engine::GameObject& object, std::int32_t layer) {
    object.layer = layer;
    for (engine::Transform* child : object.transform().children()) child->gameObject().layer = layer;
}

}  // namespace

void Player::BecomeLocalPlayer() {
    isLocalPlayer = true;
    // The game data's spawn made it the player before the workers started, and the terrain
    // worker reads the link: a start-up that finds it already set writes nothing.
    if (Instance != this) Instance = this;
    if (PlayerLink::Current != this) PlayerLink::Current = this;
    playerTransform = &transform();
    // Once: the start-up that calls this again must not take the items' player back from a
    // stand-in installed since.
    if (PlayerItems* items = GetComponent<PlayerItems>(); items != nullptr && !items->IsAttached())
        items->Attach(*this);
}

void Player::BecomeRemoteCopy() {
    isLocalPlayer = false;
    // It stands still: no input turns it, no motor moves it, no sender reports its body.
    for (engine::Component* component : gameObject().GetComponentsInChildren<engine::Component>(true))
        component->SetEnabled(false);
    if (mainCameraTransform != nullptr) engine::Destroy(mainCameraTransform->gameObject());
    mainCameraTransform = nullptr;
    mouseInput.clear();
    if (const WorldSettings* settings = WorldSettings::Instance)
        SetLayerWithChildren(gameObject(), settings->animalLayer);
}

void Player::Start() {
    playerTransform = &transform();
    inputController = InputController::Instance;
    if (motor == nullptr) motor = GetComponent<Moving::CharacterMotor>();
    if (flyingControls == nullptr) flyingControls = GetComponent<FlyingControls>();
    if (collider == nullptr && motor != nullptr) collider = motor->controller;

    GameData* gameData = GameData::Instance;
    const WorldSettings* settings = WorldSettings::Instance;
    Saving* store = Saving::Instance;
    PrepareStartPosition();

    // Stored values are clamped into range and assigned: one read as damage would hurt the
    // player before it has entered the world.
    health = 0.0f;
    alive = true;
    UpdateHealth(StoredValue(store, HealthKey, maxHealth, maxHealth));
    runStats.lowestHealth = health;
    armour = 0.0f;
    UpdateArmour(StoredValue(store, ArmourKey, 0.0f, std::max(maxArmourValue, 0.0f)));
    hunger = 0.0f;
    UpdateHunger(StoredValue(store, HungerKey, services.maxHunger, services.maxHunger));

    if (!spawnStarted) SetEnabled(false);
    DisableEnableCamera(false);
    if (flyUpButton != nullptr) flyUpButton->SetActive(false);
    if (flyDownButton != nullptr) flyDownButton->SetActive(false);
    lastPosition = playerTransform->position();

    SetExperience(store != nullptr && store->HasKey(CurrentExperienceKey)
                      ? store->GetFloat(CurrentExperienceKey)
                      : 0.0f,
                  true);
    const std::int32_t level =
        store != nullptr && store->HasKey(CurrentLevelKey) ? store->GetInt(CurrentLevelKey) : 1;
    SetLevel(level >= 1 ? level : 1);

    if (gameData != nullptr && gameData->networkedGame && !isLocalPlayer) {
        BecomeRemoteCopy();
        return;
    }
    BecomeLocalPlayer();
    // Only the local player's view decides which slices are drawn.
    if (ChunkManager::Instance() != nullptr && mainCameraTransform != nullptr)
        ChunkManager::Instance()->SetCullingCamera(
            mainCameraTransform->gameObject().GetComponent<engine::Camera>());
    if (gameData == nullptr) return;
    // The game data's own spawn already set it; workers read it, so it is written only when new.
    if (!gameData->playerSpawned) gameData->playerSpawned = true;
    bool notFound = true;
    if (Chunk* start = gameData->GetPlayersStartingChunk(notFound); !notFound && start != nullptr) {
        Streamed(*start).RunStartingWorldChecks();
        return;
    }
    // Placed already (the world came first): that place stays.
    if (inStartingPosition) return;
    if (gameData->newSaveFile && settings != nullptr) {
        const auto s = static_cast<float>(ChunkRegistry::RegionSize() * ChunkManager::chunkWidth / 2);
        playerTransform->SetPosition(engine::Vector3(s, static_cast<float>(settings->maxTerrainHeight), s));
    } else if (!needsGroundPlacement) {
        playerTransform->SetPosition(gameData->playerStartingPosition);
    }
}

void Player::PrepareStartPosition() {
    // Once: the world may place the player before its own start-up runs, and that place stays.
    if (startPositionPrepared || playerTransform == nullptr) return;
    const GameData* gameData = GameData::Instance;
    const WorldSettings* settings = WorldSettings::Instance;
    Saving* store = Saving::Instance;
    if (settings == nullptr) return;
    startPositionPrepared = true;
    engine::Vector3 position = playerTransform->position();
    if (store != nullptr && store->HasKey(GameData::PlayerPositionKey) && gameData != nullptr) {
        position = gameData->playerStartingPosition;
        if (gameData->playerStartingDirection != engine::Vector3(0.0f))
            playerTransform->SetForward(engine::Vector3(gameData->playerStartingDirection.x, 0.0f,
                                                        gameData->playerStartingDirection.z));
        if (position.y < 0.0f) {
            position.y = static_cast<float>(settings->totalWorldHeight + 1);
            needsGroundPlacement = true;
        }
    } else {
        position.y = static_cast<float>(settings->seaLevel + settings->maxTerrainHeight + 1);
        needsGroundPlacement = true;
    }
    playerTransform->SetPosition(position);
}

void Player::MoveToReadyPosition(Chunk* chunk, const BlockPosition& localPosition) {
    if (inStartingPosition) {
        engine::Debug::LogError("Attempting to spawn player more than once!");
        return;
    }
    inStartingPosition = true;
    if (playerTransform == nullptr) playerTransform = &transform();
    PrepareStartPosition();
    const GameData* gameData = GameData::Instance;
    const WorldSettings* settings = WorldSettings::Instance;
    const ChunkRegistry* registry = ChunkRegistry::Instance;
    const bool given = chunk != nullptr;
    BlockPosition position = localPosition;
    if (!given) {
        bool notFound = true;
        if (registry != nullptr && gameData != nullptr) {
            const BlockPosition region(gameData->playerStartingRegion.x(), 0,
                                       gameData->playerStartingRegion.z());
            chunk = registry->GetChunk(region, gameData->playerStartingChunk, notFound);
        }
        if (notFound || chunk == nullptr) {
            engine::Debug::LogError("Failed to find starting chunk! Moving player to world start");
            const float top = settings != nullptr ? static_cast<float>(settings->totalWorldHeight) : 0.0f;
            playerTransform->SetPosition(engine::Vector3(0.0f, top, 0.0f));
            notFound = true;
            chunk = nullptr;
            if (registry != nullptr && settings != nullptr)
                chunk = registry->GetChunk(BlockPosition(0, 0, 0),
                                           BlockPosition(0, settings->groundLevelChunkY, 0), notFound);
            if (notFound || chunk == nullptr) return;
            if (chunk->meshNeedsBuilt.load() || chunk->meshNeedsCalculated.load() ||
                chunk->terrainNeedsGenerated.load())
                return;
        }
    }
    if (!needsGroundPlacement) return;
    needsGroundPlacement = false;
    if (!given) {
        const std::int32_t half = ChunkManager::HalfChunkWidth;
        const std::int32_t ground = chunk->GetGroundPosition(half, half);
        if (ground < 0) {
            // No ground in the column: a grass block there would sit below the chunk. The player
            // starts at the top of the world and falls to whatever is there.
            const float top = settings != nullptr ? static_cast<float>(settings->totalWorldHeight) : 0.0f;
            playerTransform->SetPosition(engine::Vector3(static_cast<float>(chunk->indexX + half), top,
                                                         static_cast<float>(chunk->indexZ + half)));
            return;
        }
        // On the water, or in a hollow below it, the block stands at sea level: dry feet.
        const std::int32_t top = settings != nullptr ? std::max(ground, settings->seaLevel) : ground;
        position = BlockPosition(half, top - chunk->indexY, half);
        chunk->SetBlock(position, BlockType::Grass, {.updateMesh = true, .instant = true, .overwrite = true});
        position.AddY(1);
    }
    // Standing on the ground below the position, before anything moves it: no fall at the start.
    playerTransform->SetPosition(
        engine::Vector3(static_cast<float>(chunk->indexX + position.x()),
                        StandingHeight(static_cast<float>(position.y() + chunk->indexY) - 0.5f),
                        static_cast<float>(chunk->indexZ + position.z())));
    lastPosition = playerTransform->position();
}

float Player::StandingHeight(float groundTop) const {
    const engine::CharacterController* body = motor != nullptr ? motor->controller : nullptr;
    const float feet = body != nullptr ? body->center().y - body->height() * 0.5f : -1.0f;
    const float skin = body != nullptr ? body->skinWidth : 0.0f;
    return groundTop - feet + skin;
}

void Player::CheckAndSpawnIntoWorld() {
    const ChunkRegistry* world = ChunkRegistry::Instance;
    if (!enabled() && inStartingPosition && world != nullptr && world->CanSpawnIntoWorld()) SpawnIntoWorld();
}

void Player::SpawnIntoWorld() {
    SetEnabled(true);
    // The world may let the player in before its own start-up ran, and the loading timeout may
    // ask again: one hand-over only, or a stored flight would be switched on and off again.
    if (spawnStarted) return;
    spawnStarted = true;
    if (services.enteredWorld) services.enteredWorld();
    StartCoroutine(SpawnRoutine());
    if (ChunkManager* manager = ChunkManager::Instance()) manager->startingAreaLoaded = true;
}

engine::Routine Player::SpawnRoutine() {
    co_await engine::WaitForSecondsRealtime{spawningDelay};
    FinishSpawning();
}

void Player::FinishSpawning() {
    Saving* store = Saving::Instance;
    const bool storedFlying = store != nullptr && store->HasKey(FlyingKey) && store->GetBool(FlyingKey);
    // The controller is the body's collider in flight too.
    if (motor != nullptr && motor->controller != nullptr) motor->controller->SetEnabled(true);
    if (storedFlying && enableFlying && flyingControls != nullptr) {
        ToggleFlying();
    } else if (motor != nullptr) {
        // Stored flight without flying allowed would leave neither flight nor the motor.
        motor->SetEnabled(true);
    }
    if (WorldSettings* settings = WorldSettings::Instance) settings->worldLoaded = true;
    DisableEnableCamera(true);
    if (cameraRay != nullptr) cameraRay->SetEnabled(true);
    hasControl = true;
    if (!runStats.controlAt) runStats.controlAt = engine::Time::unscaledTime;
}

void Player::RecoverFromFall() {
    if (playerTransform == nullptr) return;
    const WorldSettings* settings = WorldSettings::Instance;
    const ChunkRegistry* registry = ChunkRegistry::Instance;
    const engine::Vector3 p = playerTransform->position();
    const float top = settings != nullptr ? static_cast<float>(settings->totalWorldHeight) : 0.0f;
    ++runStats.fellBelowWorld;
    engine::Vector3 target(p.x, top, p.z);
    if (registry != nullptr && settings != nullptr) {
        bool notFound = true;
        const engine::Vector3 probe(
            p.x, static_cast<float>(settings->groundLevelChunkY * ChunkManager::chunkHeight), p.z);
        if (Chunk* chunk = registry->PositionToChunk(probe, notFound); !notFound && chunk != nullptr) {
            // The column holding the player, rounded as blocks are; its ground is a world height.
            const BlockPosition local = chunk->PositionToBlockIndex(probe);
            const std::int32_t x = std::clamp(local.x(), 0, ChunkManager::chunkWidth - 1);
            const std::int32_t z = std::clamp(local.z(), 0, ChunkManager::chunkWidth - 1);
            const std::int32_t ground = chunk->GetGroundPosition(x, z);
            if (ground >= 0) target.y = static_cast<float>(ground) + 1.5f;
        }
    }
    playerTransform->SetPosition(target);
    // Put back, not landed: the fall's speed must not hurt on arrival.
    if (motor != nullptr) motor->SetVelocity(engine::Vector3(0.0f));
    lastPosition = target;
}

void Player::SaveData() {
    Saving* store = Saving::Instance;
    // Until the hand-over the state is not the player's yet: the stored values may not have been
    // read, and a stored flight is not back on; writing it would put defaults over them.
    if (!hasControl || !enabled() || playerTransform == nullptr || store == nullptr) return;
    if (ChunkRegistry::Instance == nullptr) return;
    bool notFound = true;
    const engine::Vector3 position = playerTransform->position();
    const Chunk* chunk = ChunkRegistry::Instance->GetChunkAtPosition(position, notFound);
    if (notFound || chunk == nullptr) return;
    // Over ground that is not the saved world's, the place it was saved at stays.
    if (!GroundUnsound()) {
        store->SetVector3(GameData::PlayerPositionKey, position);
        store->SetVector3(GameData::PlayerDirectionKey,
                          playerTransform->forward() * GameData::StoredDirectionScale);
        store->SetVector3(GameData::PlayerRegionKey, chunk->regionIndex.ToVector());
        store->SetVector3(GameData::PlayerChunkKey, chunk->chunkIndex.ToVector());
    }
    store->SetFloat(HealthKey, health);
    store->SetFloat(ArmourKey, armour);
    store->SetFloat(HungerKey, hunger);
    store->SetBool(FlyingKey, IsFlying());
    store->SetFloat(CurrentExperienceKey, currentExperience);
    store->SetInt(CurrentLevelKey, currentLevel);
}

void Player::OnApplicationQuit() {
    SaveData();
}

float Player::FeetY() const {
    if (playerTransform == nullptr) return 0.0f;
    const engine::CharacterController* body = motor != nullptr ? motor->controller : nullptr;
    const float offset = body != nullptr ? body->center().y - body->height() * 0.5f : -1.0f;
    return playerTransform->position().y + offset;
}

std::optional<float> Player::GroundTopY() const {
    const ChunkRegistry* registry = ChunkRegistry::Instance;
    if (playerTransform == nullptr || registry == nullptr) return std::nullopt;
    const engine::Vector3 p = playerTransform->position();
    bool notFound = true;
    Chunk* chunk = registry->GetChunkAtPosition(p, notFound);
    if (notFound || chunk == nullptr) return std::nullopt;
    const BlockPosition local = chunk->PositionToBlockIndex(p);
    if (local.x() < 0 || local.x() >= ChunkManager::chunkWidth || local.z() < 0 ||
        local.z() >= ChunkManager::chunkWidth)
        return std::nullopt;
    // The highest solid block at or below the feet, so a cave roof or a tree above does not count.
    const std::int32_t feet =
        static_cast<std::int32_t>(std::floor(FeetY() - static_cast<float>(chunk->indexY)));
    for (std::int32_t y = std::min(feet, ChunkManager::chunkHeight - 1); y >= 0; --y) {
        const Block& block = chunk->GetBlock(local.x(), y, local.z());
        if (block.colliderType != ColliderType::None && !block.colliderIsTrigger)
            return static_cast<float>(y + chunk->indexY) + 0.5f;
    }
    return std::nullopt;
}

bool Player::IsFlying() const {
    return flyingControls != nullptr && flyingControls->enabled();
}

void Player::ConnectToWorld(GameData& gameData, WorldSettings& settings) {
    gameData.adoptLocalPlayer = [](engine::GameObject& object) {
        Player* player = object.GetComponent<Player>();
        if (player == nullptr) return false;
        player->BecomeLocalPlayer();
        return true;
    };
    settings.loadingTimedOut = [] {
        const GameData* game = GameData::Instance;
        Player* player = Player::Instance;
        if (game && game->playerSpawned && player && !player->enabled()) player->SpawnIntoWorld();
    };
}

}  // namespace Kestrovan
