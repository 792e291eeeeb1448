/*
 * Stores the world sizes together with the values derived from them: width 16 also gives half
 * width 8 and last index 15.
 */
#include "world/ChunkManager.h"

namespace Kestrovan {

void ChunkManager::SetSizes(std::int32_t width, std::int32_t height, std::int32_t meshes) {
    chunkWidth = width;
    chunkHeight = height;
    meshCount = meshes;
    squaredWidth = width * width;
    meshHeight = meshes > 0 ? height / meshes : height;
    HalfChunkWidth = width / 2;
    ChunkWidthMinus1 = width - 1;
    ChunkHeightMinus1 = height - 1;
}

}  // namespace Kestrovan
