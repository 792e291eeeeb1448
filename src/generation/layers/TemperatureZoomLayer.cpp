/*
 * Runs the shared doubling step with a blend for the edge cells and the base class's majority pick
 * for the diagonal one.
 */
#include "generation/layers/TemperatureZoomLayer.h"

#include "generation/layers/ZoomKernel.h"

namespace Kestrovan {

TemperatureZoomLayer::TemperatureZoomLayer(std::int64_t seed, BiomeLayerPtr sourceLayer) : BiomeLayer(seed) {
    source = std::move(sourceLayer);
}

std::span<const int> TemperatureZoomLayer::GetValues(int x, int z, int size) {
    return detail::ZoomValues(
        *this, x, z, size, [this](int a, int c) { return BlendTemperature(a, c); },
        [this](int a, int b) { return BlendTemperature(a, b); },
        [this](int a, int b, int c, int d) { return BiomeLayer::PickMajority(a, b, c, d); });
}

int TemperatureZoomLayer::BlendTemperature(int a, int b) {
    // Halving truncates toward zero, so the result leans to a: (1, 4) gives 2 and (4, 1) gives 3.
    // This path makes no draw.
    if (a != 0 && b != 0) return a + (b - a) / 2;
    if (a != 0) return RandomBelow(10) == 0 ? 0 : a;
    // Two zeros also end here and use up a draw though the answer is 0 either way; dropping it
    // would shift the cell's later draws.
    return RandomBelow(10) == 0 ? 0 : b;
}

BiomeLayerPtr TemperatureZoomLayer::RepeatTemperatureZoom(std::int64_t seed, BiomeLayerPtr source,
                                                          int count) {
    BiomeLayerPtr layer = std::move(source);
    for (int i = 0; i < count; ++i) {
        const auto s =
            static_cast<std::int64_t>(static_cast<std::uint64_t>(seed) + static_cast<std::uint64_t>(i));
        layer = std::make_shared<TemperatureZoomLayer>(s, layer);
    }
    return layer;
}

}  // namespace Kestrovan
