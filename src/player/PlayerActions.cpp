// The player's actions from the hand and around it: a dig hit, the held item's use, the facing
// code of a placed block, the ladder check, the minecart seat and switching flight.
#include <algorithm>
#include <cmath>

#include "blocks/Block.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/platform/AdvertisingLayer.h"
#include "gameplay/BlockOperations.h"
#include "player/CharacterMotor.h"
#include "player/FlyingControls.h"
#include "player/InputController.h"
#include "player/Player.h"
#include "player/PlayerItems.h"
#include "streaming/ChunkManager.h"
#include "world/BlockRef.h"
#include "world/Chunk.h"

namespace Kestrovan {

// Hunger and tool wear are charged first, then the block decides the outcome. A hoe turns a
// Shovelled block into tilled dirt and leaves dirt already tilled alone, both without a hit.
// Everything else ends in one HitBlock call, with a strength of 1 when the hand has no tool.
void Player::BlockClicked(const BlockRef& block) {
    const Block& definition = block.GetBlock();
    // The negated absolute value makes the click cost hunger whichever sign the block's setting
    // carries: 0.02 and -0.02 both take 0.02 off.
    UpdateHunger(-std::abs(definition.hungerDecreaseValue));
    float strength = 1.0f;
    if (currentTool != nullptr) {
        // Wear comes before the hoe branches return, so a hoe is also charged for tilling and for
        // a click on tilled dirt.
        if (items != nullptr) items->WearTool(1);
        // A hoe has no dig strength of its own here: on a block it cannot till it keeps the 1 set
        // above, like a bare hand.
        if (currentTool->type != ToolKind::Hoe) {
            switch (definition.subType) {
                case HarvestKind::Shovelled:
                    strength = currentTool->shovellingStrength;
                    break;
                case HarvestKind::Mined:
                    strength = currentTool->miningStrength;
                    break;
                case HarvestKind::Chopped:
                    strength = currentTool->choppingStrength;
                    break;
                case HarvestKind::Scooped:
                    strength = 1.0f;
                    break;
                case HarvestKind::Attacked:
                    strength = currentTool->attackingStrength;
                    break;
            }
        } else if (definition.type == BlockType::TilledDirt) {
            return;
        } else if (definition.subType == HarvestKind::Shovelled) {
            BlockOperations::ReplaceBlock(block, BlockType::TilledDirt, true);
            return;
        }
    }
    // Whole hits only: a strength of 2.7 hits as 2.
    const auto hit = static_cast<std::int32_t>(std::trunc(strength) * strengthMultiplier);
    // The multiplier is applied after the strength is cut to a whole number, and the product is
    // cut again: 2.7 at a multiplier of 1.5 gives 2 * 1.5 = 3, not 4. A strength below 1 arrives
    // as a hit of 0.
    if (items != nullptr) items->HitBlock(block, hit);
}

// Only the pointer is kept, so the tool must outlive its use here. PlayerItems passes its own
// member and clears it again in Detach. Null means no tool, and is passed on to the display as
// well.
void Player::SetCurrentTool(const HeldTool* tool) {
    currentTool = tool;
    if (services.showTool) services.showTool(tool);
}

void Player::HoveringOverAnimal(AnimalTarget& animal) {
    if (inputController == nullptr) return;
    if (inputController->leftMouseButton) {
        float power = knockBackPower;
        float strength = 1.0f;
        if (currentTool != nullptr) {
            strength = currentTool->attackingStrength;
            // A tool can raise the knock-back but not lower it: with the player's 500, a tool of
            // 300 still pushes with 500.
            power = std::max(currentTool->knockBackPower, knockBackPower);
        }
        const engine::Vector3 forward =
            playerTransform != nullptr ? playerTransform->forward() : engine::Vec3::forward;
        animal.TakeDamage(strength, forward * power);
    } else if (inputController->rightMouseButton) {
        // The animal is asked first and decides by its return value; one item is used up only when
        // it accepts. An empty hand is offered as nullopt.
        if (animal.StartLookingForMate(items != nullptr ? items->CurrentItem() : std::nullopt) &&
            items != nullptr) {
            items->UseItems(1);
        }
    }
}

// Food is eaten whatever the crosshair rests on. A minecart needs rails under it, and other items
// do nothing here.
void Player::UseHeldItem(const HeldItem& item) {
    if (item.category == ItemCategory::Food) {
        Eat(item);
        if (items != nullptr) items->UseItems(1);
        return;
    }
    if (item.type != ItemType::Minecart || !services.lastBlockHitCategory) return;
    // Nothing under the crosshair is no rail.
    const std::optional<ItemCategory> target = services.lastBlockHitCategory();
    if (!target || *target != ItemCategory::Rails) return;
    // The order of the tests matters: the cart leaves the stack only after the spawn has reported
    // success.
    if (services.spawnMinecart && services.spawnMinecart() && items != nullptr) items->UseItems(1);
}

// The result is the entry of facingDirections closest to the camera's forward vector, found by the
// largest dot product. The order of that list fixes the codes, so reordering it changes how blocks
// are placed.
FaceDirection Player::GetDirectionFacing(bool flip) const {
    std::size_t best = 0;
    // Below any dot product of two unit vectors, so the first entry is always taken; on a tie the
    // earlier entry stays.
    float bestDot = -2.0f;
    for (std::size_t k = 0; k < facingDirections.size(); ++k) {
        const float d = glm::dot(facingDirections[k], cameraForward);
        if (d > bestDot) {
            bestDot = d;
            best = k;
        }
    }
    // List index 0 becomes code 2. A camera forward of (0.6, 0, 0.8) gives dots of -0.6, 0.6, 0.8
    // and -0.8, so index 2 wins and the code is 4.
    std::int32_t code = static_cast<std::int32_t>(best) + 2;
    if (flip && code == static_cast<std::int32_t>(FaceDirection::Front))
        code = static_cast<std::int32_t>(FaceDirection::Back);
    else if (flip && code == static_cast<std::int32_t>(FaceDirection::Back))
        code = static_cast<std::int32_t>(FaceDirection::Front);
    // Looking steeply up: the negated code hangs the block upside down.
    if (cameraForward.y > 0.75f) code = -code;
    // The value can be negative, such as -4 for code 4 seen steeply upwards, so callers must be
    // ready for the sign.
    return static_cast<FaceDirection>(code);
}

// A ladder counts when it is in one of the four cells beside the player's own cell, at the same
// height. Without a manager, a transform or a chunk the answer is no.
bool Player::CanClimbHigher() const {
    const ChunkManager* manager = ChunkManager::Instance();
    if (manager == nullptr || playerTransform == nullptr) return false;
    bool notFound = true;
    Chunk* chunk = manager->GetPlayersChunk(notFound);
    if (notFound || chunk == nullptr) return false;
    // Local to the chunk on every axis: the block lookup takes chunk coordinates.
    const BlockPosition p = chunk->PositionToBlockIndex(playerTransform->position());
    for (FaceDirection face :
         {FaceDirection::Left, FaceDirection::Right, FaceDirection::Front, FaceDirection::Back}) {
        const BlockPosition n = BlockPosition::GetAdjacent(p, face);
        if (chunk->GetBlock(n).eventType == BlockBehaviourKind::Ladder) return true;
    }
    return false;
}

// Seats the player one unit above the given position and switches off the motor, its controller
// and the collider, so none of them acts on the seated player. ExitMinecart must follow to switch
// them on again; it does not move the player.
void Player::GetIntoMineCart(const engine::Vector3& position) {
    if (playerTransform != nullptr)
        playerTransform->SetPosition(position + engine::Vector3(0.0f, 1.0f, 0.0f));
    if (motor != nullptr) {
        if (motor->controller != nullptr) motor->controller->SetEnabled(false);
        motor->SetEnabled(false);
    }
    if (collider != nullptr) collider->SetEnabled(false);
}

void Player::ExitMinecart() {
    if (motor != nullptr) {
        if (motor->controller != nullptr) motor->controller->SetEnabled(true);
        motor->SetEnabled(true);
    }
    if (collider != nullptr) collider->SetEnabled(true);
}

void Player::ToggleFlying() {
    engine::AdvertisingLayer::Show(engine::AdInterstitial | engine::AdRewardedVideo);
    if (enableFlying && flyingControls != nullptr) flyingControls->SetEnabled(!flyingControls->enabled());
    if (flyUpButton != nullptr && flyDownButton != nullptr) {
        // Both buttons take their new state from the up button, so they match afterwards even if
        // they differed before.
        const bool show = !flyUpButton->activeSelf();
        flyUpButton->SetActive(show);
        flyDownButton->SetActive(show);
    }
}

}  // namespace Kestrovan
