/*
 * Grows a sapling into an oak in two stages. Grow only starts a coroutine, handing it the
 * sapling's world position, a delay and GrowNow as the step to run. GrowNow trusts nothing from
 * planting time: it finds the chunk again, checks that the block is still an oak sapling, then
 * generates the tree and queues the chunk for lighting. A false result leaves the world untouched.
 */
#include "gameplay/TreeManager.h"

#include <fmt/format.h>

#include "base/ChunkMaths.h"
#include "engine/core/Debug.h"
#include "gameplay/GrowthRoutine.h"
#include "generation/BiomeManager.h"
#include "generation/decoration/ChunkCanvas.h"
#include "generation/decoration/Decorator.h"
#include "generation/decoration/TreeGenerator.h"
#include "generation/decoration/VillageBuilder.h"
#include "generation/terrain/TerrainGenerator.h"
#include "saving/GameData.h"
#include "streaming/ChunkManager.h"
#include "world/Chunk.h"

namespace Kestrovan {

void TreeManager::Awake() {
    Instance = this;
    // The authored grow times live with the village settings.
    if (const Generators::VillageBuilder* villages = Generators::VillageBuilder::Instance) {
        minGrowTime = villages->settings.minSaplingGrowTime;
        maxGrowTime = villages->settings.maxSaplingGrowTime;
    }
}

void TreeManager::OnDestroy() {
    // Clears the pointer only if it is still this object, so destroying an older manager does not
    // drop a newer one.
    if (Instance == this) Instance = nullptr;
}

void TreeManager::Grow(const BlockPosition& sapling) {
    StartCoroutine(GrowAfter(sapling, GrowthDelay(minGrowTime, maxGrowTime), &TreeManager::GrowNow));
}

bool TreeManager::GrowNow(const BlockPosition& sapling) {
    ChunkManager* manager = ChunkManager::Instance();
    if (manager == nullptr) return false;
    bool notFound = true;
    Chunk* chunk = manager->GetChunkFromWorldIndex(sapling, notFound);
    if (notFound || chunk == nullptr || chunk->needsRemoved || chunk->terrainNeedsGenerated) return false;
    // World x and z can be negative, and % would then give a negative column; FloorMod wraps them,
    // so with a width of 16, -1 becomes 15. Height only needs the chunk's base taken off.
    const std::int32_t x = ChunkMaths::FloorMod(sapling.x(), ChunkManager::chunkWidth);
    const std::int32_t y = sapling.y() - chunk->indexY;
    const std::int32_t z = ChunkMaths::FloorMod(sapling.z(), ChunkManager::chunkWidth);
    const BlockType type = chunk->GetBlockTypeSimple(x, y, z);
    if (type == BlockType::Air) return false;
    if (type != BlockType::OakSapling) {
        engine::Debug::LogError(
            fmt::format("No tree type set for this sapling! Type: {} Double click this error and "
                        "add the sapling to the switch statement",
                        BlockTypeName(type)));
        return false;
    }
    const Generators::Decorator* decorator = Generators::Decorator::Instance;
    // A named local, because trees may refer to it until Generate returns.
    const Generators::TreeTable fallback;
    const Generators::TreeTable& trees = decorator ? decorator->trees : fallback;
    const NoiseData settings =
        Biomes::BiomeManager::Instance ? Biomes::BiomeManager::Instance->terrainHeightNoise : NoiseData{};
    // The blend comes from world coordinates, while Generate below takes chunk-local ones; the two
    // must not be swapped.
    const float blend =
        Generators::TreeGenerator::SizeBlend(*TerrainGenerator::Noise(), settings, sapling.x(), sapling.z());
    Generators::ChunkCanvas canvas(*chunk);
    Generators::TreeGenerator::Generate(x, y, z, canvas, trees.Row(Biomes::TreeType::Oak),
                                        GameData::mainThreadRandom, blend);
    chunk->meshNeedsLight = true;
    manager->AddToCalculateLightingQueue(*chunk, chunk->spawnPriority);
    return true;
}

}  // namespace Kestrovan
