/*
 * Answers decoration reads and writes straight from one live chunk, with no buffer in between, so
 * a Get after a Set asks the chunk itself.
 */
#include "generation/decoration/ChunkCanvas.h"

#include "world/Chunk.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan::Generators {

bool ChunkCanvas::Contains(std::int32_t x, std::int32_t y, std::int32_t z) const {
    const std::int32_t w = ChunkRegistry::chunkWidth;
    // Upper bounds are exclusive: with a width of 16, x runs from 0 to 15.
    return x >= 0 && x < w && z >= 0 && z < w && y >= 0 && y < ChunkRegistry::chunkHeight;
}

BlockType ChunkCanvas::Get(std::int32_t x, std::int32_t y, std::int32_t z) const {
    return chunk.GetBlockType(x, y, z);
}

void ChunkCanvas::Set(std::int32_t x, std::int32_t y, std::int32_t z, BlockType type, bool overwrite,
                      FaceDirection) {
    chunk.SetBlock(x, y, z, type, {.overwrite = overwrite});
}

}  // namespace Kestrovan::Generators
