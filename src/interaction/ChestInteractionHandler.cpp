/*
 * Binds the common block reactions to the chest records: placing and removing run the inherited
 * reaction first and then pass the block to ChestManager, and without a manager the inherited part
 * still runs.
 */
#include "interaction/ChestInteractionHandler.h"

#include "interaction/InteractionServices.h"
#include "items/ChestManager.h"

namespace Kestrovan {

void ChestInteractionHandler::OnBlockDestroyed(const BlockRef& block, const Block& definition) {
    BlockInteractionHandler::OnBlockDestroyed(block, definition);
    if (ChestManager::Instance != nullptr) ChestManager::Instance->DropContentsAndDelete(block);
}

void ChestInteractionHandler::OnBlockPlaced(const Block& definition, const BlockRef& block, bool generated) {
    BlockInteractionHandler::OnBlockPlaced(definition, block, generated);
    if (ChestManager::Instance != nullptr) ChestManager::Instance->RegisterChest(block);
}

void ChestInteractionHandler::OnButtonPressed(std::int32_t button, const BlockRef& block) {
    // While a screen is up both buttons are ignored, so a click meant for the interface neither
    // opens nor digs the chest behind it.
    if (screenOpen) return;
    if (button == 1) {
        // Only a chest with a record has a screen to show.
        const InteractionServices& services = InteractionServices::Current();
        // Evaluated left to right: the screen is asked for only after OpenChest has accepted this
        // block.
        if (ChestManager::Instance != nullptr && ChestManager::Instance->OpenChest(block) &&
            services.openScreen)
            services.openScreen(ScreenKind::ChestInventory);
    } else if (button == 0) {
        // Containers are hit on every press, without the click delay.
        Dig(block);
    }
}

}  // namespace Kestrovan
