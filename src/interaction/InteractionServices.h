#pragma once
// What the interaction layer asks of the parts built above or beside it (sounds, the screens and
// the water overlay): calls the scene hooks on. Unset, each does nothing (screens: none open).
// Main thread only.
#include <cstdint>
#include <functional>

#include <glm/vec3.hpp>

#include "blocks/SoundGroup.h"
#include "blocks/SoundKind.h"
#include "interaction/ScreenKind.h"

namespace Kestrovan {

struct InteractionServices {
    // One clip at a world position (loop off).
    std::function<void(SoundKind, const glm::vec3&)> playClip;
    // A random clip of a group at a world position.
    std::function<void(SoundGroup, const glm::vec3&)> playClipFromGroup;
    // Opens a screen; whoever opens it also sets BlockInteractionHandler::screenOpen.
    std::function<void(ScreenKind)> openScreen;
    // Closes the open screen (flag: with none open, open the options screen).
    std::function<void(bool)> closeScreen;
    std::function<ScreenKind()> openScreenKind;
    // The overlay shown while the player is under water.
    std::function<void()> startWaterOverlay;
    std::function<void()> fadeWaterOverlay;

    static InteractionServices& Current();

    // A group when the block sounds from groups (its destroy group is set), else the single clip.
    void PlayBlockSound(SoundGroup groupTest, SoundGroup group, SoundKind single, const glm::vec3& at) const;
    ScreenKind OpenScreen() const { return openScreenKind ? openScreenKind() : ScreenKind::None; }
};

}  // namespace Kestrovan
