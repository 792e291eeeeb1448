/*
 * Draws a temperature for each cell from its own seed, choosing the band first and then a value
 * within it.
 */
#include "generation/layers/AddTemperaturesLayer.h"

#include "generation/layers/LayerArrayPool.h"

namespace Kestrovan {

std::span<const int> AddTemperaturesLayer::GetValues(int x, int z, int size) {
    const std::span<int> r = LayerArrayPool::Acquire(size * size);
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            SeedCell(static_cast<std::int64_t>(x) + col, static_cast<std::int64_t>(z) + row);
            // With bandChance 6, one cell in six is cold, one in six hot and the rest medium; with
            // 1, k is always 0 and every cell is hot.
            const int k = RandomBelow(bandChance);
            r[col + row * size] = k == 1   ? RandomBelow(9) + 1
                                  : k == 0 ? RandomBelow(10) + 30
                                           : RandomBelow(20) + 10;
        }
    }
    return r;
}

}  // namespace Kestrovan
