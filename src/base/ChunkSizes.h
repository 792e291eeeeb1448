#pragma once
// The world's chunk sizes, shared by every chunk. One world runs at a time; tests change them
// through SetSizes, which keeps the derived values in step.
#include <cstdint>

namespace Kestrovan {

struct ChunkSizes {
    inline static std::int32_t chunkWidth = 16;
    inline static std::int32_t chunkHeight = 128;
    inline static std::int32_t meshCount = 8;
    inline static std::int32_t squaredWidth = 16 * 16;
    inline static std::int32_t meshHeight = 128 / 8;
    inline static std::int32_t HalfChunkWidth = 16 / 2;
    inline static std::int32_t ChunkWidthMinus1 = 16 - 1;
    inline static std::int32_t ChunkHeightMinus1 = 128 - 1;

    // Main thread, before any chunk is initialised. Width and height must be positive and the
    // height a multiple of the mesh count; other values are refused with an error line.
    static bool SetSizes(std::int32_t width, std::int32_t height, std::int32_t meshes);
};

}  // namespace Kestrovan
