/*
 * Runs the shared placement handling first, then starts growth at the block's world position,
 * provided a crop manager and a chunk exist.
 */
#include "interaction/SeedInteractionHandler.h"

#include "gameplay/CropManager.h"
#include "world/BlockRef.h"

namespace Kestrovan {

void SeedInteractionHandler::OnBlockPlaced(const Block& definition, const BlockRef& block, bool generated) {
    BlockInteractionHandler::OnBlockPlaced(definition, block, generated);
    if (CropManager::Instance != nullptr && block.chunk != nullptr)
        CropManager::Instance->Grow(block.GetWorldPosition());
}

}  // namespace Kestrovan
