/*
 * Keeps the two-level table of loaded chunks, region key first and chunk key second, and answers
 * lookups from it. World positions are turned into a chunk index counted from region (0, 0, 0),
 * and GetChunk brings that into its proper region before searching. Registering and unregistering
 * also keep the per-column chunk counts that decide how long a height map lives. Each lock is
 * released before a step that takes another one, and height maps are handed to ChunkArrayPool
 * instead of being freed on the spot.
 */
#include "world/ChunkRegistry.h"

#include "world/ChunkArrayPool.h"

#include <fmt/format.h>

#include "base/ChunkMaths.h"
#include "engine/core/Debug.h"
#include "world/Chunk.h"
#include "world/RegionLayout.h"

namespace Kestrovan {
namespace {

// Initial capacities: outer maps hold one entry per region touched, which stays small.
constexpr std::size_t RegistryCapacity = 40;
constexpr std::size_t StrayMapCapacity = 10;
constexpr std::int32_t DefaultRegionSize = 24;

}  // namespace

// A missing layout or a side length of 0 or less falls back to 24. The size is read anew at each
// lookup, while registered chunks stay under the keys they were entered with.
std::int32_t ChunkRegistry::RegionSize() {
    const RegionLayout* layout = RegionLayout::Current;
    if (layout != nullptr && layout->RegionSideLength() > 0) return layout->RegionSideLength();
    return DefaultRegionSize;
}

ChunkRegistry::ChunkRegistry() {
    allChunkData.reserve(RegistryCapacity);
    heightMapData.reserve(RegistryCapacity);
    unSpawnedData.reserve(StrayMapCapacity);
    unSpawnedDirectionsData.reserve(StrayMapCapacity);
    unSpawnedOffsetAndScaleData.reserve(StrayMapCapacity);
    strayLightData.reserve(StrayMapCapacity);
    strayWaterData.reserve(StrayMapCapacity);
    // The newest registry takes over Instance, even if an older one is still alive.
    Instance = this;
}

ChunkRegistry::~ChunkRegistry() {
    // The comparison keeps the destruction of an older registry from clearing a newer one's entry.
    if (Instance == this) Instance = nullptr;
}

// Returns 0 when no useful capacity is known; callers then skip the reserve and let the table
// grow.
std::int32_t ChunkRegistry::RegionTableCapacity() const {
    const RegionLayout* layout = RegionLayout::Current;
    return layout != nullptr && layout->ChunkTableCapacity() > 0 ? layout->ChunkTableCapacity() : 0;
}

// The keys come straight from the chunk's own indices, with no conversion, so these must already
// be in the canonical form GetChunk searches by.
bool ChunkRegistry::RegisterChunk(Chunk& chunk) {
    BlockPosition region = chunk.regionIndex;
    BlockPosition index = chunk.chunkIndex;
    const std::int64_t regionKey = region.GetKey();
    const std::int64_t chunkKey = index.GetKey();
    const std::int32_t capacity = RegionTableCapacity();
    bool added = false;
    {
        std::unique_lock lock(chunkDataLock);
        auto [regionEntry, regionAdded] = allChunkData.try_emplace(regionKey);
        if (regionAdded && capacity > 0) regionEntry->second.reserve(static_cast<std::size_t>(capacity));
        auto [chunkEntry, chunkAdded] = regionEntry->second.try_emplace(chunkKey, &chunk);
        // Registering the same object twice succeeds but returns before the column count, which
        // would otherwise stay one too high and keep the height map after the last chunk left.
        if (!chunkAdded && chunkEntry->second == &chunk) return true;
        added = chunkAdded;
    }
    if (added) {
        // Runs after chunkDataLock is released, because CountColumnChunk takes heightMapLock.
        CountColumnChunk(chunk, 1);
        return true;
    }
    engine::Debug::LogError(
        fmt::format("Chunk {} of region {} is already registered", index.ToString(), region.ToString()));
    return false;
}

void ChunkRegistry::UnregisterChunk(Chunk& chunk) {
    BlockPosition region = chunk.regionIndex;
    BlockPosition index = chunk.chunkIndex;
    {
        std::unique_lock lock(chunkDataLock);
        auto regionEntry = allChunkData.find(region.GetKey());
        if (regionEntry == allChunkData.end()) return;
        auto chunkEntry = regionEntry->second.find(index.GetKey());
        // Only the registered object leaves: a stale call must not drop a chunk reused there.
        if (chunkEntry == regionEntry->second.end() || chunkEntry->second != &chunk) return;
        regionEntry->second.erase(chunkEntry);
    }
    // Reached only when an entry was really erased, so a repeated call cannot lower the count
    // twice. The erase also comes before the cache walk: a neighbour that looks this address up
    // again no longer finds the chunk.
    CountColumnChunk(chunk, -1);
    // Every chunk that can hold this one in its 27-slot cache sits in the block around it.
    for (std::int32_t dy = -1; dy <= 1; ++dy) {
        for (std::int32_t dz = -1; dz <= 1; ++dz) {
            for (std::int32_t dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dy == 0 && dz == 0) continue;
                bool notFound = false;
                // GetChunk takes chunkDataLock shared, so the exclusive lock above must be gone by
                // now or this thread would block itself. It also carries indices that step over a
                // region border into the next region.
                Chunk* neighbour = GetChunk(region, ChunkMaths::WrappingAdd(index.x(), dx),
                                            ChunkMaths::WrappingAdd(index.y(), dy),
                                            ChunkMaths::WrappingAdd(index.z(), dz), notFound);
                if (!notFound) neighbour->ForgetNeighbour(&chunk);
            }
        }
    }
    chunk.ClearNeighbourCache();
}

