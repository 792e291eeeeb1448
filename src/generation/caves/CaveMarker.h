#pragma once
// The carvers' view of the mask being built. A region's mask is built from the caves of the region
// itself and of its eight neighbours: while the carvers walk the caves of one of those source
// regions, this marker takes their cells in the source's local coordinates and keeps those that
// fall into the target region. Cells of any other region are dropped here; that region's own
// build walks the same caves again. So a mask depends only on the seed and the region index.
#include <algorithm>
#include <cstdint>

#include "generation/caves/CaveMask.h"

namespace Kestrovan {

class CaveMarker {
public:
    // (offsetX, offsetZ): the target's lowest corner in the source's local block coordinates,
    // (target - source) * region width.
    CaveMarker(CaveMask& target, std::int32_t offsetX, std::int32_t offsetZ)
        : mask(target), offsetX(offsetX), offsetZ(offsetZ) {}

    // Source-local cell; y is a world height. Cells outside the target are ignored.
    void MarkCave(std::int32_t x, std::int32_t y, std::int32_t z) {
        const std::int32_t tx = x - offsetX;
        const std::int32_t tz = z - offsetZ;
        if (mask.Contains(tx, y, tz)) mask.Set(tx, y, tz);
    }

    // True when the half-open box [x0, x1) x [z0, z1) (source-local) shares a column with the target.
    bool Overlaps(std::int32_t x0, std::int32_t x1, std::int32_t z0, std::int32_t z1) const {
        return x0 < offsetX + mask.Width() && x1 > offsetX && z0 < offsetZ + mask.Width() && z1 > offsetZ;
    }
    // Narrows a half-open column range to the target's columns.
    void ClipX(std::int32_t& x0, std::int32_t& x1) const {
        x0 = std::max(x0, offsetX);
        x1 = std::min(x1, offsetX + mask.Width());
    }
    void ClipZ(std::int32_t& z0, std::int32_t& z1) const {
        z0 = std::max(z0, offsetZ);
        z1 = std::min(z1, offsetZ + mask.Width());
    }

private:
    CaveMask& mask;
    std::int32_t offsetX;
    std::int32_t offsetZ;
};

}  // namespace Kestrovan
