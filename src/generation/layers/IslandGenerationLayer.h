#pragma once
// Start of a chain: land (1) one cell in landChance, ocean (0) elsewhere.
#include "generation/layers/BiomeLayer.h"

namespace Kestrovan {

class IslandGenerationLayer : public BiomeLayer {
public:
    IslandGenerationLayer(std::int64_t seed, int landChance) : BiomeLayer(seed), landChance(landChance) {}
    std::span<const int> GetValues(int x, int z, int size) override;

    int landChance;
};

}  // namespace Kestrovan
