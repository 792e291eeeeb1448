/*
 * Turns values held for a chunk into text labels and hands them to DebugHelper through Place.
 * Values of a column go through ForEachColumn and most values of a block through
 * ForEachExposedBlock, each taking a callback that makes the text; light, spawn and block state
 * labels run loops of their own because they choose their cells differently. Positions are local
 * to the chunk until Place adds its origin, while keys are world block positions, so the two must
 * not be mixed. The two mesh functions rebuild the chunk first and then let the manager's
 * playerDedicatedBuilder show the labels.
 */
#include "streaming/ChunkGizmos.h"

#include <array>
#include <functional>
#include <string>

#include <fmt/format.h>

#include "base/DebugHelper.h"
#include "generation/Biome.h"
#include "lighting/LightingManager.h"
#include "streaming/ChunkManager.h"
#include "streaming/StreamedChunk.h"
#include "water/WaterManager.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan {
namespace {

// One neighbour to test: step leads to it in whole blocks, offset moves the label the same way by
// a fraction of a block.
struct Probe {
    FaceDirection face;
    BlockPosition step;
    glm::vec3 offset;
};
constexpr float Lift = 0.1f;
// The order decides which face wins: a block open both above and to the left gets its label on
// top. Step and offset of an entry must point the same way, or the label would sit at a face that
// was not tested.
const std::array<Probe, 6> Probes = {{
    {FaceDirection::Top, BlockPosition(0, 1, 0), {0.0f, Lift, 0.0f}},
    {FaceDirection::Back, BlockPosition(0, 0, -1), {0.0f, 0.0f, -Lift}},
    {FaceDirection::Front, BlockPosition(0, 0, 1), {0.0f, 0.0f, Lift}},
    {FaceDirection::Left, BlockPosition(-1, 0, 0), {-Lift, 0.0f, 0.0f}},
    {FaceDirection::Right, BlockPosition(1, 0, 0), {Lift, 0.0f, 0.0f}},
    {FaceDirection::Bottom, BlockPosition(0, -1, 0), {0.0f, -Lift, 0.0f}},
}};

// The chunk's index fields are world block coordinates of its corner, so indexX 32 and x 5 give
// 37.
BlockPosition WorldBlock(const Chunk& chunk, std::int32_t x, std::int32_t y, std::int32_t z) {
    return BlockPosition(chunk.indexX + x, chunk.indexY + y, chunk.indexZ + z);
}

// Only y is a float, because a label may stand between layers, as the light labels do at y - 0.5.
glm::vec3 Local(std::int32_t x, float y, std::int32_t z) {
    return {static_cast<float>(x), y, static_cast<float>(z)};
}

// Whole numbers are printed with one decimal: 3, 64, -2 becomes (3.0, 64.0, -2.0).
std::string VectorText(std::int32_t x, std::int32_t y, std::int32_t z) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", static_cast<float>(x), static_cast<float>(y),
                       static_cast<float>(z));
}

void Place(const Chunk& chunk, const glm::vec3& local, const BlockPosition& key, const std::string& text) {
    DebugHelper::PlaceText(chunk.Origin() + local, key, text, false);
}

// Column labels stand on the column's ground: world height g, drawn at g - indexY.
void ForEachColumn(Chunk& chunk,
                   const std::function<std::string(std::int32_t, std::int32_t, std::int32_t)>& text) {
    const std::int32_t w = ChunkManager::chunkWidth;
    for (std::int32_t z = 0; z < w; ++z) {
        for (std::int32_t x = 0; x < w; ++x) {
            // The callback receives this world height as its second argument, not a local layer.
            // With g 70 and indexY 64 the label is drawn at local height 6. The height is not
            // limited to the chunk's own layers here.
            const std::int32_t g = chunk.GetGroundPosition(x, z);
            const BlockPosition key(chunk.indexX + x, g, chunk.indexZ + z);
            Place(chunk, Local(x, static_cast<float>(g - chunk.indexY), z), key, text(x, g, z));
        }
    }
}

