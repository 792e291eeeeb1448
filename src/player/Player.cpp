#include "player/Player.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "saving/Saving.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"
#include "saving/GameData.h"
#include "world/WorldSettings.h"

namespace Kestrovan {

Player::~Player() {
    if (Instance == this) Instance = nullptr;
}

void Player::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Player::RecordTransform() {
    playerTransform = &transform();
}

FaceDirection Player::GetDirectionFacing(bool horizontalOnly) const {
    const engine::Vector3 forward = playerTransform ? playerTransform->forward() : engine::Vector3(0, 0, 1);
    if (!horizontalOnly && std::abs(forward.y) > std::abs(forward.x) &&
        std::abs(forward.y) > std::abs(forward.z))
        return forward.y > 0 ? FaceDirection::Bottom : FaceDirection::Top;
    // The block's front faces back at the viewer.
    if (std::abs(forward.x) > std::abs(forward.z))
        return forward.x > 0 ? FaceDirection::Left : FaceDirection::Right;
    return forward.z > 0 ? FaceDirection::Back : FaceDirection::Front;
}

void Player::MoveToReadyPosition(Chunk* chunk, const BlockPosition& localPosition) {
    if (inStartingPosition) {
        engine::Debug::LogError("Attempting to spawn player more than once!");
        return;
    }
    inStartingPosition = true;
    if (!playerTransform) return;
    if (chunk) {
        playerTransform->SetPosition(chunk->Origin() + localPosition.ToVector() +
                                     engine::Vector3(0.0f, 1.5f, 0.0f));
    } else if (GameData::Instance) {
        playerTransform->SetPosition(GameData::Instance->playerStartingPosition);
    }
}

void Player::CheckAndSpawnIntoWorld() {
    // The registry answers for the world; the streaming chunk manager waits for its start area.
    const ChunkRegistry* world = ChunkRegistry::Instance;
    if (!enabled() && inStartingPosition && world != nullptr && world->CanSpawnIntoWorld()) SpawnIntoWorld();
}

void Player::SpawnIntoWorld() {
    SetEnabled(true);
}

void Player::SaveData() {
    Saving* store = Saving::Instance;
    if (!enabled() || !playerTransform || !store || !ChunkRegistry::Instance) return;
    bool notFound = true;
    const engine::Vector3 position = playerTransform->position();
    const Chunk* chunk = ChunkRegistry::Instance->GetChunkAtPosition(position, notFound);
    if (notFound || !chunk) return;
    store->SetVector3(GameData::PlayerPositionKey, position);
    store->SetVector3(GameData::PlayerDirectionKey,
                      playerTransform->forward() * GameData::StoredDirectionScale);
    store->SetVector3(GameData::PlayerRegionKey, chunk->regionIndex.ToVector());
    store->SetVector3(GameData::PlayerChunkKey, chunk->chunkIndex.ToVector());
}

void Player::ConnectToWorld(GameData& gameData, WorldSettings& settings) {
    gameData.adoptLocalPlayer = [](engine::GameObject& object) {
        Player* player = object.GetComponent<Player>();
        if (player == nullptr) return false;
        Player::Instance = player;
        player->RecordTransform();
        return true;
    };
    settings.loadingTimedOut = [] {
        const GameData* game = GameData::Instance;
        Player* player = Player::Instance;
        if (game && game->playerSpawned && player && !player->enabled()) player->SpawnIntoWorld();
    };
}

}  // namespace Kestrovan
