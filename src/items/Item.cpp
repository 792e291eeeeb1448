#include "items/Item.h"

namespace Kestrovan {

void Item::Initialise(ItemType itemType, BlockType block, std::int32_t n, bool blockProximity) {
    active = true;
    ++life;
    type = itemType;
    blockType = block;
    count = n;
    collecting = false;
    collectTimer = 0.0f;
    age = 0.0f;
    // Block pick-ups fly to the player after the delay whatever the distance.
    delayedCollection = type == ItemType::Block && pickUpDelay > 0.0f;
    colliderEnabled = true;
    pickUpBlockedTimer = blockProximity ? preventPickUpTime : 0.0f;
}

}  // namespace Kestrovan
