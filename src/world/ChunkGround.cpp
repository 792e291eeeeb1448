// Where the ground of a block column lies, cached per chunk column in the registry's height maps.
#include <algorithm>
#include <array>

#include "blocks/Block.h"
#include "blocks/BlockDatabase.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"
#include "world/WorldSettings.h"

namespace Kestrovan {
namespace {

// World height at which each ground search starts. Blocks above it never count as ground; with no
// settings installed it is 98.
std::int32_t GroundSearchTop() {
    const WorldSettings* settings = WorldSettings::Instance;
    return settings != nullptr ? settings->seaLevel + settings->maxTerrainHeight : 86 + 12;
}

// The caller's pointer is replaced even when the step fails, so after false it may be null or a
// chunk marked for removal. Only a true result leaves a chunk to go on from.
bool Step(Chunk*& chunk, FaceDirection face) {
    bool notFound = false;
    Chunk* next = chunk->GetNeighbourChunk(face, notFound);
    chunk = next;
    return !notFound && next != nullptr && !next->beenRemoved.load() && !next->needsRemoved.load();
}

// Per stored block type: counts as ground (neither empty nor a decoration).
using GroundTable = std::array<bool, Chunk::MaxStoredBlockType + 1>;

// Without a loaded database, decorations cannot be told apart, so each type from 2 up to Last
// counts as ground. Types past the end of the database stay false.
GroundTable MakeGroundTable() {
    GroundTable table{};
    const BlockDatabase* database = BlockDatabase::Instance;
    // Entries 0 and 1 keep the false of the value initialisation, so the empty types never count
    // as ground.
    for (std::size_t i = 2; i < table.size(); ++i) {
        const auto type = static_cast<BlockType>(i);
        if (database == nullptr || database->blocks.empty()) {
            table[i] = i < static_cast<std::size_t>(BlockType::Last);
        } else {
            table[i] = i < database->blocks.size() && !database->GetBlock(type).isDecoration;
        }
    }
    return table;
}

// Returns a world height, or -1 when nothing is found down to height 1; height 0 is not looked at.
// The three loops share n, each going on where the last stopped. With a start of 98 and chunk
// height 128, a chunk at indexY 0 goes straight to the array loop, while one at indexY 128 begins
// at local y -30 and uses only the last loop.
std::int32_t SearchColumn(const Chunk& chunk, std::int32_t x, std::int32_t z, const GroundTable& table) {
    const std::int32_t height = ChunkRegistry::chunkHeight;
    const std::int32_t layer = ChunkRegistry::chunkWidth * ChunkRegistry::chunkWidth;
    std::int32_t n = GroundSearchTop();
    // Above the chunk: through the neighbour walk.
    for (; n >= 1 && n - chunk.indexY >= height; --n) {
        if (table[static_cast<std::size_t>(chunk.GetBlockType(x, n - chunk.indexY, z)) & 0xFF]) return n;
    }
    // Inside it: straight down the column of the array.
    if (n >= 1 && n - chunk.indexY >= 0) {
        const std::int32_t bottom = std::max(1, chunk.indexY);
        std::int32_t index = Chunk::ConvertBlockIndex(x, n - chunk.indexY, z);
        // One step down is one whole layer, 256 cells at width 16, which holds only while
        // ConvertBlockIndex stacks the layers by height. The index may drop below zero after the
        // last pass, but is not read then.
        for (; n >= bottom; --n, index -= layer) {
            if (table[static_cast<std::size_t>(chunk.blocks[static_cast<std::size_t>(index)])]) return n;
        }
    }
    // Below it.
    for (; n >= 1; --n) {
        if (table[static_cast<std::size_t>(chunk.GetBlockType(x, n - chunk.indexY, z)) & 0xFF]) return n;
    }
    return -1;
}

}  // namespace

// Moves one chunk per pass until all three coordinates are local: at width 16, x = 35 takes two
// steps right and ends as 3. On false, the chunk and coordinates may be half converted, so they
// must not be used further.
bool ChunkRegistry::CheckForOverflows(Chunk*& chunk, std::int32_t& x, std::int32_t& y, std::int32_t& z) {
    if (chunk == nullptr) return false;
    while (true) {
        if (x < 0) {
            if (!Step(chunk, FaceDirection::Left)) return false;
            x += chunkWidth;
        } else if (x > ChunkWidthMinus1) {
            if (!Step(chunk, FaceDirection::Right)) return false;
            x -= chunkWidth;
        } else if (y < 0) {
            if (!Step(chunk, FaceDirection::Bottom)) return false;
            y += chunkHeight;
        } else if (y > ChunkHeightMinus1) {
            if (!Step(chunk, FaceDirection::Top)) return false;
            y -= chunkHeight;
        } else if (z < 0) {
            if (!Step(chunk, FaceDirection::Back)) return false;
            z += chunkWidth;
        } else if (z > ChunkWidthMinus1) {
            if (!Step(chunk, FaceDirection::Front)) return false;
            z -= chunkWidth;
        } else {
            return true;
        }
    }
}

// GroundAfterChange compares with this, so that a block placed above the search start does not
// raise the ground.
std::int32_t Chunk::HighestGround() {
    return GroundSearchTop();
}

std::int32_t Chunk::CalculateGroundPosition(std::int32_t x, std::int32_t z) const {
    const GroundTable table = MakeGroundTable();
    return SearchColumn(*this, x, z, table);
}

std::int32_t Chunk::GetGroundPosition(std::int32_t x, std::int32_t z) {
    ChunkRegistry* manager = ChunkRegistry::Instance;
    if (manager == nullptr) return CalculateGroundPosition(x, z);
    return GetGroundPosition(manager->GetHeightMap(regionIndex, chunkIndex), x, z);
}

// A cached value of 0 or less means unknown. Writing -1 therefore invalidates an entry, and a
// column without ground is searched again on each call.
std::int32_t Chunk::GetGroundPosition(HeightMap& map, std::int32_t x, std::int32_t z) {
    const auto entry = static_cast<std::size_t>(x + z * ChunkRegistry::chunkWidth);
    const std::int32_t cached = map.heights.Get(entry);
    if (cached > 0) return cached;
    const std::int32_t height = CalculateGroundPosition(x, z);
    // A block change that invalidated the entry during the search wins: the searched height may
    // be the old one.
    map.heights.CompareExchange(entry, cached, height);
    return height;
}

// Walks sideways only, x before z, staying on this chunk's level. A result of -1 means either a
// missing neighbour or a column without ground.
std::int32_t Chunk::GetGroundPositionRecursive(std::int32_t x, std::int32_t z) {
    Chunk* current = this;
    const std::int32_t width = ChunkRegistry::chunkWidth;
    while (true) {
        FaceDirection face = FaceDirection::Last;
        if (x > ChunkRegistry::ChunkWidthMinus1) {
            face = FaceDirection::Right;
            x -= width;
        } else if (x < 0) {
            face = FaceDirection::Left;
            x += width;
        } else if (z > ChunkRegistry::ChunkWidthMinus1) {
            face = FaceDirection::Front;
            z -= width;
        } else if (z < 0) {
            face = FaceDirection::Back;
            z += width;
        } else {
            return current->GetGroundPosition(x, z);
        }
        bool notFound = true;
        current = current->GetNeighbourChunk(face, notFound);
        if (notFound || current == nullptr) return -1;
    }
}

void Chunk::CalculateAllGroundPositions() {
    const std::int32_t width = ChunkRegistry::chunkWidth;
    ChunkRegistry* manager = ChunkRegistry::Instance;
    HeightMap* map = manager != nullptr ? &manager->GetHeightMap(regionIndex, chunkIndex) : nullptr;
    // If no column has ground, this -1 gives local height 0 for a chunk at indexY 0; a highest
    // ground of 70 gives 71.
    std::int32_t highest = -1;
    // Built once and shared by all columns, instead of once per column as CalculateGroundPosition
    // would.
    const GroundTable table = MakeGroundTable();
    for (std::int32_t z = 0; z < width; ++z) {
        for (std::int32_t x = 0; x < width; ++x) {
            std::int32_t ground = -1;
            if (map == nullptr) {
                ground = SearchColumn(*this, x, z, table);
            } else {
                // GetGroundPosition with the column's map looked up once for the chunk.
                const auto entry = static_cast<std::size_t>(x + z * width);
                const std::int32_t cached = map->heights.Get(entry);
                if (cached > 0) {
                    ground = cached;
                } else {
                    ground = SearchColumn(*this, x, z, table);
                    map->heights.CompareExchange(entry, cached, ground);
                }
            }
            highest = std::max(highest, ground);
        }
    }
    // Local height: the ground is a world height.
    MaxBlockHeight(highest + 1 - indexY);
}

}  // namespace Kestrovan
