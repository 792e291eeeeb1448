#include "interaction/SaplingInteractionHandler.h"

#include "gameplay/TreeManager.h"
#include "world/BlockRef.h"

namespace Kestrovan {

void SaplingInteractionHandler::OnBlockPlaced(const Block& definition, const BlockRef& block,
                                              bool generated) {
    // A forest full of saplings would otherwise sound as the world generates.
    if (!generated) BlockInteractionHandler::OnBlockPlaced(definition, block, generated);
    if (TreeManager::Instance != nullptr && block.chunk != nullptr)
        TreeManager::Instance->Grow(block.GetWorldPosition());
}

}  // namespace Kestrovan
