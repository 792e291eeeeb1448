#pragma once
// Lays the river map over the biome map: land under a river becomes river (7); ocean stays.
#include "generation/layers/BiomeLayer.h"

namespace Kestrovan {

class MergeRiversLayer : public BiomeLayer {
public:
    MergeRiversLayer(std::int64_t seed, BiomeLayerPtr sourceLayer, BiomeLayerPtr riverLayer)
        : BiomeLayer(seed), riverSource(std::move(riverLayer)) {
        source = std::move(sourceLayer);
    }
    void ApplyWorldSeed(std::int64_t worldSeed) override;
    std::span<const int> GetValues(int x, int z, int size) override;

    BiomeLayerPtr riverSource;
};

}  // namespace Kestrovan
