/*
 * Combines four maps of the same square, so one index addresses the same cell in each: land cells
 * get a biome chosen from their climate, ocean cells get id 0 with the climate kept.
 */
#include "generation/layers/BiomeGenerationLayer.h"

#include "generation/Biome.h"
#include "generation/RawBiomeData.h"
#include "generation/layers/LayerArrayPool.h"

namespace Kestrovan {

std::span<const int> BiomeGenerationLayer::GetValues(int x, int z, int size) {
    const std::span<const int> land = source->GetValues(x, z, size);
    const std::span<const int> t = temperatureSource->GetValues(x, z, size);
    const std::span<const int> f = rainfallSource->GetValues(x, z, size);
    const std::span<const int> h = heightSource->GetValues(x, z, size);
    const std::span<int> r = LayerArrayPool::Acquire(size * size);
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            const int i = col + row * size;
            // Must come before SelectBiome, which is handed this layer and can draw from its cell
            // state.
            SeedCell(static_cast<std::int64_t>(x) + col, static_cast<std::int64_t>(z) + row);
            r[i] = land[i] != 0 ? Biomes::Biome::SelectBiome(t[i], f[i], h[i], *this)
                                : Biomes::RawBiomeData::Create(0, t[i], f[i], h[i]);
        }
    }
    return r;
}

}  // namespace Kestrovan
