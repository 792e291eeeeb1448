#pragma once
// The local player's body as the block placing sees it: does a block cell overlap the capsule?
// Main thread only.
#include <glm/vec3.hpp>

namespace engine {
class CharacterController;
}

namespace Kestrovan {

class PlayerCapsule {
public:
    // The unit cell centred on cellCentre (world space) overlaps the local player's capsule;
    // false without a player or a body. Touching faces do not count.
    static bool Overlaps(const glm::vec3& cellCentre);
    // The same for a capsule of controller standing at position.
    static bool Overlaps(const engine::CharacterController& controller, const glm::vec3& position,
                         const glm::vec3& cellCentre);
};

}  // namespace Kestrovan
