#pragma once
// Grows land into ocean next to it and erodes coasts. With rawValues the map is a plain land mask
// (0 ocean); otherwise it holds raw biome data and new ocean keeps a neighbour's climate.
#include "generation/layers/BiomeLayer.h"

namespace Kestrovan {

class AddIslandsLayer : public BiomeLayer {
public:
    // count > 1 stacks count - 1 further island layers under this one.
    AddIslandsLayer(std::int64_t seed, BiomeLayerPtr sourceLayer, bool rawValues, int count);
    std::span<const int> GetValues(int x, int z, int size) override;

    bool rawValues;
};

}  // namespace Kestrovan
