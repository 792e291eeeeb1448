#pragma once
// What the player holds, and putting it into the world: the selected quick-bar stack of the
// local player's items, placed as a block, poured from a bucket or sown. Until the HUD exists
// this is its block placing. Main thread only.
#include "items/ItemData.h"

namespace Kestrovan {

class BlockRef;

class HeldItemPlacement {
public:
    // The stack in the selected quick-bar cell; none when it is empty or there is no player.
    static ItemStack GetCurrentItem();
    // Puts the held item at block: a bucket of water pours a source there (the bucket empties),
    // a block item places its block (one used), seeds are sown. Nothing when nothing is held or
    // the cell refuses it.
    static void PlaceBlock(const BlockRef& block);
};

}  // namespace Kestrovan
