// Reading and writing single blocks of a chunk, following coordinates into neighbours.
#include <fmt/format.h>

#include "base/ChunkMaths.h"
#include "blocks/Block.h"
#include "blocks/BlockDatabase.h"
#include "engine/core/Debug.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan {
namespace {

// Answer for lookups made before the block database exists (tools, early start-up).
const Block& UncalculatedDefinition() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid however long a caller holds it.
    static const Block fallback{};
    return fallback;
}

// Chooses between the fallback and the database. A database that exists but holds no blocks yet
// counts as absent, so lookups during loading get the fallback too.
const Block& Definition(BlockType type) {
    const BlockDatabase* database = BlockDatabase::Instance;
    if (database == nullptr || database->blocks.empty()) return UncalculatedDefinition();
    return database->GetBlock(type);
}

bool HasDefinition(BlockType type) {
    const BlockDatabase* database = BlockDatabase::Instance;
    // Going through the unsigned type turns a negative value into a huge index, so the single
    // comparison below rejects it as well: -1 becomes 4294967295.
    const auto i = static_cast<std::size_t>(static_cast<std::uint32_t>(type));
    return database != nullptr && i < database->blocks.size();
}

// Tells the direction methods whether they may index this chunk's own arrays. Each range includes
// 0 and excludes the width or height.
bool InsideChunk(std::int32_t x, std::int32_t y, std::int32_t z) {
    return x >= 0 && x < ChunkRegistry::chunkWidth && z >= 0 && z < ChunkRegistry::chunkWidth && y >= 0 &&
           y < ChunkRegistry::chunkHeight;
}

}  // namespace

// Walks from chunk to chunk until the coordinates fit, changing one axis by one chunk per pass: x
// first, then y, then z. If the width were 16, x = -17 would become -1 and then 15, crossing the
// Left face twice. The cost therefore grows with the distance, and coordinates already inside
// return on the first pass.
BlockType Chunk::GetBlockType(std::int32_t x, std::int32_t y, std::int32_t z) const {
    const ChunkRegistry* manager = ChunkRegistry::Instance;
    const Chunk* current = this;
    const std::int32_t width = ChunkRegistry::chunkWidth;
    const std::int32_t height = ChunkRegistry::chunkHeight;
    // One chunk per step, each of which must be loaded: a path through a missing chunk answers
    // Uncalculated even when the target itself is loaded.
    while (true) {
        FaceDirection face = FaceDirection::Last;
        if (x < 0) {
            face = FaceDirection::Left;
            x += width;
        } else if (x > ChunkRegistry::ChunkWidthMinus1) {
            face = FaceDirection::Right;
            x -= width;
        } else if (y < 0) {
            face = FaceDirection::Bottom;
            y += height;
        } else if (y > ChunkRegistry::ChunkHeightMinus1) {
            face = FaceDirection::Top;
            y -= height;
        } else if (z < 0) {
            face = FaceDirection::Back;
            z += width;
        } else if (z > ChunkRegistry::ChunkWidthMinus1) {
            face = FaceDirection::Front;
            z -= width;
        } else {
            // All three coordinates are in range here, which the unchecked read relies on.
            return current->GetBlockTypeSimple(x, y, z);
        }
        // Tested only once a border has to be crossed, so reads inside the chunk work without a
        // registry.
        if (manager == nullptr) return BlockType::Uncalculated;
        bool notFound = true;
        // The step starts from the chunk reached so far, not from this one, so several crossings
        // add up.
        current = manager->GetChunk(current->regionIndex,
                                    BlockPosition::GetAdjacent(current->chunkIndex, face), notFound);
        if (notFound) return BlockType::Uncalculated;
    }
}

BlockType Chunk::GetBlockType(const BlockPosition& position) const {
    return GetBlockType(position.x(), position.y(), position.z());
}

const Block& Chunk::GetBlock(std::int32_t x, std::int32_t y, std::int32_t z) const {
    const BlockType type = GetBlockType(x, y, z);
    // Last is answered quietly, before the check that would log it as a missing definition.
    if (type == BlockType::Last) return Definition(BlockType::Uncalculated);
    if (!HasDefinition(type)) {
        // The coordinates are the caller's own, relative to this chunk, because GetBlockType
        // shifts only its copies. They may lie outside the chunk named in the message.
        engine::Debug::LogError(fmt::format("No block definition for block type {} at {},{},{} of chunk {}",
                                            static_cast<std::int32_t>(type), x, y, z, ToString()));
        // Also reached when there is no database at all; Definition then gives the static
        // fallback.
        return Definition(BlockType::Uncalculated);
    }
    return Definition(type);
}

