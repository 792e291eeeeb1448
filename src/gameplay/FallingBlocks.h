#pragma once
// A pooled column of gravity-bound blocks (sand, gravel) that falls as one physics object and
// writes itself back into the chunk it came from when it lands there. Its look is one mesh of
// stacked cubes, bottom block first. Main thread only.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "base/PoolableObject.h"
#include "blocks/BlockType.h"
#include "engine/core/Contact.h"

namespace engine {
class Mesh;
}

namespace Kestrovan {

class BlockRenderer;
class Chunk;

class FallingBlocks : public PoolableObject {
public:
    // Block types of the column, bottom to top.
    std::vector<BlockType> blockTypes;
    std::int32_t targetChunkX = 0;
    std::int32_t targetChunkZ = 0;
    std::int32_t startingBlockX = 0;
    std::int32_t startingBlockY = 0;
    std::int32_t startingBlockZ = 0;

    // Rebuilds the column's mesh from blockTypes (block centred on the object, the next one a
    // unit higher) through the object's block renderer, lit from the column's own cells of the
    // chunk it falls from.
    void BuildMesh(Chunk& chunk);
    const engine::Mesh* ColumnMesh() const;
    BlockRenderer& Renderer();
    // Fell out of the world: hidden and handed back to the pool (never destroyed, the pool
    // keeps it).
    void FellOut();

    void OnCollisionEnter(const engine::Collision& collision) override;

    // The landing rule, given the contact normal, the chunk touched (null: not a chunk slice) and
    // the object's world position. True when the column was written back into the chunk.
    bool Land(const glm::vec3& contactNormal, Chunk* touched, const glm::vec3& position);

private:
    BlockRenderer* blockRenderer = nullptr;
};

}  // namespace Kestrovan
