// The mini-map's picture: the top block colour of every column around a block, drawn chunk by
// chunk so that each chunk is looked up and locked once rather than per column.
#include <algorithm>
#include <array>
#include <mutex>

#include "base/ChunkMaths.h"
#include "blocks/Block.h"
#include "blocks/BlockDatabase.h"
#include "screens/MiniMap.h"
#include "world/Chunk.h"
#include "world/ChunkArrayPool.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan::Screens {
namespace {

using Palette = std::array<engine::Color32, Chunk::MaxStoredBlockType + 1>;

constexpr engine::Color32 Transparent{0, 0, 0, 0};

Palette MakePalette() {
    Palette palette;
    palette.fill(Transparent);
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const auto type = static_cast<BlockType>(i);
        if (Block::IsEmptyType(type) || i >= static_cast<std::size_t>(BlockType::Last)) continue;
        palette[i] = engine::Color32(BlockDatabase::Definition(type).mapPreviewColour);
    }
    return palette;
}

// The columns [x0, x1] x [z0, z1] (world blocks) of one chunk. False when the chunk is being
// removed, not generated yet or has moved to another place since it was looked up.
struct Area {
    std::int32_t x0, x1, z0, z1;
};

bool DrawChunk(ChunkRegistry& registry, Chunk& chunk, const BlockPosition& origin, const Area& area,
               const Palette& palette, std::int32_t left, std::int32_t bottom, std::int32_t side,
               std::span<engine::Color32> out) {
    // As the workers do: the main thread moves or releases a chunk only under this lock.
    std::lock_guard work(chunk.workLock);
    if (chunk.needsRemoved || chunk.beenRemoved || chunk.terrainNeedsGenerated) return false;
    if (chunk.indexX != origin.x() || chunk.indexY != origin.y() || chunk.indexZ != origin.z()) return false;
    HeightMap& heights = registry.GetHeightMap(chunk.regionIndex, chunk.chunkIndex);
    for (std::int32_t z = area.z0; z <= area.z1; ++z) {
        const std::int32_t lz = z - origin.z();
        engine::Color32* rowStart = out.data() + static_cast<std::ptrdiff_t>(z - bottom) * side;
        for (std::int32_t x = area.x0; x <= area.x1; ++x) {
            const std::int32_t lx = x - origin.x();
            const std::int32_t ground = chunk.GetGroundPosition(heights, lx, lz);
            engine::Color32 colour = Transparent;
            if (ground >= 0) {
                const BlockType type = chunk.GetBlockType(lx, ground - origin.y(), lz);
                colour = palette[static_cast<std::size_t>(type) & 0xFF];
            }
            rowStart[x - left] = colour;
        }
    }
    return true;
}

void Clear(const Area& area, std::int32_t left, std::int32_t bottom, std::int32_t side,
           std::span<engine::Color32> out) {
    for (std::int32_t z = area.z0; z <= area.z1; ++z) {
        engine::Color32* rowStart = out.data() + static_cast<std::ptrdiff_t>(z - bottom) * side;
        std::fill(rowStart + (area.x0 - left), rowStart + (area.x1 - left) + 1, Transparent);
    }
}

}  // namespace

bool MiniMap::DrawPicture(ChunkRegistry& registry, const BlockPosition& centre, std::int32_t row,
                          std::int32_t side, std::span<engine::Color32> out) {
    if (side < 1 || out.size() < static_cast<std::size_t>(side) * static_cast<std::size_t>(side))
        return false;
    const std::int32_t width = ChunkRegistry::chunkWidth;
    const std::int32_t height = ChunkRegistry::chunkHeight;
    const BlockPosition worldOrigin(0, 0, 0);
    const BlockPosition middle = ChunkRegistry::PositionToChunkIndex(centre);
    bool notFound = true;
    const Chunk* centreChunk =
        registry.GetChunk(worldOrigin, BlockPosition(middle.x(), row, middle.z()), notFound);
    if (notFound || centreChunk == nullptr) return false;

    // Buffers of chunks released meanwhile outlive this picture.
    ChunkArrayPool::ReadScope reading;
    const Palette palette = MakePalette();
    // Columns from half below the centre to side - half - 1 above it: an odd side has one more
    // above than a plain 2 x half would give, and every row is exactly side long.
    const std::int32_t half = side / 2;
    const std::int32_t left = centre.x() - half;
    const std::int32_t bottom = centre.z() - half;
    const std::int32_t right = left + side - 1;
    const std::int32_t top = bottom + side - 1;
    for (std::int32_t cz = ChunkMaths::FloorDiv(bottom, width); cz <= ChunkMaths::FloorDiv(top, width);
         ++cz) {
        for (std::int32_t cx = ChunkMaths::FloorDiv(left, width); cx <= ChunkMaths::FloorDiv(right, width);
             ++cx) {
            const Area area{std::max(left, cx * width), std::min(right, cx * width + width - 1),
                            std::max(bottom, cz * width), std::min(top, cz * width + width - 1)};
            Chunk* chunk = registry.GetChunk(worldOrigin, BlockPosition(cx, row, cz), notFound);
            const BlockPosition origin(cx * width, row * height, cz * width);
            if (notFound || chunk == nullptr ||
                !DrawChunk(registry, *chunk, origin, area, palette, left, bottom, side, out))
                Clear(area, left, bottom, side, out);
        }
    }
    return true;
}

}  // namespace Kestrovan::Screens
