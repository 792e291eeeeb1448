#pragma once
// What the main scene shows beside the chunk meshes: the standalone block views lit by the
// world, the animated water tiles (assets/animated_blocks.json), the selection box, the chunk
// debug panel (off until a developer enables it) and the debug-label service. Add it to the
// chunk manager's object after WorldView, whose materials it animates.
#include "engine/core/Component.h"

namespace Kestrovan {

class WorldEffects : public engine::Component {
public:
    // The template whose animation drives the chunk meshes' water material.
    static constexpr const char* WaterTemplate = "Water";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Kestrovan
