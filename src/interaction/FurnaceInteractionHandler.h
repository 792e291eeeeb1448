#pragma once
// Furnaces: placing one registers it, the secondary button opens it, the primary digs it at once,
// and removing it drops its three stacks before its record goes.
#include "interaction/BlockInteractionHandler.h"

namespace Kestrovan {

class FurnaceInteractionHandler : public BlockInteractionHandler {
public:
    void OnBlockDestroyed(const BlockRef& block, const Block& definition) override;
    // Generated and player-placed furnaces are registered alike.
    void OnBlockPlaced(const Block& definition, const BlockRef& block, bool generated) override;
    void OnButtonPressed(std::int32_t button, const BlockRef& block) override;
};

}  // namespace Kestrovan
