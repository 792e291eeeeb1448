#pragma once
// Turns the compass needle with the player's heading once the player is in the world.
#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace Kestrovan {

class CompassNeedle : public engine::Component {
public:
    inline static CompassNeedle* Instance = nullptr;
    // Scene value: the needle image's transform.
    engine::Transform* needleImage = nullptr;

    void Start() override { Instance = this; }
    void Update() override;
    void OnDestroy() override;
};

}  // namespace Kestrovan