std::size_t ChunkRegistry::RegisteredChunkCount() const {
    std::shared_lock lock(chunkDataLock);
    std::size_t total = 0;
    for (const auto& [key, table] : allChunkData) total += table.size();
    return total;
}

// The pointers are copied in no particular order and carry no ownership; a chunk may be
// unregistered once the lock is released.
std::vector<Chunk*> ChunkRegistry::RegisteredChunks() const {
    std::shared_lock lock(chunkDataLock);
    std::vector<Chunk*> chunks;
    for (const auto& [key, table] : allChunkData) {
        for (const auto& [chunkKey, chunk] : table) chunks.push_back(chunk);
    }
    return chunks;
}

Chunk* ChunkRegistry::GetChunk(BlockPosition region, BlockPosition index, bool& notFound) const {
    const BlockPosition canonical = RegionLayout::ChunkIndexToRegion(region, index, RegionSize());
    const std::int64_t regionKey = BlockPosition(canonical).GetKey();
    const std::int64_t chunkKey = index.GetKey();
    // Taken after both keys are computed, so readers hold their stripe just for the two finds.
    std::shared_lock lock(chunkDataLock);
    const auto regionEntry = allChunkData.find(regionKey);
    if (regionEntry != allChunkData.end()) {
        const auto chunkEntry = regionEntry->second.find(chunkKey);
        if (chunkEntry != regionEntry->second.end()) {
            notFound = false;
            return chunkEntry->second;
        }
    }
    notFound = true;
    return nullptr;
}

Chunk* ChunkRegistry::GetChunk(const BlockPosition& region, std::int32_t x, std::int32_t y, std::int32_t z,
                               bool& notFound) const {
    return GetChunk(region, BlockPosition(x, y, z), notFound);
}

// Floors towards minus infinity: with a width of 16, block -1 belongs to chunk -1, where plain
// division would give 0.
BlockPosition ChunkRegistry::WorldBlockToChunkIndex(const BlockPosition& block) {
    return {ChunkMaths::FloorDiv(block.x(), chunkWidth), ChunkMaths::FloorDiv(block.y(), chunkHeight),
            ChunkMaths::FloorDiv(block.z(), chunkWidth)};
}

Chunk* ChunkRegistry::GetChunkAtPosition(const glm::vec3& point, bool& notFound) const {
    // Exact integer floor division: the same answer as float division wherever floats are exact,
    // and the right chunk beyond 2^24 where they are not.
    return GetChunk(BlockPosition(0, 0, 0), WorldBlockToChunkIndex(BlockPosition(point)), notFound);
}

// Differs from GetChunkAtPosition at exact halves: x = -0.5 rounds to block 0 and chunk 0 here,
// but to block -1 and chunk -1 there.
Chunk* ChunkRegistry::PositionToChunk(const glm::vec3& point, bool& notFound) const {
    const BlockPosition block(ChunkMaths::RoundHalfToEven(point.x), ChunkMaths::RoundHalfToEven(point.y),
                              ChunkMaths::RoundHalfToEven(point.z));
    return GetChunk(BlockPosition(0, 0, 0), WorldBlockToChunkIndex(block), notFound);
}

Chunk* ChunkRegistry::GetChunkFromWorldIndex(const BlockPosition& block, bool& notFound) const {
    return GetChunk(BlockPosition(0, 0, 0), WorldBlockToChunkIndex(block), notFound);
}

// For y = -1 this gives row 0, while WorldBlockToChunkIndex gives row -1; the two agree for y of 0
// and above.
BlockPosition ChunkRegistry::PositionToChunkIndex(const BlockPosition& block) {
    // Rows are never negative in the world, so y is simply truncated.
    return {ChunkMaths::FloorDiv(block.x(), chunkWidth), block.y() / chunkHeight,
            ChunkMaths::FloorDiv(block.z(), chunkWidth)};
}

void ChunkRegistry::ClearRegistry() {
    {
        std::unique_lock lock(chunkDataLock);
        allChunkData.clear();
    }
    // No chunk is registered any more; the maps stay for callers that hold them.
    std::lock_guard lock(heightMapLock);
    // A later UnregisterChunk finds no entry and returns before counting down, so the counts must
    // be zeroed here or they would stay too high for the next chunks.
    for (auto& [regionKey, columns] : heightMapData) {
        for (auto& [columnKey, column] : columns) column.chunks = 0;
    }
}

void ChunkRegistry::ForgetWorldRecords() {
    {
        std::lock_guard lock(strayDataLock);
        unSpawnedData.clear();
        unSpawnedDirectionsData.clear();
        unSpawnedOffsetAndScaleData.clear();
        strayLightData.clear();
        strayWaterData.clear();
    }
    // Collects the maps under the lock and hands them over after it is released. The deferred
    // function does nothing itself; the maps are freed when its capture is destroyed.
    std::vector<std::shared_ptr<HeightMap>> retired;
    {
        std::lock_guard lock(heightMapLock);
        for (auto& [regionKey, columns] : heightMapData) {
            for (auto& [columnKey, column] : columns) {
                // A column that was counted but never asked for its heights has no map.
                if (column.map) retired.push_back(std::move(column.map));
            }
        }
        heightMapData.clear();
    }
    // As a retired column's map: freed once no step that may have fetched it is running.
    if (!retired.empty()) ChunkArrayPool::Instance().Defer([retired = std::move(retired)] {});
}

}  // namespace Kestrovan
