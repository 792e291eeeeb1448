/*
 * Gives each land cell a random 2 or 3 and each other cell 0.
 */
#include "generation/layers/InitialiseRiversLayer.h"

#include "generation/layers/LayerArrayPool.h"

namespace Kestrovan {

std::span<const int> InitialiseRiversLayer::GetValues(int x, int z, int size) {
    const std::span<const int> p = source->GetValues(x, z, size);
    const std::span<int> r = LayerArrayPool::Acquire(size * size);
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            const int i = col + row * size;
            int value = 0;
            SeedCell(static_cast<std::int64_t>(x) + col, static_cast<std::int64_t>(z) + row);
            if (p[i] >= 1) {
                const int k = RandomBelow(99999) + 2;
                // k runs from 2 to 100000; 2 and 3 stay, larger values reduce by parity, so 10
                // gives 2 and 11 gives 3.
                value = k <= 3 ? k : 2 + (k & 1);
            }
            r[i] = value;
        }
    }
    return r;
}

}  // namespace Kestrovan
