/*
 * Applies the held stack to a block cell through one of three exclusive branches: water bucket,
 * block item or seeds. For the first two, the stack changes only after BlockOperations reports
 * success, so a refused cell costs nothing. Seeds leave that step to a callback handed to the
 * CropManager. Any other item does nothing.
 */
#include "interaction/HeldItemPlacement.h"

#include "gameplay/BlockOperations.h"
#include "gameplay/CropManager.h"
#include "interaction/InteractionStats.h"
#include "items/InventoryModel.h"
#include "items/ItemDatabase.h"
#include "player/PlayerItems.h"
#include "water/WaterManager.h"
#include "world/BlockRef.h"

namespace Kestrovan {
namespace {

PlayerItems* Hands() {
    // Null both when there is no current player and when the current one is not a PlayerItems.
    return dynamic_cast<PlayerItems*>(ItemsPlayer::Current);
}

}  // namespace

ItemStack HeldItemPlacement::GetCurrentItem() {
    const PlayerItems* hands = Hands();
    return hands != nullptr ? hands->HeldStack() : nullptr;
}

void HeldItemPlacement::PlaceBlock(const BlockRef& block) {
    PlayerItems* hands = Hands();
    // A non-null item implies non-null hands, so the branches below use hands unchecked.
    const ItemStack item = hands != nullptr ? hands->HeldStack() : nullptr;
    if (item == nullptr || block.chunk == nullptr) return;
    BlockRef target = block;
    if (!target.TryNormalise()) return;

    if (item->type == ItemType::BucketOfWater) {
        if (!BlockOperations::PlaceBlock(target, BlockType::PlayerPlacedWater,
                                         {.onlyIntoFree = true, .rebuildNow = true}))
            return;
        if (WaterManager* water = WaterManager::Instance) water->AddSourceBlock(target);
        item->SetType(ItemType::Bucket);
        ++InteractionStats::Current().blocksPlaced;
        hands->CheckForTools();
        return;
    }
    if (item->type == ItemType::Block) {
        if (!BlockOperations::PlaceBlock(target, item->blockType, {.onlyIntoFree = true, .rebuildNow = true}))
            return;
        ++InteractionStats::Current().blocksPlaced;
        // Without an ItemDatabase the block still stands and counts, but the stack keeps its size.
        if (ItemDatabase::Instance != nullptr) InventoryModel::ChangeStackCount(item, -1);
        hands->CheckForTools();
        return;
    }
    if (item->group == ItemGroup::Seeds) {
        CropManager* crops = CropManager::Instance;
        if (crops == nullptr) return;
        // Capturing copies keeps the callback independent of this call's locals.
        crops->PlaceSeeds(item->type, target.GetWorldPosition(), [item, hands] {
            if (ItemDatabase::Instance != nullptr) InventoryModel::ChangeStackCount(item, -1);
            hands->CheckForTools();
        });
    }
}

}  // namespace Kestrovan
