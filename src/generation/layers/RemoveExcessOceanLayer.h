#pragma once
// Breaks up wide oceans: a cell of open water among water turns to land half the time.
#include "generation/layers/BiomeLayer.h"

namespace Kestrovan {

class RemoveExcessOceanLayer : public BiomeLayer {
public:
    RemoveExcessOceanLayer(std::int64_t seed, BiomeLayerPtr sourceLayer) : BiomeLayer(seed) {
        source = std::move(sourceLayer);
    }
    std::span<const int> GetValues(int x, int z, int size) override;
};

}  // namespace Kestrovan
