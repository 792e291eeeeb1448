// Writes of structure floors into the world and the edits that rearrange a whole chunk.
#include <vector>

#include "world/Chunk.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan {
namespace {

// Cells of these types get no new direction when a flip or rotation turns the facings.
bool IsEmpty(BlockType type) {
    return type == BlockType::Uncalculated || type == BlockType::Air;
}

FaceDirection MirrorDirectionZ(FaceDirection direction) {
    if (direction == FaceDirection::Front) return FaceDirection::Back;
    if (direction == FaceDirection::Back) return FaceDirection::Front;
    return direction;
}

// Matches the swap of x and z in RotateAllBlocks: Right trades with Front and Left with Back, so
// applying it twice gives the first facing again. Top and Bottom lie on the untouched axis.
FaceDirection RotateDirection(FaceDirection direction) {
    switch (direction) {
        case FaceDirection::Right:
            return FaceDirection::Front;
        case FaceDirection::Left:
            return FaceDirection::Back;
        case FaceDirection::Front:
            return FaceDirection::Right;
        case FaceDirection::Back:
            return FaceDirection::Left;
        default:
            return direction;
    }
}

// A snapshot to read from while the chunk's own arrays are being overwritten.
struct ChunkCopy {
    std::vector<BlockType> blocks;
    std::vector<FaceDirection> directions;
};

ChunkCopy Copy(const Chunk& chunk) {
    ChunkCopy copy;
    // The two arrays are sized separately, since the direction array need not be as long as the
    // block array.
    copy.blocks.resize(chunk.blocks.size());
    copy.directions.resize(chunk.blockDirections.size());
    for (std::size_t i = 0; i < copy.blocks.size(); ++i) copy.blocks[i] = chunk.blocks.Get(i);
    for (std::size_t i = 0; i < copy.directions.size(); ++i)
        copy.directions[i] = chunk.blockDirections.Get(i);
    return copy;
}

// Rewrites every cell from the copy: cell p takes what stood at source(p). A position mapping is
// its own inverse for the mirror and the axis swap, so the same map moves states and offsets.
template <typename Source, typename Facing>
void Rearrange(Chunk& chunk, Source source, Facing facing) {
    const std::int32_t width = ChunkRegistry::chunkWidth;
    const std::int32_t height = ChunkRegistry::chunkHeight;
    // A chunk whose block array is not the full size, such as an empty one, is left untouched and
    // is not marked for saving.
    if (chunk.blocks.size() != static_cast<std::size_t>(width * width * height)) return;
    // Needed because cells are both read and written: a mirror done in place would read back cells
    // it had already replaced in the second half of the row.
    const ChunkCopy copy = Copy(chunk);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t z = 0; z < width; ++z) {
            for (std::int32_t x = 0; x < width; ++x) {
                const auto to = static_cast<std::size_t>(Chunk::ConvertBlockIndex(x, y, z));
                const auto from =
                    static_cast<std::size_t>(Chunk::ConvertBlockIndex(source(BlockPosition(x, y, z))));
                const BlockType type = copy.blocks[from];
                chunk.blocks.Set(to, type);
                // The type passed on is the one that has just moved into the cell, so facing
                // decides by the new block and not by the one that stood there.
                if (to < copy.directions.size()) facing(chunk, to, type, copy.directions[from]);
            }
        }
    }
    // Here the map is asked the other way round, for where an old cell goes. In an x mirror of
    // width 16, cell 12 reads from cell 3 and the state of cell 3 moves to 12. A source that is
    // not its own inverse would part states from their blocks.
    const auto move = [&](std::int32_t index) {
        return static_cast<std::int64_t>(Chunk::ConvertBlockIndex(source(Chunk::ConvertBlockIndex(index))));
    };
    chunk.blockState.Remap(move);
    chunk.offsetsAndScale.Remap(move);
    chunk.needsSaved = true;
}

}  // namespace

// Centres the structure on origin in x and z, while y counts up from origin. With halfLength 8 and
// origin (100, 64, 100), local (0, 2, 15) becomes (92, 66, 107).
BlockPosition Chunk::StructurePosition(std::int32_t blockIndex, const BlockPosition& origin,
                                       std::int32_t halfLength) {
    const BlockPosition local = ConvertBlockIndex(blockIndex);
    return {local.x() - halfLength + origin.x(), local.y() + origin.y(), local.z() - halfLength + origin.z()};
}

void Chunk::SetBlockForStructure(std::int32_t blockIndex, const BlockPosition& origin,
                                 std::int32_t halfLength, BlockType type) {
    const BlockPosition at = StructurePosition(blockIndex, origin, halfLength);
    // Overwrites whatever stands there and requests no mesh update, as updateMesh keeps its
    // default of false.
    SetBlock(at.x(), at.y(), at.z(), type, {.overwrite = true});
    // Resets the facing, so SetDirectionForStructure has to come after this call for the same cell
    // or its direction is lost.
    SetBlockDirection(at, FaceDirection::Top);
}

