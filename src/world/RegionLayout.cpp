#include "world/RegionLayout.h"

namespace Kestrovan {

BlockPosition RegionLayout::ChunkIndexToRegion(BlockPosition region, BlockPosition& chunkIndex,
                                               std::int32_t size) {
    std::int64_t rx = region.x();
    std::int64_t rz = region.z();
    std::int64_t cx = chunkIndex.x();
    std::int64_t cz = chunkIndex.z();
    if (size > 0) {
        // Floored division in one step (64-bit, so extreme indices cannot overflow) instead of
        // one loop pass per region.
        auto floorDiv = [size](std::int64_t v) { return v >= 0 ? v / size : -((-v + size - 1) / size); };
        const std::int64_t qx = floorDiv(cx);
        const std::int64_t qz = floorDiv(cz);
        rx += qx;
        rz += qz;
        cx -= qx * size;
        cz -= qz * size;
    }
    chunkIndex = BlockPosition(static_cast<std::int32_t>(cx), chunkIndex.y(), static_cast<std::int32_t>(cz));
    return {static_cast<std::int32_t>(rx), 0, static_cast<std::int32_t>(rz)};
}

}  // namespace Kestrovan
