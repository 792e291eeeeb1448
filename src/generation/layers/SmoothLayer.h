#pragma once
// Removes single-cell noise: a cell takes the value of a matching pair of opposite neighbours.
#include "generation/layers/BiomeLayer.h"

namespace Kestrovan {

class SmoothLayer : public BiomeLayer {
public:
    SmoothLayer(std::int64_t seed, BiomeLayerPtr sourceLayer);
    std::span<const int> GetValues(int x, int z, int size) override;

    static BiomeLayerPtr RepeatSmooth(std::int64_t seed, BiomeLayerPtr source, int count);
};

}  // namespace Kestrovan
