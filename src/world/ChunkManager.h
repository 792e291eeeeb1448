#pragma once
// The world's chunk sizes and the registry of loaded chunks (the streaming threads come later).
#include <cstdint>

namespace Kestrovan {

class ChunkManager {
public:
    // World sizes. One world runs at a time, so they are shared by every chunk; tests change
    // them through SetSizes, which keeps the derived values in step.
    inline static std::int32_t chunkWidth = 16;
    inline static std::int32_t chunkHeight = 128;
    inline static std::int32_t meshCount = 8;
    inline static std::int32_t squaredWidth = 16 * 16;
    inline static std::int32_t meshHeight = 128 / 8;
    inline static std::int32_t HalfChunkWidth = 16 / 2;
    inline static std::int32_t ChunkWidthMinus1 = 16 - 1;
    inline static std::int32_t ChunkHeightMinus1 = 128 - 1;

    // Sets the three configured sizes and recomputes the derived ones. Main thread, before any
    // chunk exists.
    static void SetSizes(std::int32_t width, std::int32_t height, std::int32_t meshes);
};

}  // namespace Kestrovan
