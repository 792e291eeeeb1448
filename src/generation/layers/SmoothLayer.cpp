/*
 * Compares the opposite neighbours of each source cell and replaces the cell where a pair agrees.
 * The source square is one cell wider on each side, and results go to a separate buffer, so a
 * smoothed cell never influences its neighbours within one layer.
 */
#include "generation/layers/SmoothLayer.h"

#include "generation/layers/LayerArrayPool.h"

namespace Kestrovan {

SmoothLayer::SmoothLayer(std::int64_t seed, BiomeLayerPtr sourceLayer) : BiomeLayer(seed) {
    source = std::move(sourceLayer);
}

std::span<const int> SmoothLayer::GetValues(int x, int z, int size) {
    const int P = size + 2;
    const std::span<const int> p = source->GetValues(x - 1, z - 1, P);
    const std::span<int> r = LayerArrayPool::Acquire(size * size);
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            // Result cell (col, row) sits at (col + 1, row + 1) in p. For size 4, P is 6 and cell
            // (0, 0) has its centre at 7, left 6, right 8, top 1 and bottom 13.
            const int left = p[col + (row + 1) * P];
            const int right = p[col + 2 + (row + 1) * P];
            const int top = p[col + 1 + row * P];
            const int bottom = p[col + 1 + (row + 2) * P];
            const int centre = p[col + 1 + (row + 1) * P];
            int value = centre;
            if (left == right && top == bottom) {
                // Both pairs agree, perhaps on different values, so a draw decides. This is the
                // one branch that draws, hence the one that seeds.
                SeedCell(static_cast<std::int64_t>(x) + col, static_cast<std::int64_t>(z) + row);
                value = RandomBelow(2) == 0 ? left : top;
            } else if (left == right) {
                value = left;
            } else if (top == bottom) {
                value = top;
            }
            r[col + row * size] = value;
        }
    }
    return r;
}

// Seed 1000 with count 3 stacks seeds 1000, 1001 and 1002, the last outermost; a count of 0 or
// less returns source itself.
BiomeLayerPtr SmoothLayer::RepeatSmooth(std::int64_t seed, BiomeLayerPtr source, int count) {
    BiomeLayerPtr layer = std::move(source);
    for (int i = 0; i < count; ++i) {
        const auto s =
            static_cast<std::int64_t>(static_cast<std::uint64_t>(seed) + static_cast<std::uint64_t>(i));
        layer = std::make_shared<SmoothLayer>(s, layer);
    }
    return layer;
}

}  // namespace Kestrovan
