#include "scenes/SpawningWiring.h"

#include "lighting/LightingManager.h"
#include "player/Player.h"

namespace Kestrovan {

void WireNight(LightingManager& lighting) {
    lighting.nightEnded = [] {
        if (Player::Instance != nullptr) Player::Instance->IncreaseSkill();
    };
}

}  // namespace Kestrovan
