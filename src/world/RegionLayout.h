#pragma once
// How chunks are grouped into regions. The registry files chunks by it; the region data of the
// saving layer is the layout in use and registers itself as Current where it becomes its own
// Instance. Without one, regions are 24 chunks a side.
#include <cstdint>

#include "base/BlockPosition.h"

namespace Kestrovan {

class RegionLayout {
public:
    inline static const RegionLayout* Current = nullptr;

    // Chunks per region side; 0 or less means the default.
    virtual std::int32_t RegionSideLength() const = 0;
    // Capacity given to a region's chunk tables; 0 leaves them to grow.
    virtual std::int32_t ChunkTableCapacity() const = 0;

    // Brings a (region, chunk index) pair into canonical form for regions of the given size:
    // returns the region holding the chunk (y = 0) and leaves chunkIndex's x and z in
    // 0..size-1. Any thread.
    static BlockPosition ChunkIndexToRegion(BlockPosition region, BlockPosition& chunkIndex,
                                            std::int32_t size);

protected:
    RegionLayout() = default;
    ~RegionLayout() = default;
};

}  // namespace Kestrovan
