/*
 * Turns the body's world position into a block each frame and reports it through the handler table
 * that CameraEventsSender owns. Update finds the chunk, then the cell in it, ends swimming before
 * the handler hears of the block, and takes the footstep sounds from the cell below last.
 * lastChunk and lastPosition carry over between frames and tell entering from staying.
 */
#include "interaction/ColliderEventsSender.h"

#include "blocks/Block.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "interaction/CameraEventsSender.h"
#include "interaction/InteractionServices.h"
#include "interaction/InteractionStats.h"
#include "player/CharacterMotor.h"
#include "player/Player.h"
#include "streaming/ChunkManager.h"
#include "world/Chunk.h"

namespace Kestrovan {

// Prefers the Player on the same object and falls back to the global one, which may be null, so
// Update tests the result before each use.
Player* ColliderEventsSender::Owner() const {
    if (Player* own = GetComponent<Player>()) return own;
    return Player::Instance;
}

void ColliderEventsSender::StopSwimming(Player& player) const {
    if (player.motor == nullptr || !player.motor->swimming.enabled) return;
    player.motor->SetIsSwimming(false);
    const InteractionServices& services = InteractionServices::Current();
    if (services.fadeWaterOverlay) services.fadeWaterOverlay();
}

void ColliderEventsSender::Update() {
    const ChunkManager* manager = ChunkManager::Instance();
    if (manager == nullptr) return;
    bool notFound = false;
    currentChunk = manager->GetPlayersChunk(notFound);
    if (notFound || currentChunk == nullptr) return;
    const BlockPosition p = currentChunk->PositionToBlockIndex(transform().position());
    currentReference = BlockRef(p, currentChunk, true);
    Player* player = Owner();

    if (currentReference.chunk != nullptr) {
        const Block& block = currentReference.GetBlock();
        // Stepping out of water into anything (grass, rails, a torch) ends swimming.
        if (block.eventType != BlockBehaviourKind::Water && player != nullptr) StopSwimming(*player);
        const CameraEventsSender* table = CameraEventsSender::Instance;
        BlockInteractionHandler* handler = table != nullptr ? table->GetEventsForBlock(block) : nullptr;
        if (handler != nullptr) {
            InteractionStats::Current().CountCall(block.eventType);
            // The position is an index within its chunk, so the chunk is compared too: the same
            // index in a neighbouring chunk is another block.
            if (currentChunk != lastChunk || p != lastPosition) {
                handler->OnEnterBlock(gameObject(), currentReference);
            } else {
                handler->OnStayInBlock(gameObject(), currentReference);
            }
            lastChunk = currentChunk;
            lastPosition = p;
        } else {
            // A block without a handler still moves the position on, so returning counts as
            // entering: from handled (4,10,4) to unhandled (5,10,4) and back calls OnEnterBlock
            // again.
            lastPosition = p;
        }
    }

    if (player != nullptr) {
        const Block& ground = currentChunk->GetBlock(p.x(), p.y() - 1, p.z());
        player->currentStepsSound = ground.onStepSound;
        player->currentStepsSoundGroup = ground.onStepGroupSound;
    }
}

}  // namespace Kestrovan
