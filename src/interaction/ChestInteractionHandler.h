#pragma once
// Chests: placing one registers its slots, the secondary button opens it, the primary digs it at
// once, and removing it spills every non-empty slot as a pick-up before its record goes.
#include "interaction/BlockInteractionHandler.h"

namespace Kestrovan {

class ChestInteractionHandler : public BlockInteractionHandler {
public:
    void OnBlockDestroyed(const BlockRef& block, const Block& definition) override;
    // Generated and player-placed chests are registered alike.
    void OnBlockPlaced(const Block& definition, const BlockRef& block, bool generated) override;
    void OnButtonPressed(std::int32_t button, const BlockRef& block) override;
};

}  // namespace Kestrovan
