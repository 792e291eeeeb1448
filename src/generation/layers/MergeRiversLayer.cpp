/*
 * Merges two source layers cell by cell: both are asked for the same square, so index i means the
 * same place in each, and both must be set before GetValues runs.
 */
#include "generation/layers/MergeRiversLayer.h"

#include "generation/RawBiomeData.h"
#include "generation/layers/LayerArrayPool.h"

namespace Kestrovan {

using Biomes::RawBiomeData;

void MergeRiversLayer::ApplyWorldSeed(std::int64_t worldSeed) {
    if (source) source->ApplyWorldSeed(worldSeed);
    if (riverSource) riverSource->ApplyWorldSeed(worldSeed);
    BiomeLayer::ApplyWorldSeed(worldSeed);
}

std::span<const int> MergeRiversLayer::GetValues(int x, int z, int size) {
    constexpr int RiverId = 7;
    const std::span<const int> b = source->GetValues(x, z, size);
    const std::span<const int> v = riverSource->GetValues(x, z, size);
    const std::span<int> r = LayerArrayPool::Acquire(size * size);
    for (int i = 0; i < size * size; ++i) {
        // Biome values are packed, so the ID is extracted first, while river values are compared
        // raw. A new river cell keeps the temperature, rainfall and height of the land beneath.
        r[i] =
            RawBiomeData::ExtractID(b[i]) != 0 && v[i] == RiverId
                ? RawBiomeData::Create(RiverId, RawBiomeData::ExtractTemperature(b[i]),
                                       RawBiomeData::ExtractRainfall(b[i]), RawBiomeData::ExtractHeight(b[i]))
                : b[i];
    }
    return r;
}

}  // namespace Kestrovan
