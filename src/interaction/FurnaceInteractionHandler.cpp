#include "interaction/FurnaceInteractionHandler.h"

#include "interaction/InteractionServices.h"
#include "items/crafting/FurnaceManager.h"
#include "world/BlockRef.h"
#include "world/Chunk.h"

namespace Kestrovan {

void FurnaceInteractionHandler::OnBlockDestroyed(const BlockRef& block, const Block& definition) {
    // A lit furnace leaves as a plain one, so the removal drops a furnace; the cell is about to be
    // replaced, so no mesh is built for it.
    if (block.chunk != nullptr)
        block.chunk->SetBlock(block.position, BlockType::Furnace, {.overwrite = true});
    BlockInteractionHandler::OnBlockDestroyed(block, definition);
    if (FurnaceManager::Instance != nullptr) FurnaceManager::Instance->DeleteFurnace(block);
}

void FurnaceInteractionHandler::OnBlockPlaced(const Block& definition, const BlockRef& block,
                                              bool generated) {
    BlockInteractionHandler::OnBlockPlaced(definition, block, generated);
    if (FurnaceManager::Instance != nullptr) FurnaceManager::Instance->RegisterFurnace(block, true);
}

void FurnaceInteractionHandler::OnButtonPressed(std::int32_t button, const BlockRef& block) {
    if (screenOpen) return;
    if (button == 1) {
        const InteractionServices& services = InteractionServices::Current();
        if (FurnaceManager::Instance != nullptr && FurnaceManager::Instance->OpenFurnace(block) &&
            services.openScreen)
            services.openScreen(ScreenKind::Smelting);
    } else if (button == 0) {
        // Containers are hit on every press, without the click delay.
        Dig(block);
    }
}

}  // namespace Kestrovan