const Block& Chunk::GetBlock(const BlockPosition& position) const {
    // Unchecked form: the database itself answers Uncalculated for a type it does not hold.
    return Definition(GetBlockType(position));
}

FaceDirection Chunk::GetBlockDirection(std::int32_t x, std::int32_t y, std::int32_t z) const {
    if (InsideChunk(x, y, z)) return GetBlockDirectionSimple(x, y, z);
    // Only the chunk that finally holds the block must be loaded: one lookup of its index.
    const std::int32_t width = ChunkRegistry::chunkWidth;
    const std::int32_t height = ChunkRegistry::chunkHeight;
    // FloorDiv rounds towards negative infinity, which plain division does not. If the width were
    // 16, x = -17 would give -2 here and 15 from FloorMod below: block 15 of the chunk two to the
    // left. The two must be used as a pair.
    const BlockPosition target(ChunkMaths::WrappingAdd(chunkIndex.x(), ChunkMaths::FloorDiv(x, width)),
                               ChunkMaths::WrappingAdd(chunkIndex.y(), ChunkMaths::FloorDiv(y, height)),
                               ChunkMaths::WrappingAdd(chunkIndex.z(), ChunkMaths::FloorDiv(z, width)));
    const ChunkRegistry* manager = ChunkRegistry::Instance;
    // Top doubles as the answer for a missing registry or an unloaded chunk, so a caller can't
    // tell it from a block that really faces Top.
    if (manager == nullptr) return FaceDirection::Top;
    bool notFound = true;
    const Chunk* chunk = manager->GetChunk(regionIndex, target, notFound);
    if (notFound) return FaceDirection::Top;
    return chunk->GetBlockDirectionSimple(ChunkMaths::FloorMod(x, width), ChunkMaths::FloorMod(y, height),
                                          ChunkMaths::FloorMod(z, width));
}

FaceDirection Chunk::GetBlockDirection(const BlockPosition& position) const {
    return GetBlockDirection(position.x(), position.y(), position.z());
}

// Finds the target as GetBlockDirection does, but a write to a chunk that isn't loaded is handed
// to the registry instead of being lost.
void Chunk::SetBlockDirection(std::int32_t x, std::int32_t y, std::int32_t z, FaceDirection direction) {
    if (InsideChunk(x, y, z)) {
        SetBlockDirectionSimple(x, y, z, direction);
        return;
    }
    const std::int32_t width = ChunkRegistry::chunkWidth;
    const std::int32_t height = ChunkRegistry::chunkHeight;
    const BlockPosition target(ChunkMaths::WrappingAdd(chunkIndex.x(), ChunkMaths::FloorDiv(x, width)),
                               ChunkMaths::WrappingAdd(chunkIndex.y(), ChunkMaths::FloorDiv(y, height)),
                               ChunkMaths::WrappingAdd(chunkIndex.z(), ChunkMaths::FloorDiv(z, width)));
    // Worked out before the lookup because both outcomes need the local coordinates.
    const std::int32_t localX = ChunkMaths::FloorMod(x, width);
    const std::int32_t localY = ChunkMaths::FloorMod(y, height);
    const std::int32_t localZ = ChunkMaths::FloorMod(z, width);
    ChunkRegistry* manager = ChunkRegistry::Instance;
    // With no registry there is nowhere to keep the direction, so the write is dropped silently.
    if (manager == nullptr) return;
    bool notFound = true;
    Chunk* chunk = manager->GetChunk(regionIndex, target, notFound);
    if (notFound) {
        manager->RegisterStrayDirectionData(regionIndex, target, localX, localY, localZ, direction);
        return;
    }
    chunk->SetBlockDirectionSimple(localX, localY, localZ, direction);
}

void Chunk::SetBlockDirection(const BlockPosition& position, FaceDirection direction) {
    SetBlockDirection(position.x(), position.y(), position.z(), direction);
}

