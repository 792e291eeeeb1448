#pragma once
// What the player's hands did in this run, for the run report. Main thread only.
#include <array>
#include <cstdint>

#include "blocks/BlockBehaviourKind.h"

namespace Kestrovan {

struct InteractionStats {
    // Hits a dig request passed to the player.
    std::int64_t digHits = 0;
    // Blocks removed by gameplay (the remove path's handler call).
    std::int64_t blocksDug = 0;
    // Blocks the held item placed.
    std::int64_t blocksPlaced = 0;
    // Block and player sounds asked for (the scene counts them until audio exists).
    std::int64_t sounds = 0;
    // Handler operations called through the table, by behaviour kind.
    std::array<std::int64_t, static_cast<std::size_t>(BlockBehaviourKind::Last)> handlerCalls{};

    void CountCall(BlockBehaviourKind kind) {
        const auto i = static_cast<std::size_t>(kind);
        if (i < handlerCalls.size()) ++handlerCalls[i];
    }

    static InteractionStats& Current() {
        static InteractionStats stats;
        return stats;
    }
};

}  // namespace Kestrovan
