#pragma once
// One block of the loaded world: the chunk that holds it and its local position in that chunk.
// A small value, copied freely and used on the main thread and the workers alike; what is safe
// to read or write concurrently is decided by the chunk operations it forwards to.
#include <cstdint>

#include <glm/vec3.hpp>

#include "base/BlockPosition.h"
#include "base/FaceDirection.h"
#include "blocks/BlockType.h"

namespace Kestrovan {

class Block;
class Chunk;

class BlockRef {
public:
    // Local position; once normalised x, z in 0..chunkWidth-1 and y in 0..chunkHeight-1.
    BlockPosition position;
    // Not owned (chunks belong to the chunk manager's pool); may be none.
    Chunk* chunk = nullptr;

    BlockRef() = default;
    BlockRef(const BlockPosition& position, Chunk* chunk, bool normalise = false);
    BlockRef(std::int32_t x, std::int32_t y, std::int32_t z, Chunk* chunk, bool normalise = false);

    // Moves the reference into the chunk that really holds the block, at most one chunk per axis,
    // axes in the order x, y, z. notFound is true when a chunk on the way is not loaded (side is
    // the face crossed, chunk becomes none) or there is no chunk at all (side Last).
    void Normalise(bool& notFound, FaceDirection& side);
    // Normalise for callers that only need to know whether the block lies in a loaded chunk.
    bool TryNormalise();

    // Follows neighbours for positions outside the chunk; with no chunk logs an error and
    // answers Air.
    BlockType GetBlockType() const;

    // The forms below need a chunk and a position inside it (a caller error otherwise).
    BlockType GetBlockTypeSimple() const;
    const Block& GetBlock() const;
    std::int32_t GetBlockState() const;
    void SetBlockState(std::int32_t state) const;
    FaceDirection GetBlockDirectionSimple() const;
    void SetBlockDirectionSimple(FaceDirection direction) const;

    // World block coordinates: the chunk's origin plus the position.
    BlockPosition GetWorldPosition() const { return ToWorldPosition(*this); }
    static BlockPosition ToWorldPosition(const BlockRef& block);
    // The block's position in world space.
    glm::vec3 GetWorldVector() const;

    // Top/Bottom, Right/Left and Front/Back swap; Last and any other value give Last.
    static FaceDirection OppositeDirection(FaceDirection direction);

    // Field by field: the same chunk and the same position.
    friend bool operator==(const BlockRef& a, const BlockRef& b) {
        return a.chunk == b.chunk && a.position == b.position;
    }
};

}  // namespace Kestrovan
