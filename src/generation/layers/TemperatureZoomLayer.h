#pragma once
// A zoom for climate numbers: edge cells blend the two values instead of picking one.
#include "generation/layers/BiomeLayer.h"

namespace Kestrovan {

class TemperatureZoomLayer : public BiomeLayer {
public:
    TemperatureZoomLayer(std::int64_t seed, BiomeLayerPtr sourceLayer);
    std::span<const int> GetValues(int x, int z, int size) override;

    // Zero means no value: two values meet halfway, a missing one is filled 9 times in 10.
    int BlendTemperature(int a, int b);

    static BiomeLayerPtr RepeatTemperatureZoom(std::int64_t seed, BiomeLayerPtr source, int count);
};

}  // namespace Kestrovan
