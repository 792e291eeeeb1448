#include "player/Player.h"

#include <cmath>
#include <concepts>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "saving/Saving.h"
#include "world/Chunk.h"
#include "streaming/ChunkManager.h"
#include "saving/GameData.h"

namespace Kestrovan {
namespace {

// The chunk manager's spawn test once it offers one; until then the world is always ready.
template <class Manager>
bool WorldAllowsSpawn(const Manager* manager) {
    if constexpr (requires(const Manager& m) {
                      { m.CanSpawnIntoWorld() } -> std::convertible_to<bool>;
                  })
        return manager != nullptr && manager->CanSpawnIntoWorld();
    return true;
}

}  // namespace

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
    if (!enabled() && inStartingPosition && WorldAllowsSpawn(ChunkManager::Instance)) SpawnIntoWorld();
}

void Player::SpawnIntoWorld() {
    SetEnabled(true);
}

void Player::SaveData() {
    Saving* store = Saving::Instance;
    if (!enabled() || !playerTransform || !store || !ChunkManager::Instance) return;
    bool notFound = true;
    const engine::Vector3 position = playerTransform->position();
    const Chunk* chunk = ChunkManager::Instance->GetChunkAtPosition(position, notFound);
    if (notFound || !chunk) return;
    store->SetVector3(GameData::PlayerPositionKey, position);
    store->SetVector3(GameData::PlayerDirectionKey,
                      playerTransform->forward() * GameData::StoredDirectionScale);
    store->SetVector3(GameData::PlayerRegionKey, chunk->regionIndex.ToVector());
    store->SetVector3(GameData::PlayerChunkKey, chunk->chunkIndex.ToVector());
}

}  // namespace Kestrovan
