/*
 * Addresses a block as a chunk plus a position local to it, and forwards reads and writes of type,
 * state and direction to that chunk. Normalise moves a position that has left the chunk into the
 * neighbour that holds it, one axis after another through StepAxis. A failed walk normally leaves
 * the chunk null, so code that may cross a border should go through TryNormalise and check its
 * result before using the accessors.
 */
#include "world/BlockRef.h"

#include "blocks/Block.h"
#include "blocks/BlockDatabase.h"
#include "engine/core/Debug.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan {

namespace {

// One axis of Normalise: steps into the neighbour across `below` or `above` when the coordinate
// has left 0..size-1. False when the walk must stop (the neighbour is not loaded).
bool StepAxis(Chunk*& chunk, std::int32_t& coordinate, std::int32_t size, FaceDirection below,
              FaceDirection above, bool& notFound, FaceDirection& side) {
    FaceDirection face;
    std::int32_t shift;
    // With a size of 16, -1 becomes 15 in the chunk below and 16 becomes 0 in the one above. There
    // is one step per axis, so a position may lie at most one chunk outside.
    if (coordinate < 0) {
        face = below;
        shift = size;
    } else if (coordinate >= size) {
        face = above;
        shift = -size;
    } else {
        return true;
    }
    const ChunkRegistry* manager = ChunkRegistry::Instance;
    if (!manager) {
        // Without a manager no neighbour can be found; saying so keeps callers from indexing a
        // position that is still outside the chunk.
        notFound = true;
        side = face;
        return false;
    }
    bool missing = false;
    chunk =
        manager->GetChunk(chunk->regionIndex, BlockPosition::GetAdjacent(chunk->chunkIndex, face), missing);
    // Shifted before the neighbour is checked, so after a miss the coordinate is already relative
    // to the absent chunk.
    coordinate += shift;
    if (missing || !chunk) {
        chunk = nullptr;
        notFound = true;
        side = face;
        return false;
    }
    return true;
}

}  // namespace

BlockRef::BlockRef(const BlockPosition& position, Chunk* chunk, bool normalise)
    : position(position), chunk(chunk) {
    // The outcome is not reported here; a missing neighbour shows as a null chunk.
    if (normalise) {
        bool notFound = false;
        FaceDirection side = FaceDirection::Last;
        Normalise(notFound, side);
    }
}

BlockRef::BlockRef(std::int32_t x, std::int32_t y, std::int32_t z, Chunk* chunk, bool normalise)
    : BlockRef(BlockPosition(x, y, z), chunk, normalise) {}

bool BlockRef::TryNormalise() {
    bool notFound = false;
    FaceDirection side = FaceDirection::Last;
    Normalise(notFound, side);
    // The flag matters besides the pointer: without a registry the chunk stays set although the
    // position is still outside it.
    return !notFound && chunk != nullptr;
}

void BlockRef::Normalise(bool& notFound, FaceDirection& side) {
    notFound = false;
    side = FaceDirection::Last;
    if (!chunk) {
        notFound = true;
        return;
    }
    std::int32_t x = position.x();
    std::int32_t y = position.y();
    std::int32_t z = position.z();
    // Each axis starts from the chunk the previous one reached, which is how a diagonal neighbour
    // is found. The short circuit also keeps a later axis from dereferencing a chunk that has
    // become null.
    const bool reached = StepAxis(chunk, x, ChunkRegistry::chunkWidth, FaceDirection::Left,
                                  FaceDirection::Right, notFound, side) &&
                         StepAxis(chunk, y, ChunkRegistry::chunkHeight, FaceDirection::Bottom,
                                  FaceDirection::Top, notFound, side) &&
                         StepAxis(chunk, z, ChunkRegistry::chunkWidth, FaceDirection::Back,
                                  FaceDirection::Front, notFound, side);
    (void)reached;  // a stopped walk keeps the position as far as it got
    if (x != position.x() || y != position.y() || z != position.z()) position = BlockPosition(x, y, z);
}

// Tolerates a missing chunk by logging and answering Air. The other accessors dereference the
// chunk directly and need a resolved reference.
BlockType BlockRef::GetBlockType() const {
    if (!chunk) {
        engine::Debug::LogError("null");
        return BlockType::Air;
    }
    return chunk->GetBlockType(position.x(), position.y(), position.z());
}

BlockType BlockRef::GetBlockTypeSimple() const {
    return chunk->GetBlockTypeSimple(position);
}

const Block& BlockRef::GetBlock() const {
    return BlockDatabase::Instance->GetBlock(chunk->GetBlockType(position));
}

std::int32_t BlockRef::GetBlockState() const {
    return chunk->GetBlockState(position.x(), position.y(), position.z());
}

void BlockRef::SetBlockState(std::int32_t state) const {
    chunk->SetBlockState(position.x(), position.y(), position.z(), state);
}

FaceDirection BlockRef::GetBlockDirectionSimple() const {
    return chunk->GetBlockDirectionSimple(position);
}

void BlockRef::SetBlockDirectionSimple(FaceDirection direction) const {
    chunk->SetBlockDirectionSimple(position, direction);
}

// Adds the chunk's world offset: local x 5 in a chunk with indexX 32 is world x 37. The chunk must
// not be null.
BlockPosition BlockRef::ToWorldPosition(const BlockRef& block) {
    return {block.position.x() + block.chunk->indexX, block.position.y() + block.chunk->indexY,
            block.position.z() + block.chunk->indexZ};
}

glm::vec3 BlockRef::GetWorldVector() const {
    return chunk->BlockIndexToPosition(position);
}

FaceDirection BlockRef::OppositeDirection(FaceDirection direction) {
    return OppositeFace(direction);
}

}  // namespace Kestrovan
