/*
 * Routes the block writes of one chunk's decoration. Set and SetDecoration fill in a
 * DecorationWrite and pass it to Write, which stamps it with the source chunk and a sequence
 * number, then applies it here, applies it to a generated neighbour or parks it in the ledger.
 * Ground answers from a cache of column heights that Write resets. Neighbours that were changed
 * collect in touched, so Finish has to run after the last write or they are neither marked for
 * saving nor lit again.
 */
#include "generation/decoration/DecorationWriter.h"

#include <algorithm>

#include "base/ChunkMaths.h"
#include "blocks/Block.h"
#include "blocks/BlockDatabase.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan::Generators {
namespace {

// Not searched yet. It differs from -1, which is a cached answer: the column was searched and has
// no ground.
constexpr std::int32_t Unknown = -2;

bool IsGround(BlockType type) {
    if (Block::IsEmptyType(type)) return false;
    // Without a block database no type can be recognised as a decoration, so whatever is not empty
    // counts as ground.
    if (BlockDatabase::Instance == nullptr || BlockDatabase::Instance->blocks.empty()) return true;
    return !BlockDatabase::Definition(type).isDecoration;
}

}  // namespace

DecorationWriter::DecorationWriter(Chunk& target, DecorationLedger& book, bool keepRecords)
    : chunk(target),
      ledger(book),
      key(DecorationLedger::ChunkKey(target)),
      record(keepRecords),
      ground(static_cast<std::size_t>(ChunkRegistry::chunkWidth * ChunkRegistry::chunkWidth), Unknown) {
    for (std::int32_t t = 0; t < BlockTypeCount; ++t)
        groundTypes[static_cast<std::size_t>(t)] = IsGround(static_cast<BlockType>(t));
}

bool DecorationWriter::Contains(std::int32_t x, std::int32_t y, std::int32_t z) const {
    const std::int32_t w = ChunkRegistry::chunkWidth;
    return x >= 0 && x < w && z >= 0 && z < w && y >= 0 && y < ChunkRegistry::chunkHeight;
}

BlockType DecorationWriter::Get(std::int32_t x, std::int32_t y, std::int32_t z) const {
    // Cells of other chunks read as Uncalculated, even when the neighbour is loaded.
    if (!Contains(x, y, z)) return BlockType::Uncalculated;
    return chunk.blocks[static_cast<std::size_t>(Chunk::ConvertBlockIndex(x, y, z))];
}

FaceDirection DecorationWriter::Facing(std::int32_t x, std::int32_t y, std::int32_t z) const {
    if (!Contains(x, y, z)) return FaceDirection::Top;
    return chunk.blockDirections[static_cast<std::size_t>(Chunk::ConvertBlockIndex(x, y, z))];
}

void DecorationWriter::Set(std::int32_t x, std::int32_t y, std::int32_t z, BlockType type, bool overwrite,
                           FaceDirection facing) {
    DecorationWrite write;
    write.x = x;
    write.y = y;
    write.z = z;
    write.type = type;
    write.facing = facing;
    write.key.overwrite = overwrite;
    Write(write);
}

void DecorationWriter::SetDecoration(std::int32_t x, std::int32_t y, std::int32_t z, BlockType type,
                                     const glm::vec4& offsetAndScale) {
    DecorationWrite write;
    write.x = x;
    write.y = y;
    write.z = z;
    write.type = type;
    write.facing = FaceDirection::Front;
    write.hasOffset = true;
    write.offsetAndScale = offsetAndScale;
    write.key.overwrite = true;
    Write(write);
}

