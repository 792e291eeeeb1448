#pragma once
// The doubling step shared by the zoom kinds: each source cell becomes a 2 x 2 block of the cell,
// a value toward +z, a value toward +x and a diagonal value.
#include <cstdint>
#include <span>

#include "generation/layers/BiomeLayer.h"
#include "generation/layers/LayerArrayPool.h"

namespace Kestrovan::detail {

// towardZ(a, c), towardX(a, b) and diagonal(a, b, c, d) are called in that order for each cell,
// right after the cell is seeded; their draws are the cell's draws.
template <class TowardZ, class TowardX, class Diagonal>
std::span<const int> ZoomValues(BiomeLayer& layer, int x, int z, int size, TowardZ towardZ, TowardX towardX,
                                Diagonal diagonal) {
    const int h = size >> 1;
    const int sx = x >> 1;
    const int sz = z >> 1;
    const std::span<const int> p = layer.source->GetValues(sx, sz, h + 2);
    const int P = h + 2;
    const int W = (size & ~1) + 2;
    const std::span<int> t = LayerArrayPool::Acquire(W * W);
    for (int i = 0; i <= h; ++i) {
        for (int j = 0; j <= h; ++j) {
            layer.SeedCell((static_cast<std::int64_t>(sx) + j) * 2, (static_cast<std::int64_t>(sz) + i) * 2);
            const int a = p[j + i * P];
            const int b = p[j + 1 + i * P];
            const int c = p[j + (i + 1) * P];
            const int d = p[j + 1 + (i + 1) * P];
            t[2 * j + 2 * i * W] = a;
            t[2 * j + (2 * i + 1) * W] = towardZ(a, c);
            t[2 * j + 1 + 2 * i * W] = towardX(a, b);
            t[2 * j + 1 + (2 * i + 1) * W] = diagonal(a, b, c, d);
        }
    }
    const std::span<int> r = LayerArrayPool::Acquire(size * size);
    const int offset = (z & 1) * W + (x & 1);
    for (int k = 0; k < size; ++k) {
        const int from = offset + k * W;
        for (int c = 0; c < size; ++c) r[k * size + c] = t[from + c];
    }
    return r;
}

}  // namespace Kestrovan::detail
