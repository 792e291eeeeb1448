#pragma once
// Farming: seeds sown on tilled dirt turn, after a random real-time delay, back into tilled dirt
// with wheat on top. A growth routine keeps only the sown block's world position and looks the
// chunk up again when it wakes.
//
// Threads: main thread only.
#include <cstdint>
#include <functional>

#include "base/BlockPosition.h"
#include "blocks/ItemType.h"
#include "engine/core/Component.h"

namespace Kestrovan {

class CropManager : public engine::Component {
public:
    static inline CropManager* Instance = nullptr;
    float minGrowTime = 60.0f;
    float maxGrowTime = 180.0f;

    void Awake() override;
    void OnDestroy() override;

    // Sows the held seed item into the tilled dirt below target (a world position). consumeSeed
    // takes one seed from the held stack (the inventory's, once it exists). True when sown.
    bool PlaceSeeds(ItemType itemKind, const BlockPosition& target, const std::function<void()>& consumeSeed);
    void Grow(const BlockPosition& planted);
    // The growth step: only a block still sown there grows. True when wheat was placed.
    static bool GrowNow(const BlockPosition& planted);
};

}  // namespace Kestrovan
