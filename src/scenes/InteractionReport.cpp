/*
 * Gathers one JSON snapshot from the shared interaction counters, the camera sender's last hit and
 * the current player. The keys are the same on each call; a missing sender or player shows up as
 * null or false values.
 */
#include "scenes/InteractionReport.h"

#include "blocks/Block.h"
#include "interaction/CameraEventsSender.h"
#include "interaction/InteractionStats.h"
#include "player/CharacterMotor.h"
#include "player/Player.h"

namespace Kestrovan {

nlohmann::json InteractionReport() {
    const InteractionStats& stats = InteractionStats::Current();
    nlohmann::json target = nullptr;
    nlohmann::json face = nullptr;
    if (const CameraEventsSender* sender = CameraEventsSender::Instance) {
        // The world position is read through the block reference, so a hit without a chunk is
        // passed over and target and face stay null together.
        if (sender->lastBlockHit != nullptr && sender->lastBlockReference.chunk != nullptr) {
            const BlockPosition p = sender->lastBlockReference.GetWorldPosition();
            target = {{"position", {p.x(), p.y(), p.z()}},
                      {"type", BlockTypeName(sender->lastBlockHit->type)}};
            face = FaceDirectionName(sender->lastFaceDirectionHit);
        }
    }
    // Starts as an empty object so that a run without handler calls reports {} and not null; kinds
    // with a zero count are left out.
    nlohmann::json calls = nlohmann::json::object();
    for (std::size_t k = 0; k < stats.handlerCalls.size(); ++k) {
        if (stats.handlerCalls[k] > 0)
            calls[BlockBehaviourKindName(static_cast<BlockBehaviourKind>(k))] = stats.handlerCalls[k];
    }
    const Player* player = Player::Instance;
    // Null without a player, which makes swimming and climbing report false.
    const Moving::CharacterMotor* motor = player != nullptr ? player->motor : nullptr;
    return {{"target", target},
            {"face", face},
            {"digHits", stats.digHits},
            {"blocksDug", stats.blocksDug},
            {"blocksPlaced", stats.blocksPlaced},
            {"handlerCalls", calls},
            {"sounds", stats.sounds},
            {"screenOpen", BlockInteractionHandler::screenOpen},
            {"swimming", motor != nullptr && motor->swimming.enabled},
            {"climbing", motor != nullptr && motor->climbing.enabled}};
}

}  // namespace Kestrovan
