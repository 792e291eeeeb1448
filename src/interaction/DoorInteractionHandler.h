#pragma once
// Doors: the lower block carries the door (its facing says which way the closed door faces, its
// block state is 1 while open, its decoration offset moves the panel to the edge it stands on);
// the block above is a CheckNeighbour facing Bottom, so looking at it targets the door. The
// secondary button swings the door; other buttons dig it.
#include <optional>

#include <glm/vec3.hpp>

#include "base/FaceDirection.h"
#include "interaction/BlockInteractionHandler.h"

namespace Kestrovan {

class DoorInteractionHandler : public BlockInteractionHandler {
public:
    // How far the panel sits from the block's centre.
    static constexpr float PanelOffset = 0.39f;

    struct Swing {
        FaceDirection direction;
        glm::vec3 offset;
    };
    // Where a door facing direction goes when swung from the open flag: Top, Bottom and Last
    // have no side and stay as they are (none).
    static std::optional<Swing> Swung(FaceDirection direction, bool open);
    // The panel offset of a door standing with that facing; none for Top, Bottom and Last.
    static std::optional<glm::vec3> PlacedOffset(FaceDirection direction);

    void OnBlockDestroyed(const BlockRef& block, const Block& definition) override;
    void OnBlockPlaced(const Block& definition, const BlockRef& block, bool generated) override;
    void OnButtonPressed(std::int32_t button, const BlockRef& block) override;
};

}  // namespace Kestrovan
