/*
 * Writes the player's yaw to the needle's local z rotation each frame; without a spawned player
 * the needle keeps its last angle.
 */
#include "player/CompassNeedle.h"

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "saving/GameData.h"
#include "world/PlayerLink.h"

namespace Kestrovan {

void CompassNeedle::Update() {
    if (needleImage == nullptr || GameData::Instance == nullptr || !GameData::Instance->playerSpawned) return;
    const PlayerLink* player = PlayerLink::Current;
    if (player == nullptr || player->PlayerTransform() == nullptr) return;
    const float heading = player->PlayerTransform()->eulerAngles().y;
    needleImage->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, heading));
}

void CompassNeedle::OnDestroy() {
    // Another needle may have taken over Instance since, and must keep it.
    if (Instance == this) Instance = nullptr;
}

}  // namespace Kestrovan
