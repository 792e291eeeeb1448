#pragma once
// Doubles the resolution of its source; borders stay ragged through random picks.
#include "generation/layers/BiomeLayer.h"

namespace Kestrovan {

class ZoomLayer : public BiomeLayer {
public:
    ZoomLayer(std::int64_t seed, BiomeLayerPtr sourceLayer);
    std::span<const int> GetValues(int x, int z, int size) override;

    // count zooms stacked on source, each optionally under an island layer (seed + 1). Returns
    // source itself for count <= 0.
    static BiomeLayerPtr Magnify(std::int64_t seed, BiomeLayerPtr source, int count, bool withIslands,
                                 bool islandsRaw);
};

}  // namespace Kestrovan
