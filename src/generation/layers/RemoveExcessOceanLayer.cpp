/*
 * Copies the source's values and turns some 0 cells to 1, reading one extra cell on each side so
 * that edge cells have all four neighbours.
 */
#include "generation/layers/RemoveExcessOceanLayer.h"

#include "generation/layers/LayerArrayPool.h"
#include "generation/layers/Neighbourhood.h"

namespace Kestrovan {

std::span<const int> RemoveExcessOceanLayer::GetValues(int x, int z, int size) {
    const int P = size + 2;
    const std::span<const int> p = source->GetValues(x - 1, z - 1, P);
    const std::span<int> r = LayerArrayPool::Acquire(size * size);
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            const auto n = detail::Neighbourhood::At(p, P, col, row);
            int value = n.centre;
            SeedCell(static_cast<std::int64_t>(x) + col, static_cast<std::int64_t>(z) + row);
            // The draw comes last, so it is made just for a 0 cell with four 0 neighbours;
            // diagonals are not looked at.
            if (n.centre == 0 && n.left == 0 && n.right == 0 && n.top == 0 && n.bottom == 0 &&
                RandomBelow(2) == 0) {
                value = 1;
            }
            r[col + row * size] = value;
        }
    }
    return r;
}

}  // namespace Kestrovan
