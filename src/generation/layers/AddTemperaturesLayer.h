#pragma once
// Random temperature bands: cold 1..9, medium 10..29, hot 30..39. The source is never queried; it is
// kept only so that the world seed passes through to it.
#include "generation/layers/BiomeLayer.h"

namespace Kestrovan {

class AddTemperaturesLayer : public BiomeLayer {
public:
    AddTemperaturesLayer(std::int64_t seed, BiomeLayerPtr sourceLayer, int bandChance)
        : BiomeLayer(seed), bandChance(bandChance) {
        source = std::move(sourceLayer);
    }
    std::span<const int> GetValues(int x, int z, int size) override;

    int bandChance;
};

}  // namespace Kestrovan
