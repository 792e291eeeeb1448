/*
 * Splits the bench between presses, which open the crafting screen or dig, and the look-at, which
 * measures the player's distance while that screen is up and asks for it to be closed.
 */
#include "interaction/CraftingBenchInteractionHandler.h"

#include <glm/geometric.hpp>

#include "blocks/Block.h"
#include "engine/core/Transform.h"
#include "interaction/InteractionServices.h"
#include "player/Player.h"
#include "world/BlockRef.h"

namespace Kestrovan {

void CraftingBenchInteractionHandler::OnButtonPressed(std::int32_t button, const BlockRef& block) {
    // Without a chunk there is no block to read the sounds from or to dig.
    if (screenOpen || block.chunk == nullptr) return;
    if (button == 1) {
        const InteractionServices& services = InteractionServices::Current();
        if (services.openScreen) services.openScreen(ScreenKind::Crafting);
        // The bench's own group decides between its group and its single clip.
        const Block& bench = block.GetBlock();
        services.PlayBlockSound(bench.onInteractionGroupSound, bench.onInteractionGroupSound,
                                bench.onInteractionSound, block.GetWorldVector());
    } else if (button == 0) {
        // Every press hits; holding repeats through the inherited hold with its delay.
        Dig(block);
    }
}

void CraftingBenchInteractionHandler::OnLookAt(const BlockRef& block) {
    BlockInteractionHandler::OnLookAt(block);
    const InteractionServices& services = InteractionServices::Current();
    // Another kind of open screen is left alone, whatever the distance.
    if (services.OpenScreen() != ScreenKind::Crafting || Player::Instance == nullptr ||
        block.chunk == nullptr)
        return;
    const glm::vec3 apart = block.GetWorldVector() - Player::Instance->transform().position();
    // Comparing squares needs no root: 2 along x and 2 along z give 8 and keep the screen, 3 and 1
    // give 10 and close it. Height counts as well.
    if (glm::dot(apart, apart) > MaxUseDistanceSquared && services.closeScreen) services.closeScreen(true);
}

}  // namespace Kestrovan
