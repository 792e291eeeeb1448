/*
 * OnLookAt drives the player's side: it moves the selection box, then turns mouse state and the
 * input controller's flags into presses and holds. Presses and holds pass through shared static
 * time stamps before they reach Player as a dig or InteractionServices as a placement. Placing
 * reads the ray hit stored in the camera sender, so it depends on the targeting pass having run
 * first. The remaining operations answer block events with sounds, or with swimming for water.
 */
#include "interaction/BlockInteractionHandler.h"

#include <array>
#include <cmath>

#include "blocks/Block.h"
#include "blocks/BlockDatabase.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "interaction/CameraEventsSender.h"
#include "interaction/InteractionServices.h"
#include "interaction/InteractionStats.h"
#include "interaction/PlayerCapsule.h"
#include "meshing/SelectedBlockEffect.h"
#include "player/CharacterMotor.h"
#include "player/InputController.h"
#include "player/Player.h"
#include "world/BlockRef.h"
#include "world/Chunk.h"

namespace Kestrovan {
namespace {

constexpr std::int32_t ButtonCount = 3;
// The player's own defaults, for a handler that runs before a player exists.
constexpr float DefaultHoldingDelay = 0.5f;
constexpr float DefaultClickingDelay = 0.25f;

// The frame each button last reached OnButtonPressed: the pointer query and the input
// controller's flag report the same press, and it must act once.
std::array<std::int64_t, ButtonCount> pressedInFrame{-1, -1, -1};

float Now() {
    return static_cast<float>(engine::Time::realtimeSinceStartup());
}

float HoldingDelay() {
    return Player::Instance != nullptr ? Player::Instance->holdingDelay : DefaultHoldingDelay;
}
float ClickingDelay() {
    return Player::Instance != nullptr ? Player::Instance->clickingDelay : DefaultClickingDelay;
}

// button indexes the array unchecked and must be 0 to 2. The initial -1 stands for no press yet.
bool PressedThisFrame(std::int32_t button) {
    return pressedInFrame[static_cast<std::size_t>(button)] == engine::Time::frameCount;
}

void Press(BlockInteractionHandler& handler, std::int32_t button, const BlockRef& block) {
    // Marked before the handler runs and whatever it decides, so a press it refuses is not tried
    // again through the controller's flag in the same frame.
    pressedInFrame[static_cast<std::size_t>(button)] = engine::Time::frameCount;
    handler.OnButtonPressed(button, block);
}

bool HoldingLadder() {
    // The block definition is looked up only for block items; for an empty hand or another item
    // the test stops earlier.
    const ItemStack item = InteractionServices::Current().HeldItem();
    return item != nullptr && item->type == ItemType::Block &&
           BlockDatabase::Definition(item->blockType).eventType == BlockBehaviourKind::Ladder;
}

// Halves to even, as the place point of a face hit lies exactly between two cells.
std::int32_t RoundHalfEven(float value) {
    // nearbyint follows the current rounding mode, which is to nearest even by default: 2.5 gives
    // 2 and 3.5 gives 4. A plain cast would cut towards zero instead.
    return static_cast<std::int32_t>(std::nearbyint(value));
}

}  // namespace

void BlockInteractionHandler::Dig(const BlockRef& block) {
    ++InteractionStats::Current().digHits;
    if (Player::Instance != nullptr) Player::Instance->BlockClicked(block);
}

void BlockInteractionHandler::OnButtonReleased(std::int32_t, const BlockRef&) {}

void BlockInteractionHandler::HighlightBlock(const BlockRef& block) {
    ShowSelectionBox(block);
}

void BlockInteractionHandler::OnBlockSet(const BlockRef&) {}

void BlockInteractionHandler::OnBlockDestroyed(const BlockRef& block, const Block& definition) {
    // The sound is played at the block's world position, which needs the chunk.
    if (block.chunk == nullptr) return;
    InteractionServices::Current().PlayBlockSound(definition.onDestroyGroupSound,
                                                  definition.onDestroyGroupSound, definition.onDestroySound,
                                                  block.GetWorldVector());
}

void BlockInteractionHandler::OnStayInBlock(engine::GameObject&, const BlockRef&) {}

void BlockInteractionHandler::OnButtonHeld(std::int32_t button, const BlockRef& block) {
    if (button != 0 || screenOpen) return;
    const float now = Now();
    // A press that digs stamps lastDigTime too, so the hold check later in that frame does not dig
    // twice. With the default delays, a press digging at 10.0 s is followed by the first held dig
    // just after 10.5 s.
    if (now - lastDigTime > HoldingDelay()) {
        Dig(block);
        lastDigTime = now;
    }
}

void BlockInteractionHandler::OnBlockPlaced(const Block& definition, const BlockRef& block, bool) {
    if (block.chunk == nullptr) return;
    // The place group decides: a block that has only a place group still sounds from it.
    InteractionServices::Current().PlayBlockSound(definition.onPlaceGroupSound, definition.onPlaceGroupSound,
                                                  definition.onPlaceSound, block.GetWorldVector());
}

void BlockInteractionHandler::OnEnterBlock(engine::GameObject&, const BlockRef& block) {
    if (block.chunk == nullptr) return;
    const BlockPosition& p = block.position;
    // The body's middle is in water, the top layer too: in water two blocks deep a body standing
    // on the bottom has its head under the surface, and it must swim to get out.
    if (block.chunk->GetBlock(p).eventType != BlockBehaviourKind::Water) return;
    Player* player = Player::Instance;
    if (player == nullptr || player->motor == nullptr) return;
    // Tested before SetIsSwimming below, so the splash marks the change from dry to swimming and
    // is not repeated while moving from one water block to the next.
    if (!player->motor->swimming.enabled && player->PlayerTransform() != nullptr) {
        InteractionServices::Current().PlayBlockSound(player->enterWaterSoundGroup,
                                                      player->enterWaterSoundGroup, player->enterWaterSound,
                                                      player->PlayerTransform()->position());
    }
    player->motor->SetIsSwimming(true);
    const InteractionServices& services = InteractionServices::Current();
    // The overlay callback is optional. Unlike the splash, it runs again for further water blocks
    // entered while swimming.
    if (services.startWaterOverlay) services.startWaterOverlay();
}

void BlockInteractionHandler::OnButtonPressed(std::int32_t button, const BlockRef& block) {
    if (screenOpen || block.chunk == nullptr) return;
    const float now = Now();
    if (button == 1) {
        // Measured from the last placement passed on, while a refusal stamps lastPlaceAttemptTime,
        // which HoldDelayElapsed reads. If the controller's flag stays set after a place at 10.0
        // s, a press at 10.02 s is refused and the next one waits until just after 10.52 s.
        if (now - lastPlaceTime <= HoldingDelay()) {
            lastPlaceAttemptTime = now;
            return;
        }
        // A decoration's own cell is the target, so no neighbouring cell is worked out from the
        // face that was hit.
        if (block.GetBlock().isDecoration) {
            InteractionServices::Current().PlaceHeldItem(block);
            lastPlaceTime = now;
            return;
        }
        const CameraEventsSender* sender = CameraEventsSender::Instance;
        if (sender == nullptr || sender->lastChunkHit == nullptr) {
            lastPlaceAttemptTime = now;
            return;
        }
        // Half a block out from the hit face along its normal, then made relative to the origin of
        // the chunk the ray hit.
        const glm::vec3 point = sender->lastRaycastHit.point + 0.5f * sender->lastRaycastHit.normal;
        const glm::vec3 local = point - sender->lastChunkHit->Origin();
        BlockRef target(BlockPosition(RoundHalfEven(local.x), RoundHalfEven(local.y), RoundHalfEven(local.z)),
                        block.chunk, true);
        // A cell the player's body overlaps would trap it; ladders are climbed from inside.
        if (target.chunk == nullptr ||
            (PlayerCapsule::Overlaps(target.chunk->BlockIndexToPosition(target.position)) &&
             !HoldingLadder())) {
            lastPlaceAttemptTime = now;
            return;
        }
        // PlaceHeldItem's outcome is not looked at: the holding delay starts even if nothing was
        // placed.
        InteractionServices::Current().PlaceHeldItem(target);
        lastPlaceTime = now;
        return;
    }
    // Separate clicks dig faster than a held button. With the default 0.25 s, after a dig at 10.0
    // s a click at 10.2 s is ignored and one at 10.3 s digs.
    if (button == 0 && now - lastDigTime > ClickingDelay()) {
        Dig(block);
        lastDigTime = now;
        lastClickTime = now;
    }
}

void BlockInteractionHandler::OnLookAt(const BlockRef& block) {
    HighlightBlock(block);
    // The order matters in the frame a button goes down: the press runs first and stamps its dig,
    // and the hold that follows in the same frame then sees a fresh time.
    for (std::int32_t button = 0; button < ButtonCount; ++button) {
        if (engine::Input::GetMouseButtonDown(button)) {
            Press(*this, button, block);
            // Any button stamps this, accepted or not, so the controller's left flag waits
            // clickingDelay after a mouse press.
            lastClickTime = Now();
        }
        if (engine::Input::GetMouseButtonUp(button)) OnButtonReleased(button, block);
        if (engine::Input::GetMouseButton(button)) OnButtonHeld(button, block);
    }
    const InputController* input = InputController::Instance;
    if (input == nullptr) return;
    // The controller's flags are the same press again (or one from a touch button): once only.
    if (input->rightMouseButton && !PressedThisFrame(1)) {
        const ItemStack item = InteractionServices::Current().HeldItem();
        // Through the controller's flag only block items are placed; the mouse press above has no
        // such test.
        if (item != nullptr && item->type == ItemType::Block && HoldDelayElapsed()) Press(*this, 1, block);
    }
    // A flag that stays set can dig again once clickingDelay has passed, sooner than the hold path
    // would.
    if (input->leftMouseButton && !PressedThisFrame(0) && ClickDelayElapsed()) Press(*this, 0, block);
}

void BlockInteractionHandler::ShowSelectionBox(const BlockRef& block) {
    SelectedBlockEffect* effect = SelectedBlockEffect::Instance;
    if (effect == nullptr || block.chunk == nullptr) return;
    engine::Transform& box =
        effect->cachedTransform != nullptr ? *effect->cachedTransform : effect->transform();
    glm::vec3 position = block.chunk->BlockIndexToPosition(block.position);
    // Undoes the camera sender's HideSelectionBox, which switches off the mesh and leaves the
    // transform alone.
    if (effect->selectedBlockMesh != nullptr) effect->selectedBlockMesh->SetEnabled(true);
    // Chunks are never turned: the box keeps the world's axes.
    box.SetRotation(engine::Quat::identity);
    const BlockPosition& p = block.position;
    const glm::vec4 offset = block.chunk->GetDecorationOffsetAndScale(p.x(), p.y(), p.z());
    // x, y and z shift the block and w scales it; all zero marks a block drawn at its full size in
    // its cell.
    if (offset == glm::vec4(0.0f)) {
        box.SetPosition(position);
        box.SetLocalScale(glm::vec3(selectionBoxScale));
        return;
    }
    // A scaled decoration keeps its bottom on the block's floor.
    position += glm::vec3(offset.x, offset.y - 0.5f + 0.5f * offset.w, offset.z);
    // With w 0.6 and no shift, y changes by -0.5 + 0.3 = -0.2: a cube of side 0.6 centred there
    // still has its bottom 0.5 below the cell's centre.
    box.SetPosition(position);
    box.SetLocalScale(glm::vec3(offset.w * selectionBoxScale));
}

bool BlockInteractionHandler::ClickDelayElapsed() {
    return Now() - lastClickTime > ClickingDelay();
}

// Successful placements do not stamp this time; OnButtonPressed checks lastPlaceTime for them.
bool BlockInteractionHandler::HoldDelayElapsed() {
    return Now() - lastPlaceAttemptTime > HoldingDelay();
}

}  // namespace Kestrovan
