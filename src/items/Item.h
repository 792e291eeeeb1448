#pragma once
// One dropped pick-up in the world. Pooled by the item database; its life runs from Initialise
// to the return to the pool, and it is collected at most once per life. Main thread only.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "blocks/BlockType.h"
#include "items/ItemEnums.h"

namespace Kestrovan {

class Item {
public:
    static constexpr float DefaultPreventPickUpTime = 2.0f;
    static constexpr float DefaultPickUpDelay = 2.0f;
    static constexpr float DefaultPickUpDistanceSquared = 2.25f;
    // How long the fly-to-the-player animation runs before the pick-up is back in the pool.
    static constexpr float CollectDuration = 0.25f;

    ItemType type = ItemType::None;
    BlockType blockType = BlockType::Uncalculated;
    std::int32_t count = 0;
    std::vector<BuffType> buffs;
    float preventPickUpTime = DefaultPreventPickUpTime;
    float pickUpDelay = DefaultPickUpDelay;
    float pickUpDistanceSquared = DefaultPickUpDistanceSquared;
    float pickUpBlockedTimer = 0.0f;
    glm::vec3 position{0.0f};

    bool active = false;
    bool colliderEnabled = false;
    bool collecting = false;
    // Seconds since Initialise, for the delayed collection of block pick-ups.
    float age = 0.0f;
    bool delayedCollection = false;
    float collectTimer = 0.0f;
    std::int32_t poolIndex = 0;
    // Counts the lives of this pool slot, so that a view sees a pick-up released and spawned
    // again between two of its frames.
    std::uint32_t life = 0;

    void Initialise(ItemType itemType, BlockType block, std::int32_t n, bool blockProximity);
};

}  // namespace Kestrovan
