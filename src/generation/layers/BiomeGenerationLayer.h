#pragma once
// Turns a land mask and the temperature, rainfall and height maps into raw biome data. Only the
// land source is prepared by ApplyWorldSeed; the climate sources get the world seed only when
// some other link reaches them.
#include "generation/layers/BiomeLayer.h"

namespace Kestrovan {

class BiomeGenerationLayer : public BiomeLayer {
public:
    BiomeGenerationLayer(std::int64_t seed, BiomeLayerPtr landLayer, BiomeLayerPtr temperatureLayer,
                         BiomeLayerPtr rainfallLayer, BiomeLayerPtr heightLayer)
        : BiomeLayer(seed),
          temperatureSource(std::move(temperatureLayer)),
          rainfallSource(std::move(rainfallLayer)),
          heightSource(std::move(heightLayer)) {
        source = std::move(landLayer);
    }
    std::span<const int> GetValues(int x, int z, int size) override;

    BiomeLayerPtr temperatureSource;
    BiomeLayerPtr rainfallSource;
    BiomeLayerPtr heightSource;
};

}  // namespace Kestrovan