void Chunk::SetDirectionForStructure(std::int32_t blockIndex, const BlockPosition& origin,
                                     FaceDirection direction, std::int32_t halfLength) {
    SetBlockDirection(StructurePosition(blockIndex, origin, halfLength), direction);
}

// Mirrors along x when alongX is true, otherwise along z. With keepDirections each facing travels
// with its block unchanged; without it the facing is mirrored on the same axis.
void Chunk::FlipAllBlocks(bool alongX, bool keepDirections) {
    const std::int32_t last = ChunkRegistry::ChunkWidthMinus1;
    Rearrange(
        *this,
        [alongX, last](const BlockPosition& p) {
            // The last index minus the coordinate stays within the chunk; for a width of 16, x 0
            // and 15 trade places.
            return alongX ? BlockPosition(last - p.x(), p.y(), p.z())
                          : BlockPosition(p.x(), p.y(), last - p.z());
        },
        [alongX, keepDirections](Chunk& chunk, std::size_t i, BlockType type, FaceDirection old) {
            if (keepDirections)
                chunk.blockDirections.Set(i, old);
            else if (!IsEmpty(type))
                chunk.blockDirections.Set(i, alongX ? MirrorDirectionX(old) : MirrorDirectionZ(old));
        });
}

// Swaps the x and z coordinates, a reflection across the diagonal: cell (3, y, 10) takes the block
// from (10, y, 3). A second call therefore puts the blocks back.
void Chunk::RotateAllBlocks(bool keepDirections) {
    Rearrange(
        *this, [](const BlockPosition& p) { return BlockPosition(p.z(), p.y(), p.x()); },
        [keepDirections](Chunk& chunk, std::size_t i, BlockType type, FaceDirection old) {
            if (keepDirections)
                chunk.blockDirections.Set(i, old);
            else if (!IsEmpty(type))
                chunk.blockDirections.Set(i, RotateDirection(old));
        });
}

// Shifts the contents by one cell. A shift is not its own inverse, so it cannot go through
// Rearrange and needs separate maps for reading cells and for moving states.
void Chunk::MoveAllBlocks(FaceDirection direction) {
    // The offset from a cell to the one it reads, so contents travel the opposite way. For Right,
    // dx is -1: cell x 5 takes what stood at x 4.
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    std::int32_t dz = 0;
    switch (direction) {
        case FaceDirection::Top:
            dy = 1;
            break;
        case FaceDirection::Bottom:
            dy = -1;
            break;
        case FaceDirection::Right:
            dx = -1;
            break;
        case FaceDirection::Left:
            dx = 1;
            break;
        case FaceDirection::Front:
            dz = -1;
            break;
        case FaceDirection::Back:
            dz = 1;
            break;
        default:
            // Facings outside the six cases change nothing and do not mark the chunk for saving.
            return;
    }
    const std::int32_t width = ChunkRegistry::chunkWidth;
    const std::int32_t height = ChunkRegistry::chunkHeight;
    if (blocks.size() != static_cast<std::size_t>(width * width * height)) return;
    // Has to be asked before converting coordinates to an index, since a neighbour just past the
    // border has no cell in this chunk.
    const auto inside = [width, height](std::int32_t x, std::int32_t y, std::int32_t z) {
        return x >= 0 && x < width && y >= 0 && y < height && z >= 0 && z < width;
    };
    // Shifting in place towards higher x would copy the first cell along the whole row, as each
    // cell would read a neighbour already overwritten.
    const ChunkCopy copy = Copy(*this);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t z = 0; z < width; ++z) {
            for (std::int32_t x = 0; x < width; ++x) {
                const auto to = static_cast<std::size_t>(ConvertBlockIndex(x, y, z));
                const bool from = inside(x + dx, y + dy, z + dz);
                // The 0 only fills the variable; it is not used as an index when from is false.
                const auto source =
                    from ? static_cast<std::size_t>(ConvertBlockIndex(x + dx, y + dy, z + dz)) : 0;
                // The layer with no neighbour to read from is filled with Air facing Top. For
                // Right that is x 0.
                blocks.Set(to, from ? copy.blocks[source] : BlockType::Air);
                if (to < copy.directions.size()) {
                    blockDirections.Set(to, from ? copy.directions[source] : FaceDirection::Top);
                }
            }
        }
    }
    // Old cell q now stands at q - d; what leaves the chunk is dropped with its block.
    const auto move = [&](std::int32_t index) -> std::int64_t {
        const BlockPosition p = ConvertBlockIndex(index);
        // Subtracts where the loop above adds, because this goes from the old cell to the new one.
        // For Right, a state at x 4 moves to 5, and one at the last x falls outside and yields -1.
        const std::int32_t x = p.x() - dx;
        const std::int32_t y = p.y() - dy;
        const std::int32_t z = p.z() - dz;
        return inside(x, y, z) ? ConvertBlockIndex(x, y, z) : -1;
    };
    // States and offsets are keyed by block index, so both have to be remapped with the blocks or
    // they would stay behind at the old cells.
    blockState.Remap(move);
    offsetsAndScale.Remap(move);
    needsSaved = true;
}

}  // namespace Kestrovan
