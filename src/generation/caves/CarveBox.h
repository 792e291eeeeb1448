#pragma once
// The cells one carve step's ellipsoid can reach: x in [x0, x1), z in [z0, z1) and y between y0
// and y1, each bound the floor of the centre minus or plus its radius. Each carver then applies
// its own height limits.
#include <cstdint>

#include "generation/MathUtility.h"

namespace Kestrovan {

struct CarveBox {
    std::int32_t x0 = 0;
    std::int32_t x1 = 0;
    std::int32_t y0 = 0;
    std::int32_t y1 = 0;
    std::int32_t z0 = 0;
    std::int32_t z1 = 0;

    static CarveBox Around(double x, double y, double z, double radius, double verticalRadius) {
        return {MathUtility::FloorToInt(x - radius),         MathUtility::FloorToInt(x + radius),
                MathUtility::FloorToInt(y - verticalRadius), MathUtility::FloorToInt(y + verticalRadius),
                MathUtility::FloorToInt(z - radius),         MathUtility::FloorToInt(z + radius)};
    }
    // No column inside.
    bool Flat() const { return x0 >= x1 || z0 >= z1; }
};

}  // namespace Kestrovan
