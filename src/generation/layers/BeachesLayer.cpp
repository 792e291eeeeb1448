/*
 * Rewrites land cells that have ocean on one of their four sides as beach and copies all others.
 */
#include "generation/layers/BeachesLayer.h"

#include "generation/RawBiomeData.h"
#include "generation/layers/LayerArrayPool.h"
#include "generation/layers/Neighbourhood.h"

namespace Kestrovan {

using Biomes::RawBiomeData;

std::span<const int> BeachesLayer::GetValues(int x, int z, int size) {
    constexpr int BeachId = 8;
    const int P = size + 2;
    // One extra cell on each side gives the border cells of the square their neighbours too.
    const std::span<const int> p = source->GetValues(x - 1, z - 1, P);
    const std::span<int> r = LayerArrayPool::Acquire(size * size);
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            const auto n = detail::Neighbourhood::At(p, P, col, row);
            // Diagonal ocean does not count. The test reads the source's values, not r, so the
            // result does not depend on the order in which cells are visited.
            const bool coast = RawBiomeData::IsOceanic(n.left) || RawBiomeData::IsOceanic(n.right) ||
                               RawBiomeData::IsOceanic(n.top) || RawBiomeData::IsOceanic(n.bottom);
            r[col + row * size] =
                !RawBiomeData::IsOceanic(n.centre) && coast
                    ? RawBiomeData::Create(BeachId, RawBiomeData::ExtractTemperature(n.centre),
                                           RawBiomeData::ExtractRainfall(n.centre),
                                           RawBiomeData::ExtractHeight(n.centre))
                    : n.centre;
        }
    }
    return r;
}

}  // namespace Kestrovan
