#pragma once
// Saplings start growing into trees wherever they are placed; one placed by world generation
// grows silently.
#include "interaction/BlockInteractionHandler.h"

namespace Kestrovan {

class SaplingInteractionHandler : public BlockInteractionHandler {
public:
    void OnBlockPlaced(const Block& definition, const BlockRef& block, bool generated) override;
};

}  // namespace Kestrovan
