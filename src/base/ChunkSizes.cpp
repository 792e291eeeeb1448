/*
 * Checks a new set of chunk sizes and, only if it is accepted, stores it and recomputes the
 * derived values.
 */
#include "base/ChunkSizes.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"

namespace Kestrovan {

bool ChunkSizes::SetSizes(std::int32_t width, std::int32_t height, std::int32_t meshes) {
    // The meshes test must precede the remainder, which would otherwise divide by zero. Height 128
    // with 8 meshes passes; 130 leaves 2 and is refused.
    if (width <= 0 || height <= 0 || meshes <= 0 || height % meshes != 0) {
        engine::Debug::LogError(
            fmt::format("Invalid chunk sizes {} x {} with {} meshes; keeping {} x {} with {} meshes", width,
                        height, meshes, chunkWidth, chunkHeight, meshCount));
        return false;
    }
    chunkWidth = width;
    chunkHeight = height;
    meshCount = meshes;
    squaredWidth = width * width;
    meshHeight = height / meshes;
    HalfChunkWidth = width / 2;
    ChunkWidthMinus1 = width - 1;
    ChunkHeightMinus1 = height - 1;
    return true;
}

}  // namespace Kestrovan
