#pragma once
// Sown seeds sound and start growing into wheat, also when world generation sowed them.
#include "interaction/BlockInteractionHandler.h"

namespace Kestrovan {

class SeedInteractionHandler : public BlockInteractionHandler {
public:
    void OnBlockPlaced(const Block& definition, const BlockRef& block, bool generated) override;
};

}  // namespace Kestrovan
