// The player waits over ground that is not its world's yet: a region whose file cannot be read,
// a chunk whose record is damaged (both stand in with fresh terrain), or a chunk still loading.
// Walking or falling there would put it, and the saved place, into ground that is not the one
// saved; mending the file later would not bring it back.
#include "engine/core/Transform.h"
#include "player/CharacterMotor.h"
#include "player/Player.h"
#include "streaming/ChunkManager.h"
#include "world/Chunk.h"
#include "world/WorldSettings.h"

namespace Kestrovan {

bool Player::GroundUnsound() const {
    const ChunkRegistry* registry = ChunkRegistry::Instance;
    const WorldSettings* settings = WorldSettings::Instance;
    if (playerTransform == nullptr || registry == nullptr || settings == nullptr) return false;
    const engine::Vector3 p = playerTransform->position();
    bool notFound = true;
    const engine::Vector3 probe(
        p.x, static_cast<float>(settings->groundLevelChunkY * ChunkManager::chunkHeight), p.z);
    const Chunk* chunk = registry->PositionToChunk(probe, notFound);
    if (notFound || chunk == nullptr) return true;
    return chunk->terrainNeedsGenerated.load() || chunk->keepStoredData.load();
}

void Player::HoldOverUnsoundGround() {
    if (!hasControl || playerTransform == nullptr || !GroundUnsound()) {
        heldAt.reset();
        return;
    }
    if (!heldAt) heldAt = playerTransform->position();
    playerTransform->SetPosition(*heldAt);
    if (motor != nullptr) motor->SetVelocity(engine::Vector3(0.0f));
    lastPosition = *heldAt;
}

}  // namespace Kestrovan