// Blocks that show a face to the air (or, with alsoUncalculated, to unknown ground), labelled
// just outside that face.
void ForEachExposedBlock(Chunk& chunk, bool alsoUncalculated,
                         const std::function<std::string(std::int32_t, std::int32_t, std::int32_t)>& text) {
    const std::int32_t w = ChunkManager::chunkWidth;
    const std::int32_t h = ChunkManager::chunkHeight;
    for (std::int32_t z = 0; z < w; ++z) {
        for (std::int32_t x = 0; x < w; ++x) {
            for (std::int32_t y = 0; y < h; ++y) {
                const BlockType type = chunk.GetBlockTypeSimple(x, y, z);
                // Air is skipped as well, or every empty cell beside another empty cell would
                // count as exposed.
                if (type == BlockType::Uncalculated || type == BlockType::Air) continue;
                glm::vec3 offset(0.0f);
                const BlockPosition here(x, y, z);
                // Air is tried first, so a block touching both air and uncalculated ground is
                // labelled on its air side. The second search runs only after the first found
                // nothing, and it sets offset afresh.
                if (!ChunkGizmos::CheckForBlockType(chunk, here, BlockType::Air, offset) &&
                    !(alsoUncalculated &&
                      ChunkGizmos::CheckForBlockType(chunk, here, BlockType::Uncalculated, offset))) {
                    continue;
                }
                // Only the drawn position moves by the offset; the key stays that of the block
                // itself.
                Place(chunk, Local(x, static_cast<float>(y), z) + offset, WorldBlock(chunk, x, y, z),
                      text(x, y, z));
            }
        }
    }
}

// x runs fastest, so x 3 and z 2 give 3 + 2 * chunkWidth. The biome, temperature and rainfall
// lists are all read with this index.
std::size_t Column(std::int32_t x, std::int32_t z) {
    return static_cast<std::size_t>(x + z * ChunkManager::chunkWidth);
}

std::string BiomeName(const Chunk& chunk, std::int32_t x, std::int32_t z) {
    const std::size_t c = Column(x, z);
    // The list may be empty, as it is after ReleasePooledObjects, and an entry may be null; both
    // read as None.
    if (c < chunk.biomeData.size() && chunk.biomeData[c] != nullptr) {
        return std::string(Biomes::BiomeTypeNames.ToString(chunk.biomeData[c]->type));
    }
    return "None";
}

std::string ColumnValue(const std::vector<std::int32_t>& values, std::int32_t x, std::int32_t z) {
    const std::size_t c = Column(x, z);
    // None means there is no entry for the column; a stored zero is shown as 0.
    return c < values.size() ? std::to_string(values[c]) : "None";
}

}  // namespace

bool ChunkGizmos::CheckForBlockType(const Chunk& chunk, const BlockPosition& position, BlockType type,
                                    glm::vec3& offset) {
    for (const Probe& probe : Probes) {
        // For a block on the chunk's border the tested index is -1 or one past the last, and it
        // goes to GetBlockType as it is.
        if (chunk.GetBlockType(position.x() + probe.step.x(), position.y() + probe.step.y(),
                               position.z() + probe.step.z()) == type) {
            offset = probe.offset;
            return true;
        }
    }
    // Offset is written on failure too, so a caller never keeps the value of an earlier search.
    offset = glm::vec3(0.0f);
    return false;
}

void ChunkGizmos::CreateLightGizmos(Chunk& chunk) {
    const std::int32_t w = ChunkManager::chunkWidth;
    for (std::int32_t z = 0; z < w; ++z) {
        for (std::int32_t x = 0; x < w; ++x) {
            for (std::int32_t y = 0; y < ChunkManager::chunkHeight; ++y) {
                const std::int32_t v =
                    chunk.lightValues.Get(static_cast<std::size_t>(Chunk::ConvertBlockIndex(x, y, z)));
                // Only values strictly between 0 and MaxLight get a label, which leaves out dark
                // and fully lit cells. The block type is not looked at.
                if (v <= 0 || v >= LightingManager::MaxLight) continue;
                Place(chunk, Local(x, static_cast<float>(y) - 0.5f, z), WorldBlock(chunk, x, y, z),
                      std::to_string(v));
            }
        }
    }
}

void ChunkGizmos::CreateEnemyGizmos(Chunk& chunk) {
    const std::int32_t w = ChunkManager::chunkWidth;
    for (std::int32_t z = 0; z < w; ++z) {
        for (std::int32_t x = 0; x < w; ++x) {
            const std::int32_t g = chunk.GetGroundPosition(x, z);
            // The ground height is a world height: the flag sits at its local layer, and a
            // column whose ground is not in this chunk has no block here to read.
            const std::int32_t local = g - chunk.indexY;
            // With g 70, a chunk at indexY 64 reads layer 6, while one at indexY 80 would get -10
            // and skips the column. The test must come before the index is made from local.
            if (g < 0 || local < 0 || local >= ChunkManager::chunkHeight) continue;
            // This reads the containsLight flag of the ground block itself, not the light values
            // that CreateLightGizmos shows.
            const bool lit =
                chunk.containsLight.Get(static_cast<std::size_t>(Chunk::ConvertBlockIndex(x, local, z)));
            Place(chunk, Local(x, static_cast<float>(local), z),
                  BlockPosition(chunk.indexX + x, g, chunk.indexZ + z), lit ? "No" : "Can Spawn");
        }
    }
}

