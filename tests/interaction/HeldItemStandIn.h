#pragma once
// The held item as the game's HUD hands it to the interaction layer, without the HUD: the
// selected quick-bar stack of the hands, and a plain placing of it (a block item places its block
// and uses one, a bucket of water pours a source and empties).
#include "gameplay/BlockOperations.h"
#include "interaction/InteractionServices.h"
#include "interaction/InteractionStats.h"
#include "items/InventoryModel.h"
#include "player/PlayerItems.h"
#include "water/WaterManager.h"
#include "world/BlockRef.h"

namespace KestrovanTest {

inline void HoldThroughHands(Kestrovan::PlayerItems& hands) {
    using namespace Kestrovan;
    InteractionServices& services = InteractionServices::Current();
    services.currentItem = [&hands] { return hands.HeldStack(); };
    services.placeHeldItem = [&hands](const BlockRef& block) {
        const ItemStack held = hands.HeldStack();
        BlockRef target = block;
        if (held == nullptr || target.chunk == nullptr || !target.TryNormalise()) return;
        const PlaceOptions options{.onlyIntoFree = true, .rebuildNow = true};
        if (held->type == ItemType::BucketOfWater) {
            if (!BlockOperations::PlaceBlock(target, BlockType::PlayerPlacedWater, options)) return;
            if (WaterManager::Instance != nullptr) WaterManager::Instance->AddSourceBlock(target);
            held->SetType(ItemType::Bucket);
        } else if (held->type == ItemType::Block) {
            if (!BlockOperations::PlaceBlock(target, held->blockType, options)) return;
            InventoryModel::ChangeStackCount(held, -1);
        } else {
            return;
        }
        ++InteractionStats::Current().blocksPlaced;
        hands.CheckForTools();
    };
}

}  // namespace KestrovanTest
