#include "interaction/PlayerCapsule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "player/CharacterMotor.h"
#include "player/Player.h"

namespace Kestrovan {
namespace {

// A cell resting against the capsule (the ground under the feet) is not inside it.
constexpr float Contact = 0.001f;

// Distance from value to the interval [low, high]; 0 inside it.
float Gap(float value, float low, float high) {
    return std::max({low - value, value - high, 0.0f});
}

}  // namespace

bool PlayerCapsule::Overlaps(const glm::vec3& cellCentre) {
    const Player* player = Player::Instance;
    if (player == nullptr || player->motor == nullptr || player->motor->controller == nullptr ||
        player->PlayerTransform() == nullptr) {
        return false;
    }
    return Overlaps(*player->motor->controller, player->PlayerTransform()->position(), cellCentre);
}

bool PlayerCapsule::Overlaps(const engine::CharacterController& controller, const glm::vec3& position,
                             const glm::vec3& cellCentre) {
    // The body stands upright: its core is a vertical segment, the radius around it.
    const float radius = controller.radius();
    const glm::vec3 centre = position + controller.center();
    const float half = std::max(controller.height() * 0.5f - radius, 0.0f);
    const float dx = Gap(centre.x, cellCentre.x - 0.5f, cellCentre.x + 0.5f);
    const float dz = Gap(centre.z, cellCentre.z - 0.5f, cellCentre.z + 0.5f);
    // Between the segment [bottom, top] and the cell's span on y.
    const float dy =
        std::max({cellCentre.y - 0.5f - (centre.y + half), centre.y - half - (cellCentre.y + 0.5f), 0.0f});
    const float reach = radius - Contact;
    return reach > 0.0f && dx * dx + dy * dy + dz * dz < reach * reach;
}

}  // namespace Kestrovan