void DecorationWriter::Write(DecorationWrite write) {
    write.key.source = key;
    // Numbered before the write is routed, so a write dropped below the floor still uses up a
    // number and the numbering does not depend on which chunks are loaded.
    write.key.sequence = sequence++;
    const std::int32_t width = ChunkRegistry::chunkWidth;
    const std::int32_t height = ChunkRegistry::chunkHeight;
    if (Contains(write.x, write.y, write.z)) {
        if (ledger.Apply(chunk, key, write, record) && groundTypes[static_cast<std::size_t>(write.type)])
            ground[static_cast<std::size_t>(write.x + write.z * width)] = Unknown;
        return;
    }
    // Nothing lives below the world's floor.
    if (chunk.indexY + write.y < 0) return;
    ++neighbourWrites;
    // Floor division and modulo keep negative coordinates right: with a width of 16, x = -1 gives
    // dx = -1 and local x = 15, where plain division would stay in chunk 0. The chunk steps must
    // be taken before x, y and z are reduced.
    const std::int32_t dx = ChunkMaths::FloorDiv(write.x, width);
    const std::int32_t dy = ChunkMaths::FloorDiv(write.y, height);
    const std::int32_t dz = ChunkMaths::FloorDiv(write.z, width);
    write.x = ChunkMaths::FloorMod(write.x, width);
    write.y = ChunkMaths::FloorMod(write.y, height);
    write.z = ChunkMaths::FloorMod(write.z, width);
    const std::int64_t target = DecorationLedger::ChunkKey(ChunkMaths::FloorDiv(chunk.indexX, width) + dx,
                                                           ChunkMaths::FloorDiv(chunk.indexY, height) + dy,
                                                           ChunkMaths::FloorDiv(chunk.indexZ, width) + dz);
    Chunk* other = nullptr;
    if (ChunkRegistry* registry = ChunkRegistry::Instance) {
        bool notFound = true;
        const BlockPosition index(chunk.chunkIndex.x() + dx, chunk.chunkIndex.y() + dy,
                                  chunk.chunkIndex.z() + dz);
        other = registry->GetChunk(chunk.regionIndex, index, notFound);
        if (notFound) other = nullptr;
    }
    // A chunk still generating takes the write after its own decoration.
    if (other == nullptr || other->terrainNeedsGenerated || other->needsRemoved ||
        other->blocks.size() == 0) {
        ledger.Park(target, write);
        return;
    }
    // A neighbour keeps its record whatever this writer's own record flag says. The search keeps
    // it in touched once, however many writes reach it.
    if (ledger.Apply(*other, target, write, true) &&
        std::find(touched.begin(), touched.end(), other) == touched.end())
        touched.push_back(other);
}

// x and z are local and must lie inside the chunk, as the cache index is not checked.
std::int32_t DecorationWriter::Ground(std::int32_t x, std::int32_t z) {
    const std::int32_t width = ChunkRegistry::chunkWidth;
    std::int32_t& cached = ground[static_cast<std::size_t>(x + z * width)];
    if (cached != Unknown) return cached;
    ++groundSearches;
    // Stored before the search through the reference, so a column without ground is remembered and
    // not searched again.
    cached = -1;
    // World height 0 is left out: a chunk at indexY 0 stops at row 1, one at indexY 64 searches
    // down to row 0.
    const std::int32_t bottom = std::max(0, 1 - chunk.indexY);
    for (std::int32_t y = ChunkRegistry::chunkHeight - 1; y >= bottom; --y) {
        const auto type = chunk.blocks[static_cast<std::size_t>(Chunk::ConvertBlockIndex(x, y, z))];
        if (groundTypes[static_cast<std::size_t>(type) & 0xFF]) {
            cached = chunk.indexY + y;
            break;
        }
    }
    return cached;
}

void DecorationWriter::Finish() {
    ChunkRegistry* registry = ChunkRegistry::Instance;
    for (Chunk* other : touched) {
        other->needsSaved = true;
        other->CalculateAllGroundPositions();
        // Saving and ground positions are settled above, since they are needed even when there is
        // no registry or the chunk already waits for light.
        if (registry == nullptr || other->meshNeedsLight) continue;
        other->meshNeedsCalculated = false;
        other->meshNeedsBuilt = false;
        other->meshNeedsLight = true;
        registry->QueueChunkForLight(*other);
    }
    touched.clear();
}

}  // namespace Kestrovan::Generators
