#pragma once
// Land next to ocean becomes beach (id 8), keeping its climate.
#include "generation/layers/BiomeLayer.h"

namespace Kestrovan {

class BeachesLayer : public BiomeLayer {
public:
    BeachesLayer(std::int64_t seed, BiomeLayerPtr sourceLayer) : BiomeLayer(seed) {
        source = std::move(sourceLayer);
    }
    std::span<const int> GetValues(int x, int z, int size) override;
};

}  // namespace Kestrovan
