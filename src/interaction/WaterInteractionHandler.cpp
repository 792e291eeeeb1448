/*
 * Turns clicks and placements on water into block changes and calls on the shared WaterManager.
 * Spreading goes through ExpandWaterFrom, which needs a cell and the key of the source feeding it;
 * a source is named by the key of its own world position. Scooping empties the cell first and then
 * asks the side neighbours to refill it, while pouring renews the source before the held item is
 * placed. Without a WaterManager the blocks and the bucket still change, but no flow is started.
 */
#include "interaction/WaterInteractionHandler.h"

#include "blocks/Block.h"
#include "gameplay/BlockOperations.h"
#include "interaction/HeldItemPlacement.h"
#include "items/ItemsPlayer.h"
#include "items/StackView.h"
#include "water/WaterManager.h"
#include "world/BlockRef.h"
#include "world/Chunk.h"

namespace Kestrovan {
namespace {

std::int64_t KeyOf(const BlockRef& block) {
    return block.GetWorldPosition().GetKey();
}

}  // namespace

void WaterInteractionHandler::ExpandWaterFrom(const BlockRef& block, std::int64_t sourceKey) {
    if (WaterManager::Instance != nullptr && block.chunk != nullptr)
        WaterManager::Instance->ExpandWater(block.GetWorldPosition(), sourceKey, false);
}

void WaterInteractionHandler::OnButtonHeld(std::int32_t, const BlockRef&) {}

// Does not call the base handler. The placed block is its own source, so its own key is passed.
void WaterInteractionHandler::OnBlockPlaced(const Block&, const BlockRef& block, bool) {
    if (block.chunk != nullptr) ExpandWaterFrom(block, KeyOf(block));
}

void WaterInteractionHandler::OnButtonPressed(std::int32_t button, const BlockRef& block) {
    // A click on an open screen is not meant for the water behind it.
    if (screenOpen || block.chunk == nullptr) return;
    if (button == 0)
        Scoop(block);
    else if (button == 1)
        PourOnto(block);
}

void WaterInteractionHandler::PourOnto(const BlockRef& block) {
    // Natural water is left as the world made it.
    if (block.GetBlockTypeSimple() != BlockType::PlayerPlacedWater) return;
    if (WaterManager::Instance != nullptr) WaterManager::Instance->AddSourceBlock(block);
    block.chunk->SetBlock(block.position, BlockType::PlayerPlacedWater,
                          {.updateMesh = true, .instant = true, .overwrite = true});
    ExpandWaterFrom(block, KeyOf(block));
    HeldItemPlacement::PlaceBlock(block);
}

// Needs an empty bucket both as the current tool and in the held stack, so a stack already turned
// into BucketOfWater scoops nothing.
void WaterInteractionHandler::Scoop(const BlockRef& block) {
    ItemsPlayer* hands = ItemsPlayer::Current;
    const ItemStack held = HeldItemPlacement::GetCurrentItem();
    if (hands == nullptr || hands->CurrentToolType() != ToolType::Bucket || held == nullptr ||
        held->type != ItemType::Bucket)
        return;
    // Read before ReplaceBlock, because afterwards the cell holds Air and RemoveWater would be
    // skipped for player-placed water.
    const BlockType scooped = block.GetBlockTypeSimple();
    BlockOperations::ReplaceBlock(block, BlockType::Air, true);
    held->SetType(ItemType::BucketOfWater);
    if (held->visuals != nullptr) held->visuals->ShowIcon(held->type, held->blockType);
    hands->SetCurrentTool(held);
    if (scooped == BlockType::PlayerPlacedWater && WaterManager::Instance != nullptr)
        WaterManager::Instance->RemoveWater(block);
    RefillFromNeighbours(block);
}

void WaterInteractionHandler::RefillFromNeighbours(const BlockRef& block) {
    for (FaceDirection side :
         {FaceDirection::Front, FaceDirection::Back, FaceDirection::Left, FaceDirection::Right})
        if (TryRefillFrom(block, side)) return;
}

// False lets RefillFromNeighbours try the next side; true ends the search. If Front is flowing,
// Back is stone and Left is natural water, Front is only re-expanded and Left fills the hole.
bool WaterInteractionHandler::TryRefillFrom(const BlockRef& block, FaceDirection direction) {
    WaterManager* water = WaterManager::Instance;
    if (water == nullptr) return false;
    const BlockPosition beside = BlockPosition::GetAdjacent(block.position, direction);
    if (block.chunk->GetBlock(beside).eventType != BlockBehaviourKind::Water) return false;
    // The neighbour may lie in a chunk that is not (or no longer) loaded.
    BlockRef neighbour(beside, block.chunk);
    if (!neighbour.TryNormalise()) return false;
    const BlockPosition world = neighbour.GetWorldPosition();
    if (neighbour.GetBlockTypeSimple() != BlockType::Water) {
        // Flowing or placed water: no record, or no source still feeding it, leaves it as it is.
        if (const auto source = water->FirstActiveSource(world)) ExpandWaterFrom(neighbour, *source);
        return false;
    }
    // Natural still water takes the hole's place as a full player-placed source.
    neighbour.chunk->SetBlock(neighbour.position, BlockType::PlayerPlacedWater,
                              {.updateMesh = true, .overwrite = true});
    // The height is set under the neighbour's own key before expanding, so the spread starts from
    // a source at SourceHeight.
    const std::int64_t key = KeyOf(neighbour);
    bool changed = false;
    water->SetWaterHeight(key, world, WaterManager::SourceHeight, false, changed);
    ExpandWaterFrom(neighbour, key);
    return true;
}

}  // namespace Kestrovan