// The Simple forms never look at neighbours: the coordinates must already lie inside this chunk.
BlockType Chunk::GetBlockTypeSimple(std::int32_t x, std::int32_t y, std::int32_t z) const {
    return blocks[static_cast<std::size_t>(ConvertBlockIndex(x, y, z))];
}

BlockType Chunk::GetBlockTypeSimple(const BlockPosition& position) const {
    return GetBlockTypeSimple(position.x(), position.y(), position.z());
}

BlockType Chunk::GetBlockTypeSimple(std::int32_t index) const {
    return blocks[static_cast<std::size_t>(index)];
}

const Block& Chunk::GetBlockSimple(std::int32_t x, std::int32_t y, std::int32_t z) const {
    return Definition(GetBlockTypeSimple(x, y, z));
}

// The index must follow the layout that ConvertBlockIndex produces.
const Block& Chunk::GetBlockSimple(std::int32_t index) const {
    return Definition(GetBlockTypeSimple(index));
}

FaceDirection Chunk::GetBlockDirectionSimple(std::int32_t x, std::int32_t y, std::int32_t z) const {
    return blockDirections[static_cast<std::size_t>(ConvertBlockIndex(x, y, z))];
}

FaceDirection Chunk::GetBlockDirectionSimple(const BlockPosition& position) const {
    return GetBlockDirectionSimple(position.x(), position.y(), position.z());
}

void Chunk::SetBlockDirectionSimple(std::int32_t x, std::int32_t y, std::int32_t z, FaceDirection direction) {
    // Writes go through Set because an array not yet written reads a shared block of zeros, which
    // must stay untouched.
    blockDirections.Set(static_cast<std::size_t>(ConvertBlockIndex(x, y, z)), direction);
}

void Chunk::SetBlockDirectionSimple(const BlockPosition& position, FaceDirection direction) {
    SetBlockDirectionSimple(position.x(), position.y(), position.z(), direction);
}

void Chunk::SetBlockSimple(std::int32_t index, BlockType type, bool overwrite) {
    const auto i = static_cast<std::size_t>(index);
    // Without overwrite, only an empty block is replaced. The caller isn't told when the write is
    // skipped.
    if (overwrite || Block::IsEmptyType(blocks[i])) blocks.Set(i, type);
}

void Chunk::SetBlockSimple(const BlockPosition& position, BlockType type, bool overwrite) {
    SetBlockSimple(ConvertBlockIndex(position), type, overwrite);
}

// Despite the plain name, this works like the Simple forms: it does not follow coordinates into
// neighbours, so they must lie inside the chunk.
std::int32_t Chunk::GetBlockState(std::int32_t x, std::int32_t y, std::int32_t z) const {
    return blockState[static_cast<std::size_t>(ConvertBlockIndex(x, y, z))];
}

std::int32_t Chunk::GetBlockState(const BlockPosition& position) const {
    return GetBlockState(position.x(), position.y(), position.z());
}

void Chunk::SetBlockState(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t state) {
    blockState.Set(static_cast<std::size_t>(ConvertBlockIndex(x, y, z)), state);
}

void Chunk::SetBlockState(const BlockPosition& position, std::int32_t state) {
    SetBlockState(position.x(), position.y(), position.z(), state);
}

// A point outside the chunk is followed into its neighbours. This uses the BlockPosition form of
// GetBlock, which logs nothing for an unknown type.
const Block& Chunk::GetBlockAtPosition(const glm::vec3& worldPoint) const {
    return GetBlock(PositionToBlockIndex(worldPoint));
}

BlockType Chunk::GetBlockTypeAtPosition(const glm::vec3& worldPoint) const {
    return GetBlockType(PositionToBlockIndex(worldPoint));
}

// Unlike the two lookups above, this one stays within the chunk: a point just across the border
// gives Top even when the neighbour is loaded.
FaceDirection Chunk::GetBlockDirectionAtPosition(const glm::vec3& worldPoint) const {
    const BlockPosition local = PositionToBlockIndex(worldPoint);
    // Gameplay points may fall just outside; reading past the arrays is not an option.
    if (!InsideChunk(local.x(), local.y(), local.z())) return FaceDirection::Top;
    return GetBlockDirectionSimple(local);
}

}  // namespace Kestrovan
