#pragma once
// Rivers (7) along the edges between river-seed regions; -1 elsewhere. riverPasses - 1 passes widen
// each river by a cell toward -x and -z.
#include "generation/layers/BiomeLayer.h"

namespace Kestrovan {

class RiverGenerationLayer : public BiomeLayer {
public:
    RiverGenerationLayer(std::int64_t seed, BiomeLayerPtr sourceLayer, int riverPasses)
        : BiomeLayer(seed), riverPasses(riverPasses) {
        source = std::move(sourceLayer);
    }
    std::span<const int> GetValues(int x, int z, int size) override;

    int riverPasses;
};

}  // namespace Kestrovan
