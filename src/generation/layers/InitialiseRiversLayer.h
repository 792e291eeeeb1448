#pragma once
// River seeds: land cells get 2 or 3 at random, so that river edges appear where they meet.
#include "generation/layers/BiomeLayer.h"

namespace Kestrovan {

class InitialiseRiversLayer : public BiomeLayer {
public:
    InitialiseRiversLayer(std::int64_t seed, BiomeLayerPtr sourceLayer) : BiomeLayer(seed) {
        source = std::move(sourceLayer);
    }
    std::span<const int> GetValues(int x, int z, int size) override;
};

}  // namespace Kestrovan
