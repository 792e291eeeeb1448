#pragma once
// Puts the creature and block-light figures into the run report when the game quits, while the
// herd manager and the spawning service still exist.
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"

namespace Kestrovan {

class CreatureReport : public engine::Component {
public:
    void OnApplicationQuit() override;
    // Both fields now.
    static void Write();
    static nlohmann::json Creatures();
    static nlohmann::json BlockLights();
};

}  // namespace Kestrovan
