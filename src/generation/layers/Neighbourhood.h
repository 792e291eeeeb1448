#pragma once
// The plus-shaped read used by several layers: the source is asked for (x - 1, z - 1, size + 2)
// and a result cell sees its centre and the four cells next to it.
#include <span>

namespace Kestrovan::detail {

struct Neighbourhood {
    int centre, left, right, top, bottom;  // left/right differ in x, top/bottom in z

    static Neighbourhood At(std::span<const int> p, int P, int col, int row) {
        return {p[col + 1 + (row + 1) * P], p[col + (row + 1) * P], p[col + 2 + (row + 1) * P],
                p[col + 1 + row * P], p[col + 1 + (row + 2) * P]};
    }
};

}  // namespace Kestrovan::detail
