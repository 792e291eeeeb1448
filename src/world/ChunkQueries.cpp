// Read-only questions about a chunk's blocks: where a player may start, where an enemy may
// appear, the mini-map colour of a column, what surrounds a block, and the per-block
// decoration values.
#include "blocks/Block.h"
#include "blocks/BlockDatabase.h"
#include "engine/core/Random.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"
#include "world/WorldSettings.h"

namespace Kestrovan {
namespace {

// Without a WorldSettings instance the level is 86, so the spawn search still has a threshold.
std::int32_t SeaLevel() {
    const WorldSettings* settings = WorldSettings::Instance;
    return settings != nullptr ? settings->seaLevel : 86;
}

std::int32_t BlockCount() {
    return ChunkRegistry::chunkWidth * ChunkRegistry::chunkWidth * ChunkRegistry::chunkHeight;
}

// The four horizontal faces. CheckForAir and CheckIfFloating test Bottom themselves and leave the
// block above out.
constexpr FaceDirection Sides[] = {FaceDirection::Back, FaceDirection::Front, FaceDirection::Left,
                                   FaceDirection::Right};

}  // namespace

// Takes the first column that fits, with z running fastest, so unchanged blocks give the same
// answer. Ground is a world height but the result is local to the chunk, hence the subtraction of
// indexY.
std::optional<BlockPosition> Chunk::FindStartingPosition() {
    const std::int32_t width = ChunkRegistry::chunkWidth;
    for (std::int32_t x = 0; x < width; ++x) {
        for (std::int32_t z = 0; z < width; ++z) {
            const std::int32_t ground = GetGroundPosition(x, z);
            // With a sea level of 86, ground at 86 is skipped and ground at 87 passes. For indexY
            // 0 that gives p.y = 88, with 89 and 90 tested for air.
            if (ground <= SeaLevel()) continue;
            const BlockPosition p(x, ground + 1 - indexY, z);
            if (GetBlockType(x, p.y() + 1, z) == BlockType::Air &&
                GetBlockType(x, p.y() + 2, z) == BlockType::Air) {
                return p;
            }
        }
    }
    return std::nullopt;
}

// Starts at a random block index and takes the first unlit one, wrapping round once, so each index
// is tested at most once and the search ends even in a fully lit chunk.
glm::vec3 Chunk::GetEnemySpawnPosition() const {
    const std::int32_t count = BlockCount();
    const std::int32_t start = engine::Random::Global().NextInt(count);
    std::int32_t found = -1;
    for (std::int32_t i = start; i < count && found < 0; ++i) {
        if (!containsLight.Get(static_cast<std::size_t>(i))) found = i;
    }
    for (std::int32_t i = 0; i < start && found < 0; ++i) {
        if (!containsLight.Get(static_cast<std::size_t>(i))) found = i;
    }
    // With no unlit block the random start itself is used, so a caller that needs darkness asks
    // CanSpawnEnemy first.
    if (found < 0) found = start;
    return BlockIndexToPosition(ConvertBlockIndex(found));
}

bool Chunk::CanSpawnEnemy() const {
    if (!beenBuilt) return false;
    const std::int32_t count = BlockCount();
    for (std::int32_t i = 0; i < count; ++i) {
        if (!containsLight.Get(static_cast<std::size_t>(i))) return true;
    }
    return false;
}

// Coordinates may lie outside the chunk: each pass moves one chunk towards them, settling x before
// z. With a width of 16, x = -3 becomes 13 in the Left neighbour. A diagonal target is reached
// through the x neighbour, so if that one is missing the result is transparent.
engine::Color Chunk::GetTopBlockColor(std::int32_t x, std::int32_t z) {
    const std::int32_t width = ChunkRegistry::chunkWidth;
    constexpr engine::Color Transparent{0.0f, 0.0f, 0.0f, 0.0f};
    Chunk* chunk = this;
    while (x < 0 || x > width - 1 || z < 0 || z > width - 1) {
        FaceDirection face = FaceDirection::Last;
        if (x < 0) {
            face = FaceDirection::Left;
            x += width;
        } else if (x > width - 1) {
            face = FaceDirection::Right;
            x -= width;
        } else if (z < 0) {
            face = FaceDirection::Back;
            z += width;
        } else {
            face = FaceDirection::Front;
            z -= width;
        }
        bool notFound = true;
        chunk = chunk->GetNeighbourChunk(face, notFound);
        if (notFound || chunk == nullptr) return Transparent;
    }
    const std::int32_t ground = chunk->GetGroundPosition(x, z);
    const BlockType type = chunk->GetBlockType(x, ground - chunk->indexY, z);
    if (Block::IsEmptyType(type)) return Transparent;
    return BlockDatabase::Definition(type).mapPreviewColour;
}

// True when a side or the block below is air; air above alone does not count.
bool Chunk::CheckForAir(const BlockPosition& position) const {
    for (FaceDirection face : Sides) {
        if (GetBlockType(BlockPosition::GetAdjacent(position, face)) == BlockType::Air) return true;
    }
    return GetBlockType(BlockPosition::GetAdjacent(position, FaceDirection::Bottom)) == BlockType::Air;
}

// Blocks with a custom mesh give no support, so a block that touches nothing else at its sides or
// below counts as floating.
bool Chunk::CheckIfFloating(const BlockPosition& position) const {
    for (FaceDirection face : Sides) {
        const Block& side = GetBlock(BlockPosition::GetAdjacent(position, face));
        if (side.type != BlockType::Air && !side.customMesh) return false;
    }
    const Block& below = GetBlock(BlockPosition::GetAdjacent(position, FaceDirection::Bottom));
    return below.type == BlockType::Air || below.customMesh;
}

std::int32_t Chunk::UnderwaterPosition(std::int32_t x, std::int32_t z, engine::Random& random) const {
    std::int32_t lowest = -1;
    std::int32_t highest = -1;
    for (std::int32_t y = 0; y < ChunkRegistry::chunkHeight; ++y) {
        if (GetBlockTypeSimple(x, y, z) != BlockType::Water) continue;
        if (lowest < 0) lowest = y;
        highest = y;
    }
    // Needs water at two different heights at least; a single water block, or none, gives -1.
    if (highest >= 1 && lowest < highest) return random.NextInt(lowest, highest);
    return -1;
}

// Gives nullptr while biomeData is empty. The test covers the combined entry, not x and z
// separately, so both must lie inside the chunk or another column's biome may be returned.
Biomes::Biome* Chunk::GetBiome(std::int32_t x, std::int32_t z) const {
    const auto entry = static_cast<std::size_t>(x + z * ChunkRegistry::chunkWidth);
    return entry < biomeData.size() ? biomeData[entry] : nullptr;
}

glm::vec4 Chunk::GetDecorationOffsetAndScale(std::int32_t x, std::int32_t y, std::int32_t z) const {
    return offsetsAndScale.Get(static_cast<std::size_t>(ConvertBlockIndex(x, y, z)));
}

void Chunk::SetDecorationOffsetAndScale(std::int32_t x, std::int32_t y, std::int32_t z,
                                        const glm::vec3& offset, float scale) {
    SetDecorationOffsetAndScale(ConvertBlockIndex(x, y, z), offset, scale);
}

// Offset goes into x, y and z of the stored vector and scale into w; GetDecorationOffsetAndScale
// returns it in that layout.
void Chunk::SetDecorationOffsetAndScale(std::int32_t blockIndex, const glm::vec3& offset, float scale) {
    offsetsAndScale.Set(static_cast<std::size_t>(blockIndex), glm::vec4(offset, scale));
}

}  // namespace Kestrovan
