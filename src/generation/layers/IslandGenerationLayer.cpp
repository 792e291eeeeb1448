/*
 * Fills the square with random land and ocean without querying a source, each cell drawn from its
 * own coordinates, so overlapping queries agree; a landChance of 1 makes everything land.
 */
#include "generation/layers/IslandGenerationLayer.h"

#include "generation/layers/LayerArrayPool.h"

namespace Kestrovan {

std::span<const int> IslandGenerationLayer::GetValues(int x, int z, int size) {
    const std::span<int> r = LayerArrayPool::Acquire(size * size);
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            SeedCell(static_cast<std::int64_t>(x) + col, static_cast<std::int64_t>(z) + row);
            r[col + row * size] = RandomBelow(landChance) == 0 ? 1 : 0;
        }
    }
    return r;
}

}  // namespace Kestrovan
