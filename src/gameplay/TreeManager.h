#pragma once
// Saplings growing into trees after a random real-time delay. A growth routine keeps only the
// sapling's world position: when it wakes, the chunk there is looked up again, so a chunk that
// moved or a world that was reset in between is simply skipped.
//
// Threads: main thread only.
#include "base/BlockPosition.h"
#include "engine/core/Component.h"

namespace Kestrovan {

class TreeManager : public engine::Component {
public:
    static inline TreeManager* Instance = nullptr;

    float minGrowTime = 60.0f;
    float maxGrowTime = 180.0f;

    void Awake() override;
    void OnDestroy() override;

    // Starts the growth of the sapling at a world position.
    void Grow(const BlockPosition& sapling);
    // The growth step itself: the sapling there, if one still stands in a loaded chunk, becomes
    // an oak whose trunk replaces it, and the chunk is queued for light. True when a tree grew.
    static bool GrowNow(const BlockPosition& sapling);
};

}  // namespace Kestrovan
