#pragma once
// Enters the played slot into the list of worlds once the game data knows it: its folder, the
// slot count and, when unnamed, its name, however the world was started (the world select,
// --slot, the stored slot). A session client's world in memory and a refused slot are left out.
#include <functional>

#include "engine/core/Component.h"

namespace Kestrovan {

class WorldEntry : public engine::Component {
public:
    // Called when the entered slot held no world yet.
    std::function<void()> newWorldEntered;

    void Start() override;
};

}  // namespace Kestrovan