void ChunkGizmos::CreateWaterHeightGizmos(Chunk& chunk) {
    const WaterManager* water = WaterManager::Instance;
    // Capturing by reference is fine here because ForEachColumn calls the callback before it
    // returns and does not keep it. Without a water manager each column shows a level of zero.
    ForEachColumn(chunk, [&](std::int32_t x, std::int32_t g, std::int32_t z) {
        const double level = water != nullptr
                                 ? water->GetWaterHeight(BlockPosition(chunk.indexX + x, g, chunk.indexZ + z))
                                 : 0.0;
        return fmt::format("{}", level);
    });
}

void ChunkGizmos::CreateBiomeGizmos(Chunk& chunk) {
    ForEachColumn(chunk,
                  [&](std::int32_t x, std::int32_t, std::int32_t z) { return BiomeName(chunk, x, z); });
}

void ChunkGizmos::CreateTemperatureGizmos(Chunk& chunk) {
    ForEachColumn(chunk, [&](std::int32_t x, std::int32_t, std::int32_t z) {
        return ColumnValue(chunk.temperatureData, x, z);
    });
}

void ChunkGizmos::CreateRainfallGizmos(Chunk& chunk) {
    ForEachColumn(chunk, [&](std::int32_t x, std::int32_t, std::int32_t z) {
        return ColumnValue(chunk.rainfallData, x, z);
    });
}

void ChunkGizmos::CreateBlockStateGizmos(Chunk& chunk) {
    const std::int32_t w = ChunkManager::chunkWidth;
    for (std::int32_t z = 0; z < w; ++z) {
        for (std::int32_t x = 0; x < w; ++x) {
            for (std::int32_t y = 0; y < ChunkManager::chunkHeight; ++y) {
                const std::int32_t state = chunk.GetBlockState(x, y, z);
                // State 0 gets no label, so only blocks with some other state stand out; buried
                // ones are labelled too, since exposure is not tested.
                if (state == 0) continue;
                Place(chunk, Local(x, static_cast<float>(y), z), WorldBlock(chunk, x, y, z),
                      std::to_string(state));
            }
        }
    }
}

void ChunkGizmos::CreateLocalPositionGizmos(Chunk& chunk) {
    ForEachExposedBlock(chunk, false,
                        [](std::int32_t x, std::int32_t y, std::int32_t z) { return VectorText(x, y, z); });
}

void ChunkGizmos::CreateWorldPositionGizmos(Chunk& chunk) {
    ForEachExposedBlock(chunk, false, [&](std::int32_t x, std::int32_t y, std::int32_t z) {
        return VectorText(x + chunk.indexX, y + chunk.indexY, z + chunk.indexZ);
    });
}

void ChunkGizmos::CreateBlockTypeGizmos(Chunk& chunk) {
    ForEachExposedBlock(chunk, false, [&](std::int32_t x, std::int32_t y, std::int32_t z) {
        return std::string(BlockTypeName(chunk.GetBlockTypeSimple(x, y, z)));
    });
}

void ChunkGizmos::CreateWorldHashIndexGizmos(Chunk& chunk) {
    ForEachExposedBlock(chunk, false, [&](std::int32_t x, std::int32_t y, std::int32_t z) {
        // The number comes from the same world position that keys the label, so it can be compared
        // with keys made by GetKey elsewhere.
        return std::to_string(WorldBlock(chunk, x, y, z).GetKey());
    });
}

void ChunkGizmos::CreateDirectionGizmos(Chunk& chunk) {
    // Passing true also labels blocks whose only open side faces uncalculated ground, which the
    // other block labels leave out.
    ForEachExposedBlock(chunk, true, [&](std::int32_t x, std::int32_t y, std::int32_t z) {
        return std::string(FaceDirectionName(chunk.GetBlockDirectionSimple(x, y, z)));
    });
}

void ChunkGizmos::CreateMeshLightIntensityGizmos(Chunk& chunk, FaceDirection direction) {
    // The labels are asked of the manager's single playerDedicatedBuilder, which is given a
    // direction but no chunk, so the rebuild must come first for them to belong to this chunk.
    Streamed(chunk).RebuildMeshInstantly(-1, false);
    const ChunkManager* manager = ChunkManager::Instance();
    if (manager != nullptr && manager->playerDedicatedBuilder)
        manager->playerDedicatedBuilder->ShowLightLabels(direction);
}

void ChunkGizmos::CreateMeshFaceDirectionsGizmos(Chunk& chunk, FaceDirection direction) {
    Streamed(chunk).RebuildMeshInstantly(-1, false);
    // Instance gives null when no chunk manager is the registry; the chunk has then been rebuilt
    // but no labels appear.
    const ChunkManager* manager = ChunkManager::Instance();
    if (manager != nullptr && manager->playerDedicatedBuilder)
        manager->playerDedicatedBuilder->ShowCornerLabels(direction);
}

}  // namespace Kestrovan
