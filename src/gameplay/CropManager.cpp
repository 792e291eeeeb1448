/*
 * Carries a crop from seed to wheat in two stages separated by a wait. PlaceSeeds swaps the tilled
 * dirt for a seed block and hands its world position to Grow, whose routine later calls GrowNow.
 * Both stages find the chunk afresh through Resolve, so no chunk pointer has to outlive the wait.
 * Awake must run before the first sowing if the village settings are to supply the grow times.
 */
#include "gameplay/CropManager.h"

#include "base/ChunkMaths.h"
#include "engine/core/Debug.h"
#include "gameplay/BlockOperations.h"
#include "gameplay/GrowthRoutine.h"
#include "generation/decoration/VillageBuilder.h"
#include "streaming/ChunkManager.h"
#include "streaming/StreamedChunk.h"
#include "world/BlockRef.h"
#include "world/Chunk.h"

namespace Kestrovan {
namespace {

// The loaded, generated chunk holding a world block, and the block's local position.
Chunk* Resolve(const BlockPosition& world, BlockPosition& local) {
    ChunkManager* manager = ChunkManager::Instance();
    if (manager == nullptr) return nullptr;
    bool notFound = true;
    Chunk* chunk = manager->GetChunkFromWorldIndex(world, notFound);
    if (notFound || chunk == nullptr || chunk->needsRemoved || chunk->terrainNeedsGenerated) return nullptr;
    // Floor modulo keeps the local index in range on the negative side too: world x -1 becomes
    // chunkWidth - 1, where plain % would give -1.
    local =
        BlockPosition(ChunkMaths::FloorMod(world.x(), ChunkManager::chunkWidth), world.y() - chunk->indexY,
                      ChunkMaths::FloorMod(world.z(), ChunkManager::chunkWidth));
    if (local.y() < 0 || local.y() >= ChunkManager::chunkHeight) return nullptr;
    return chunk;
}

}  // namespace

void CropManager::Awake() {
    Instance = this;
    // The authored grow times live with the village settings.
    if (const Generators::VillageBuilder* villages = Generators::VillageBuilder::Instance) {
        minGrowTime = villages->settings.minCropGrowTime;
        maxGrowTime = villages->settings.maxCropGrowTime;
    }
}

void CropManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

bool CropManager::PlaceSeeds(ItemType itemKind, const BlockPosition& target,
                             const std::function<void()>& consumeSeed) {
    // The target is the cell where the wheat will stand: a target at y 65 sows into the soil at y
    // 64.
    const BlockPosition soilWorld(target.x(), target.y() - 1, target.z());
    BlockPosition soil;
    Chunk* chunk = Resolve(soilWorld, soil);
    if (chunk == nullptr || chunk->GetBlockTypeSimple(soil) != BlockType::TilledDirt) return false;
    if (itemKind != ItemType::WheatSeeds) {
        engine::Debug::LogError(
            "Tried to place a seed but its not been coded! Double click here and add to the enum above");
        return false;
    }
    chunk->SetBlock(soil, BlockType::WheatSeeds, {.updateMesh = true, .instant = true, .overwrite = true});
    // Called only after the block has changed, so a refused sowing costs no seed.
    if (consumeSeed) consumeSeed();
    Grow(soilWorld);
    return true;
}

void CropManager::Grow(const BlockPosition& planted) {
    // The delay is drawn once, here, and the routine takes its own copy of the position.
    StartCoroutine(GrowAfter(planted, GrowthDelay(minGrowTime, maxGrowTime), &CropManager::GrowNow));
}

bool CropManager::GrowNow(const BlockPosition& planted) {
    BlockPosition local;
    Chunk* chunk = Resolve(planted, local);
    // Dug up, or replaced meanwhile: nothing grows.
    if (chunk == nullptr || chunk->GetBlockTypeSimple(local) != BlockType::WheatSeeds) return false;
    // The soil is restored before the wheat is placed, and stays restored if PlaceBlock returns
    // false.
    chunk->SetBlock(local, BlockType::TilledDirt, {.overwrite = true});
    const BlockPosition top(local.x(), local.y() + 1, local.z());
    const bool placed =
        BlockOperations::PlaceBlock(BlockRef(top, chunk, true), BlockType::Wheat, {.rebuildNow = true});
    // The wheat stands in the chunk above: this chunk's top layer must show the soil change now.
    if (top.y() == ChunkManager::chunkHeight) Streamed(*chunk).RebuildMeshInstantly(local.y(), false);
    return placed;
}

}  // namespace Kestrovan
