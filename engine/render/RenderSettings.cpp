/*
 * Reset assigns every setting the same value as its initializer in the header; the two lists are
 * separate, so a changed default has to be changed in both places.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

void RenderSettings::Reset() {
    fog = false;
    fogColor = {0.5f, 0.6f, 0.7f, 1.0f};
    fogMode = FogMode::Linear;
    fogStartDistance = 0.0f, fogEndDistance = 300.0f, fogDensity = 0.01f;
    ambientLight = {0.3f, 0.3f, 0.3f, 1.0f};
    ambientIntensity = 1.0f;
    skyTopColor = {0.25f, 0.45f, 0.85f, 1.0f};
    skyHorizonColor = {0.7f, 0.8f, 0.95f, 1.0f};
    skyGroundColor = {0.35f, 0.35f, 0.4f, 1.0f};
    sunColor = {1.0f, 0.95f, 0.8f, 1.0f};
    moonColor = {0.8f, 0.85f, 1.0f, 1.0f};
    sunSize = 3.0f;
    sun = nullptr;
}

}  // namespace engine
