#pragma once
// Scene-wide look: fog, ambient light and the sky gradient. The game's lighting writes these
// each frame; every shader that draws the world reads them.
#include "engine/core/Color.h"

namespace engine {

class Light;

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings {
public:
    static inline bool fog = false;
    static inline Color fogColor{0.5f, 0.6f, 0.7f, 1.0f};
    static inline FogMode fogMode = FogMode::Linear;
    static inline float fogStartDistance = 0.0f;
    static inline float fogEndDistance = 300.0f;
    static inline float fogDensity = 0.01f;
    static inline Color ambientLight{0.3f, 0.3f, 0.3f, 1.0f};
    static inline float ambientIntensity = 1.0f;
    // Sky drawn behind cameras that clear to the skybox.
    static inline Color skyTopColor{0.25f, 0.45f, 0.85f, 1.0f};
    static inline Color skyHorizonColor{0.7f, 0.8f, 0.95f, 1.0f};
    static inline Color skyGroundColor{0.35f, 0.35f, 0.4f, 1.0f};
    static inline Color sunColor{1.0f, 0.95f, 0.8f, 1.0f};
    static inline Color moonColor{0.8f, 0.85f, 1.0f, 1.0f};
    // Angular radius of the sun and moon discs, degrees.
    static inline float sunSize = 3.0f;
    // The directional light that is the sun (the first directional light when null).
    static inline Light* sun = nullptr;

    // Back to the values above (tests, a new scene).
    static void Reset();
};

}  // namespace engine
