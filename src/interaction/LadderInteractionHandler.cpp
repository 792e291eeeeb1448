/*
 * Adds the start of climbing to the base handler's reaction to entering a block.
 */
#include "interaction/LadderInteractionHandler.h"

#include "player/CharacterMotor.h"
#include "player/Player.h"

namespace Kestrovan {

void LadderInteractionHandler::OnEnterBlock(engine::GameObject& sender, const BlockRef& block) {
    BlockInteractionHandler::OnEnterBlock(sender, block);
    // Without a player or motor only the base call takes effect.
    if (Player::Instance != nullptr && Player::Instance->motor != nullptr)
        Player::Instance->motor->SetIsClimbing(true);
}

}  // namespace Kestrovan
