#pragma once
// Ocean surrounded by ocean gets height class 1, the ocean definition's alternate (deeper) range.
#include "generation/layers/BiomeLayer.h"

namespace Kestrovan {

class DeepOceanLayer : public BiomeLayer {
public:
    DeepOceanLayer(std::int64_t seed, BiomeLayerPtr sourceLayer) : BiomeLayer(seed) {
        source = std::move(sourceLayer);
    }
    std::span<const int> GetValues(int x, int z, int size) override;
};

}  // namespace Kestrovan
