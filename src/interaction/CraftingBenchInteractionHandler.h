#pragma once
// The crafting bench: the secondary button opens the crafting screen (with the bench's sound),
// the primary hits the bench at once, and walking away from a looked-at bench closes its screen.
#include "interaction/BlockInteractionHandler.h"

namespace Kestrovan {

class CraftingBenchInteractionHandler : public BlockInteractionHandler {
public:
    // Beyond this distance from the bench (squared) its screen closes.
    static constexpr float MaxUseDistanceSquared = 9.0f;

    void OnButtonPressed(std::int32_t button, const BlockRef& block) override;
    void OnLookAt(const BlockRef& block) override;
};

}  // namespace Kestrovan
