/*
 * Runs the shared doubling step with random picks between neighbours, and builds stacks of such
 * layers in which each one reads from the layer before it.
 */
#include "generation/layers/ZoomLayer.h"

#include "generation/layers/AddIslandsLayer.h"
#include "generation/layers/ZoomKernel.h"

namespace Kestrovan {

ZoomLayer::ZoomLayer(std::int64_t seed, BiomeLayerPtr sourceLayer) : BiomeLayer(seed) {
    source = std::move(sourceLayer);
}

std::span<const int> ZoomLayer::GetValues(int x, int z, int size) {
    return detail::ZoomValues(
        *this, x, z, size, [this](int a, int c) { return PickOne(a, c); },
        [this](int a, int b) { return PickOne(a, b); },
        [this](int a, int b, int c, int d) { return PickMajority(a, b, c, d); });
}

BiomeLayerPtr ZoomLayer::Magnify(std::int64_t seed, BiomeLayerPtr source, int count, bool withIslands,
                                 bool islandsRaw) {
    const auto offset = [seed](int i) {
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(seed) + static_cast<std::uint64_t>(i));
    };
    BiomeLayerPtr layer = std::move(source);
    for (int i = 0; i < count; ++i) {
        // Islands go in before the zoom, at the coarser scale, and use the same seed in each
        // round. Seed 1000 with count 2 gives islands 1001, zoom 1000, islands 1001, zoom 1001.
        if (withIslands) layer = std::make_shared<AddIslandsLayer>(offset(1), layer, islandsRaw, 1);
        layer = std::make_shared<ZoomLayer>(offset(i), layer);
    }
    return layer;
}

}  // namespace Kestrovan
