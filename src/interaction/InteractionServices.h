#pragma once
// What the interaction layer asks of the parts built above it (the screens, the water overlay and
// the held item, which the HUD's selected quick-bar cell decides): calls the scene hooks on.
// Unset, each does nothing (screens: none open; held item: none). Sounds go straight to the
// AudioDatabase. Main thread only.
#include <cstdint>
#include <functional>

#include <glm/vec3.hpp>

#include "blocks/SoundGroup.h"
#include "blocks/SoundKind.h"
#include "interaction/ScreenKind.h"
#include "items/ItemData.h"

namespace Kestrovan {

class BlockRef;

struct InteractionServices {
    // Opens a screen; whoever opens it also sets BlockInteractionHandler::screenOpen.
    std::function<void(ScreenKind)> openScreen;
    // Closes the open screen (flag: with none open, open the options screen).
    std::function<void(bool)> closeScreen;
    std::function<ScreenKind()> openScreenKind;
    // The overlay shown while the player is under water.
    std::function<void()> startWaterOverlay;
    std::function<void()> fadeWaterOverlay;
    // The stack the player holds; none for an empty hand.
    std::function<ItemStack()> currentItem;
    // Puts the held item at a block (a right-click): a block, water from a bucket, seeds.
    std::function<void(const BlockRef&)> placeHeldItem;

    static InteractionServices& Current();

    // A group when the block sounds from groups (its destroy group is set), else the single clip;
    // counted even with no AudioDatabase, which plays nothing.
    void PlayBlockSound(SoundGroup groupTest, SoundGroup group, SoundKind single, const glm::vec3& at) const;
    ScreenKind OpenScreen() const { return openScreenKind ? openScreenKind() : ScreenKind::None; }
    ItemStack HeldItem() const { return currentItem ? currentItem() : nullptr; }
    void PlaceHeldItem(const BlockRef& block) const {
        if (placeHeldItem) placeHeldItem(block);
    }
};

}  // namespace Kestrovan
