// The terrain step of a chunk on the "Generate Terrain" worker, and the "Caves" thread that
// carves the regions around the player before their chunks generate.
#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "base/Threading.h"
#include "blocks/Block.h"
#include "engine/core/Debug.h"
#include "generation/caves/CaveMap.h"
#include "generation/decoration/Decorator.h"
#include "generation/decoration/VillageBuilder.h"
#include "generation/terrain/TerrainGenerator.h"
#include "saving/RegionData.h"
#include "streaming/ChunkManager.h"
#include "streaming/StreamedChunk.h"
#include "water/WaterManager.h"
#include "world/Chunk.h"
#include "world/WorldSettings.h"

namespace Kestrovan {
namespace {

using OrvendaFramework::Threading;

constexpr std::int32_t RegionWaitTries = 5;
constexpr std::chrono::milliseconds RegionWaitStep{10};
constexpr std::chrono::milliseconds CavesPause{250};

bool InsideChunk(std::int32_t x, std::int32_t y, std::int32_t z) {
    return x >= 0 && x < ChunkManager::chunkWidth && y >= 0 && y < ChunkManager::chunkHeight && z >= 0 &&
           z < ChunkManager::chunkWidth;
}

// Chunk layers that hold terrain: a region's mask is done with once all their chunks generated.
std::int32_t TerrainLayers() {
    const WorldSettings* settings = WorldSettings::Instance;
    const std::int32_t top = settings ? settings->seaLevel + settings->maxTerrainHeight : 98;
    return (top + ChunkManager::chunkHeight - 1) / ChunkManager::chunkHeight;
}

}  // namespace

bool ChunkManager::GenerateTerrainJob(Chunk& chunk, std::int32_t, bool& notReady) {
    notReady = false;
    ApplyCaveMaskReleases();
    std::lock_guard work(chunk.workLock);
    // Leaving, or done by an earlier entry: the terrain step is over for this entry.
    if (chunk.needsRemoved || !chunk.terrainNeedsGenerated) return true;
    const auto start = std::chrono::steady_clock::now();
    const BlockPosition region = chunk.regionIndex;
    const BlockPosition index = chunk.chunkIndex;
    const bool regionCarved = CaveMap::IsRegionCarved(region);

    bool carved = regionCarved;
    for (std::int32_t attempt = 0; !carved; ++attempt) {
        if (attempt == RegionWaitTries) {
            notReady = true;
            return false;
        }
        if (Threading::SleepOrAbortIfEngineInactive()) return true;
        Threading::Sleep(RegionWaitStep);
        carved = CaveMap::IsRegionCarved(region);
    }

    if (!Streamed(chunk).GenerateBlocks()) return true;  // wholly above the terrain: nothing more to do
    stats.AddTiming(
        StreamingStats::Step::Terrain,
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());

    // Free the region's cave mask once every terrain chunk of it has been generated.
    BlockPosition regionKey = region;
    BlockPosition chunkKey = index;
    auto& generated = generatedPerRegion[regionKey.GetKey()];
    generated.insert(chunkKey.GetKey());
    const std::int32_t size = RegionSize();
    if (static_cast<std::int64_t>(generated.size()) >=
        static_cast<std::int64_t>(size) * size * TerrainLayers()) {
        CaveMap::ReleaseRegion(region);
        generatedPerRegion.erase(regionKey.GetKey());
    }

    for (FaceDirection face :
         {FaceDirection::Left, FaceDirection::Right, FaceDirection::Front, FaceDirection::Back}) {
        bool notFound = true;
        Chunk* neighbour = chunk.GetNeighbourChunk(face, notFound);
        if (notFound || neighbour == nullptr) continue;
        if (!neighbour->terrainNeedsGenerated && neighbour->meshNeedsLight)
            AddToCalculateLightingQueue(*neighbour, neighbour->spawnPriority);
    }
    return true;
}

std::int64_t ChunkManager::ReplayStrayData(Chunk& chunk) {
    const BlockPosition region = chunk.regionIndex;
    const BlockPosition index = chunk.chunkIndex;
    const bool regionCarved = CaveMap::IsRegionCarved(region);
    for (const StrayDirection& stray : TakeStrayDirections(region, index)) {
        if (InsideChunk(stray.x, stray.y, stray.z))
            chunk.SetBlockDirectionSimple(stray.x, stray.y, stray.z, stray.direction);
    }
    for (const StrayOffsetAndScale& stray : TakeStrayOffsetsAndScales(region, index)) {
        if (!InsideChunk(stray.x, stray.y, stray.z)) continue;
        chunk.offsetsAndScale.Set(
            static_cast<std::size_t>(Chunk::ConvertBlockIndex(stray.x, stray.y, stray.z)),
            glm::vec4(stray.offset, stray.scale));
    }
    for (const BlockPosition& stray : TakeStrayLights(region, index)) {
        if (InsideChunk(stray.x(), stray.y(), stray.z()))
            chunk.containsLight.Set(static_cast<std::size_t>(Chunk::ConvertBlockIndex(stray)), true);
    }
    for (const StrayWater& stray : TakeStrayWater(region, index)) {
        if (!InsideChunk(stray.x, stray.y, stray.z)) continue;
        chunk.SetBlockSimple(Chunk::ConvertBlockIndex(stray.x, stray.y, stray.z),
                             BlockType::PlayerPlacedWater, true);
        if (WaterManager* water = WaterManager::Instance) {
            bool created = false;
            const BlockPosition world(chunk.indexX + stray.x, chunk.indexY + stray.y, chunk.indexZ + stray.z);
            water->SetWaterHeight(stray.source, world, stray.height, false, created);
            water->ExpandWater(world, stray.source, true);
        }
    }

    // Blocks last and through the one block change; a change parked while this runs is taken by
    // the next round, and the round that finds none clears terrainNeedsGenerated under the stray
    // lock, after which changes are written straight into the chunk.
    std::int64_t replayed = 0;
    for (auto taken = TakeStrayBlocksOrFinish(chunk); !taken.empty();
         taken = TakeStrayBlocksOrFinish(chunk)) {
        for (const StrayBlock& stray : taken) {
            // Water and sand are placed even inside caves; other blocks there are dropped.
            if (regionCarved && stray.y != Chunk::GroundHeight && InsideChunk(stray.x, stray.y, stray.z) &&
                stray.type != BlockType::Water && stray.type != BlockType::Sand &&
                CaveMap::IsCave(chunk, stray.x, stray.y, stray.z))
                continue;
            // Clearing a block takes the grass or flower standing on it too.
            chunk.SetBlock(stray.x, stray.y, stray.z, stray.type,
                           {.overwrite = stray.overwrite, .removeAttached = Block::IsEmptyType(stray.type)});
            ++replayed;
        }
    }
    BlockChanges().replayed += replayed;
    return replayed;
}

bool ChunkManager::PrepareCaveRegion(const BlockPosition& region) {
    if (CaveMap::IsRegionCarved(region)) return false;
    const auto start = std::chrono::steady_clock::now();
    CaveMap::CarveRegion(region);
    if (!CaveMap::IsRegionCarved(region)) return false;  // stopped early
    // The region's villages, planned once from the seed and the region (the terrain worker plans
    // a region it reaches first itself, from the same seed, so no chunk waits for this).
    if (Generators::VillageBuilder* villages = Generators::VillageBuilder::Instance)
        villages->CalculateForRegion(region, TerrainShaper::WorldSeed());
    stats.AddTiming(
        StreamingStats::Step::Caves,
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    return true;
}

ChunkManager::CaveRegionSpan ChunkManager::CaveRegionsAround(const BlockPosition& region,
                                                             const BlockPosition& localChunk) const {
    const std::int32_t size = RegionSize();
    // Regions reached by the square of the spawn range, with a margin so a moving player finds
    // the next ones carved; the player's region and its eight neighbours at most.
    auto reach = [&](std::int32_t local, std::int32_t step) {
        if (size <= 0) return step;
        const std::int64_t edge =
            static_cast<std::int64_t>(local) + step * (MaxSpawnRange() + CaveRegionMargin);
        const std::int64_t regions = edge >= 0 ? edge / size : -((-edge + size - 1) / size);
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(regions, -1, 1));
    };
    CaveRegionSpan span;
    span.centre = region;
    span.low =
        BlockPosition(region.x() + reach(localChunk.x(), -1), 0, region.z() + reach(localChunk.z(), -1));
    span.high =
        BlockPosition(region.x() + reach(localChunk.x(), 1), 0, region.z() + reach(localChunk.z(), 1));
    return span;
}

void ChunkManager::ReleaseDistantCaveMasks(const CaveRegionSpan& keep) {
    std::lock_guard guard(caveReleaseLock);
    caveReleasePending = true;
    caveReleaseKeep = keep;
}

void ChunkManager::ApplyCaveMaskReleases() {
    CaveRegionSpan keep;
    {
        std::lock_guard guard(caveReleaseLock);
        if (!caveReleasePending) return;
        caveReleasePending = false;
        keep = caveReleaseKeep;
    }
    // The player's region and its eight neighbours keep their masks, whether or not the span
    // reaches them now: freeing and carving again the ones it left and reached as the player
    // crossed a region moved resident memory by five masks' worth every few seconds. A returning
    // player gets identical masks again.
    CaveMap::ReleaseRegionsOutside(keep.centre, 1);
    // The same for the records of saved chunks: those of regions the player left are on disk,
    // and the saving thread writes the ones outside the span that are not yet.
    if (RegionData* regions = RegionData::Instance)
        regions->ReleaseRegionsOutside(BlockPosition(keep.low.x(), -1, keep.low.z()),
                                       BlockPosition(keep.high.x(), 1, keep.high.z()));
    // And what decoration keeps for the edges of the regions the span left: it grew with the
    // distance travelled. Written, and read again if chunks there generate or load again.
    if (Generators::Decorator* decorator = Generators::Decorator::Instance)
        decorator->StoreLedgerRegionsOutside(keep.low, keep.high);
}

void ChunkManager::PrepareCaveRegions() {
    static constexpr FaceDirection Steps[8][2] = {
        {FaceDirection::Left, FaceDirection::Last},   {FaceDirection::Left, FaceDirection::Front},
        {FaceDirection::Left, FaceDirection::Back},   {FaceDirection::Right, FaceDirection::Last},
        {FaceDirection::Right, FaceDirection::Front}, {FaceDirection::Right, FaceDirection::Back},
        {FaceDirection::Front, FaceDirection::Last},  {FaceDirection::Back, FaceDirection::Last},
    };
    while (Threading::EngineRunning()) {
        try {
            if (Threading::SleepOrAbortIfEngineInactive()) return;
            const BlockPosition centre = caveRegion;
            const CaveRegionSpan span = CaveRegionsAround(centre, caveChunk);
            PrepareCaveRegion(centre);
            cavesReady = true;
            for (const auto& step : Steps) {
                BlockPosition region = BlockPosition::GetAdjacent(centre, step[0]);
                if (step[1] != FaceDirection::Last) region = BlockPosition::GetAdjacent(region, step[1]);
                // Only where chunks can load soon: a start area need not wait for, nor hold, all
                // nine. Once carved, a neighbour's mask stays while the player is in this region.
                if (!span.Contains(region)) continue;
                PrepareCaveRegion(region);
                if (Threading::SleepOrAbortIfEngineInactive()) return;
            }
            ReleaseDistantCaveMasks(span);
            Threading::Sleep(CavesPause);
            if (Threading::SleepOrAbortIfEngineInactive()) return;
            Threading::Sleep(CavesPause);
            // The player's region from its recorded position: no loaded chunk is needed for it.
            const PlayerRecord player = RecordedPlayer();
            BlockPosition index = WorldBlockToChunkIndex(BlockPosition(player.position));
            caveRegion = RegionData::ChunkIndexToRegion(BlockPosition(0, 0, 0), index, RegionSize());
            caveChunk = index;
        } catch (const OrvendaFramework::ThreadInterrupted&) {
            throw;
        } catch (const std::exception& failure) {
            engine::Debug::LogError(
                fmt::format("{}, at Kestrovan::ChunkManager::PrepareCaveRegions", failure.what()));
        }
    }
}

}  // namespace Kestrovan
