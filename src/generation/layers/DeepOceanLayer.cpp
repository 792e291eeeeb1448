/*
 * Marks ocean cells whose four side neighbours are also ocean by rewriting their height class, and
 * passes land and coastal water through.
 */
#include "generation/layers/DeepOceanLayer.h"

#include "generation/RawBiomeData.h"
#include "generation/layers/LayerArrayPool.h"
#include "generation/layers/Neighbourhood.h"

namespace Kestrovan {

using Biomes::RawBiomeData;

std::span<const int> DeepOceanLayer::GetValues(int x, int z, int size) {
    const int P = size + 2;
    // The square is widened by one cell on each side so that cells on its edge are tested against
    // real neighbours.
    const std::span<const int> p = source->GetValues(x - 1, z - 1, P);
    const std::span<int> r = LayerArrayPool::Acquire(size * size);
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            const auto n = detail::Neighbourhood::At(p, P, col, row);
            const bool open = RawBiomeData::IsOceanic(n.centre) && RawBiomeData::IsOceanic(n.left) &&
                              RawBiomeData::IsOceanic(n.right) && RawBiomeData::IsOceanic(n.top) &&
                              RawBiomeData::IsOceanic(n.bottom);
            // Temperature and rainfall are carried over; only the id and height are set. Diagonal
            // land does not prevent this.
            r[col + row * size] = open ? RawBiomeData::Create(0, RawBiomeData::ExtractTemperature(n.centre),
                                                              RawBiomeData::ExtractRainfall(n.centre), 1)
                                       : n.centre;
        }
    }
    return r;
}

}  // namespace Kestrovan
