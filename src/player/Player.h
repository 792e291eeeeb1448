#pragma once
// The player as far as the world needs it: where it is and faces, whether it has been placed
// at its start, entering the world once the start area is ready, and saving its place.
#include <cstdint>

#include "engine/core/Component.h"
#include "base/BlockPosition.h"
#include "base/FaceDirection.h"

namespace engine {
class Transform;
}

namespace Kestrovan {

class Chunk;
class GameData;
class WorldSettings;

// The component stays disabled while the world loads; entering the world enables it.
class Player : public engine::Cloneable<Player> {
public:
    static inline Player* Instance = nullptr;

    bool inStartingPosition = false;
    // The face of the block the camera ray hit last; placed torches turn to it.
    FaceDirection lastFaceDirectionHit = FaceDirection::Top;

    Player() = default;
    Player(const Player& other) : engine::Cloneable<Player>(other) {}
    ~Player() override;

    void OnDestroy() override;

    // Keeps the player's own transform for the world's per-frame reads.
    void RecordTransform();
    engine::Transform* PlayerTransform() const { return playerTransform; }

    // The face a block placed now should turn towards the player; with horizontalOnly only the
    // four side faces are considered.
    FaceDirection GetDirectionFacing(bool horizontalOnly) const;
    // Places the player above the given local block of the chunk (or at its stored start when
    // there is no chunk). Only once.
    void MoveToReadyPosition(Chunk* chunk, const BlockPosition& localPosition);
    void CheckAndSpawnIntoWorld();
    void SpawnIntoWorld();
    // Writes the player's position, facing and chunk to the slot store; nothing before the
    // player has entered the world or while its chunk is unknown.
    void SaveData();

    // Connects the layers below the player to it, where the scene is built: the game data makes
    // the object it spawns from the player template the local player, and the world settings'
    // loading timeout lets a player still waiting for the world in.
    static void ConnectToWorld(GameData& gameData, WorldSettings& settings);

private:
    engine::Transform* playerTransform = nullptr;
};

}  // namespace Kestrovan
