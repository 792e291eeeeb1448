/*
 * Marks a cell as river where its source value differs from any of its four neighbours, then
 * widens those lines pass by pass. Nothing here is random: the result follows from the source
 * values and riverPasses alone. Two working buffers take turns as input and output, and the
 * requested square is cut out at the end.
 */
#include "generation/layers/RiverGenerationLayer.h"

#include <algorithm>
#include <utility>

#include "generation/layers/LayerArrayPool.h"
#include "generation/layers/Neighbourhood.h"

namespace Kestrovan {

namespace {
constexpr int RiverId = 7;
}

std::span<const int> RiverGenerationLayer::GetValues(int x, int z, int size) {
    // Widening pulls rivers in from +x and +z, so the square is extended by one cell per pass on
    // those sides: a cell then gets the same value whatever square it was asked in.
    const int passes = std::max(riverPasses - 1, 0);
    // For size 16 and riverPasses 3 there are 2 passes, S is 18 and the source is read as a 20 x
    // 20 square.
    const int S = size + passes;
    const int P = S + 2;
    const std::span<const int> p = source->GetValues(x - 1, z - 1, P);
    std::span<int> current = LayerArrayPool::Acquire(S * S);
    for (int row = 0; row < S; ++row) {
        for (int col = 0; col < S; ++col) {
            const auto n = detail::Neighbourhood::At(p, P, col, row);
            const bool uniform =
                n.left == n.centre && n.right == n.centre && n.top == n.centre && n.bottom == n.centre;
            current[col + row * S] = uniform ? -1 : RiverId;
        }
    }
    if (passes > 0) {
        std::span<int> next = LayerArrayPool::Acquire(S * S);
        for (int pass = 0; pass < passes; ++pass) {
            for (int row = 0; row < S; ++row) {
                for (int col = 0; col < S; ++col) {
                    const bool px = col + 1 < S && current[col + 1 + row * S] == RiverId;
                    const bool pz = row + 1 < S && current[col + (row + 1) * S] == RiverId;
                    const bool pxz =
                        col + 1 < S && row + 1 < S && current[col + 1 + (row + 1) * S] == RiverId;
                    // At the far edge missing neighbours count as no river, so each pass leaves
                    // one more outer row and column incomplete. They lie in the margin that the
                    // final copy drops.
                    next[col + row * S] = px || pz || pxz ? RiverId : current[col + row * S];
                }
            }
            std::swap(current, next);
        }
    }
    // Without passes S equals size, so the buffer already is the requested square.
    if (passes == 0) return current;
    const std::span<int> r = LayerArrayPool::Acquire(size * size);
    for (int row = 0; row < size; ++row) {
        std::copy_n(current.begin() + row * S, size, r.begin() + row * size);
    }
    return r;
}

}  // namespace Kestrovan
