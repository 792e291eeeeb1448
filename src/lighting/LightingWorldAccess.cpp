/*
 * Finds how high the ground lies in a block column and which chunk holds a block whose coordinates
 * run past a chunk's edge. With a registry present, a ground query trusts a positive height in the
 * column's map; otherwise it scans the blocks downward and stores the result. The overflow walk
 * follows neighbour links and stops at the first chunk that is absent or being removed.
 */
#include "lighting/LightingWorldAccess.h"

#include "blocks/Block.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"
#include "world/WorldSettings.h"

namespace Kestrovan::LightingWorld {

namespace {

std::int32_t GroundSearchTop() {
    const WorldSettings* settings = WorldSettings::Instance;
    return settings != nullptr ? settings->seaLevel + settings->maxTerrainHeight : 86 + 12;
}

// Replaces chunk even when it fails, so after false the pointer may be null.
bool Step(Chunk*& chunk, FaceDirection face) {
    bool notFound = false;
    Chunk* next = chunk->GetNeighbourChunk(face, notFound);
    chunk = next;
    return !notFound && next != nullptr && !next->beenRemoved.load() && !next->needsRemoved.load();
}

}  // namespace

std::int32_t CalculateGroundPosition(const Chunk& chunk, std::int32_t x, std::int32_t z) {
    for (std::int32_t n = GroundSearchTop(); n >= 1; --n) {
        const Block& block = chunk.GetBlock(x, n - chunk.indexY, z);
        if (!Block::IsEmptyType(block.type) && !block.isDecoration) return n;
    }
    return -1;
}

std::int32_t GroundPosition(Chunk& chunk, std::int32_t x, std::int32_t z) {
    ChunkRegistry* manager = ChunkRegistry::Instance;
    if (manager == nullptr) return CalculateGroundPosition(chunk, x, z);
    return GroundPosition(chunk, manager->GetHeightMap(chunk.regionIndex, chunk.chunkIndex), x, z);
}

std::int32_t GroundPosition(const Chunk& chunk, HeightMap& map, std::int32_t x, std::int32_t z) {
    const auto column = static_cast<std::size_t>(x + z * ChunkRegistry::chunkWidth);
    const std::int32_t cached = map.heights.Get(column);
    // A stored -1 does not count as a hit, so a column without ground is scanned again on each
    // call.
    if (cached > 0) return cached;
    const std::int32_t height = CalculateGroundPosition(chunk, x, z);
    map.heights.Set(column, height);
    return height;
}

// On false, axes already handled stay shifted and chunk may be null, so the caller must drop all
// four values. Each axis moves by one chunk at most: x = -1 becomes chunkWidth - 1 in the left
// chunk.
bool CheckForOverflows(Chunk*& chunk, std::int32_t& x, std::int32_t& y, std::int32_t& z) {
    if (x < 0) {
        if (!Step(chunk, FaceDirection::Left)) return false;
        x += ChunkRegistry::chunkWidth;
    } else if (x > ChunkRegistry::ChunkWidthMinus1) {
        if (!Step(chunk, FaceDirection::Right)) return false;
        x -= ChunkRegistry::chunkWidth;
    }
    if (y < 0) {
        if (!Step(chunk, FaceDirection::Bottom)) return false;
        y += ChunkRegistry::chunkHeight;
    } else if (y > ChunkRegistry::ChunkHeightMinus1) {
        if (!Step(chunk, FaceDirection::Top)) return false;
        y -= ChunkRegistry::chunkHeight;
    }
    if (z < 0) {
        if (!Step(chunk, FaceDirection::Back)) return false;
        z += ChunkRegistry::chunkWidth;
    } else if (z > ChunkRegistry::ChunkWidthMinus1) {
        if (!Step(chunk, FaceDirection::Front)) return false;
        z -= ChunkRegistry::chunkWidth;
    }
    return true;
}

}  // namespace Kestrovan::LightingWorld
