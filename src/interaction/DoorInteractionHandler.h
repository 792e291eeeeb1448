#pragma once
// Doors: the lower block carries the door (its facing says which way the closed door faces, its
// block state is 1 while open, its decoration offset moves the panel to the edge it stands on);
// the block above is a CheckNeighbour facing Bottom, so looking at it targets the door. The
// secondary button swings the door; other buttons dig it.
#include "interaction/BlockInteractionHandler.h"

namespace Kestrovan {

class DoorInteractionHandler : public BlockInteractionHandler {
public:
    // How far the panel sits from the block's centre.
    static constexpr float PanelOffset = 0.39f;

    void OnBlockDestroyed(const BlockRef& block, const Block& definition) override;
    void OnBlockPlaced(const Block& definition, const BlockRef& block, bool generated) override;
    void OnButtonPressed(std::int32_t button, const BlockRef& block) override;
};

}  // namespace Kestrovan
