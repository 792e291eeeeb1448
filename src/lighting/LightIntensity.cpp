// A block's light through the lighting service's curve, for what is drawn beside the chunk mesh.
#include "lighting/LightingManager.h"
#include "world/Chunk.h"

namespace Kestrovan {

glm::vec2 LightingManager::GetLightIntensityAtPosition(const Chunk& chunk, std::int32_t x, std::int32_t y,
                                                       std::int32_t z) {
    const std::int32_t value = chunk.lightValues[static_cast<std::size_t>(Chunk::ConvertBlockIndex(x, y, z))];
    const float intensity = LightingManager::LightValueToIntensity(static_cast<float>(value));
    return {intensity, intensity};
}

}  // namespace Kestrovan
