// Light values at world points and the per-column height maps.
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"

#include <algorithm>
#include <memory>

#include "base/ChunkMaths.h"
#include "world/ChunkArrayPool.h"

namespace Kestrovan {

// Leaves value untouched when it returns false. The chunk index is floored and the local
// coordinates use the matching modulo: with a width of 16, block x = -1 is local 15 in chunk -1.
bool ChunkRegistry::TryGetLightValue(const glm::vec3& point, std::int32_t& value) const {
    const BlockPosition block(point);
    const BlockPosition index = WorldBlockToChunkIndex(block);
    bool notFound = true;
    const Chunk* chunk = GetChunk(BlockPosition(0, 0, 0), index, notFound);
    if (notFound) return false;
    const std::int32_t x = ChunkMaths::FloorMod(block.x(), chunkWidth);
    const std::int32_t y = ChunkMaths::FloorMod(block.y(), chunkHeight);
    const std::int32_t z = ChunkMaths::FloorMod(block.z(), chunkWidth);
    const std::int32_t blockIndex = Chunk::ConvertBlockIndex(x, y, z);
    // Guards the read below against a light array that is empty or shorter than the chunk.
    if (blockIndex < 0 || static_cast<std::size_t>(blockIndex) >= chunk->lightValues.size()) return false;
    value = chunk->lightValues[static_cast<std::size_t>(blockIndex)];
    return true;
}

HeightMap& ChunkRegistry::GetHeightMap(const BlockPosition& region, BlockPosition index) {
    // All chunks stacked in one column share a single map, so the row is dropped from the key.
    index.SetY(0);
    const std::int64_t regionKey = BlockPosition(region).GetKey();
    const std::int64_t columnKey = index.GetKey();
    std::lock_guard lock(heightMapLock);
    auto [regionEntry, added] = heightMapData.try_emplace(regionKey);
    if (added) {
        const std::int32_t capacity = RegionTableCapacity();
        if (capacity > 0) regionEntry->second.reserve(static_cast<std::size_t>(capacity));
    }
    // Creates the column with a count of 0 if needed, since asking for heights does not register a
    // chunk. The map sits behind a pointer, so growth of the tables does not move it and the
    // returned reference outlives the lock.
    auto& map = regionEntry->second[columnKey].map;
    if (!map) map = std::make_unique<HeightMap>(chunkWidth);
    return *map;
}

// Counting up creates the region and column when missing; counting down never does. A column with
// three registered chunks goes 3, 2, 1 and loses its map at 0.
void ChunkRegistry::CountColumnChunk(const Chunk& chunk, std::int32_t change) {
    BlockPosition index = chunk.chunkIndex;
    index.SetY(0);
    const std::int64_t regionKey = BlockPosition(chunk.regionIndex).GetKey();
    std::shared_ptr<HeightMap> retired;
    {
        std::lock_guard lock(heightMapLock);
        auto regionEntry = heightMapData.find(regionKey);
        if (regionEntry == heightMapData.end()) {
            if (change < 0) return;
            regionEntry = heightMapData.try_emplace(regionKey).first;
            const std::int32_t capacity = RegionTableCapacity();
            if (capacity > 0) regionEntry->second.reserve(static_cast<std::size_t>(capacity));
        }
        auto& columns = regionEntry->second;
        if (change > 0) {
            columns[index.GetKey()].chunks += change;
            return;
        }
        const auto column = columns.find(index.GetKey());
        if (column == columns.end()) return;
        // Clamped at 0 because ClearRegistry may already have reset the count.
        column->second.chunks = std::max(column->second.chunks + change, 0);
        if (column->second.chunks > 0) return;
        // Moved out before the erase, which would otherwise destroy the map at once under a worker
        // still using it.
        retired = std::move(column->second.map);
        columns.erase(column);
        if (columns.empty()) heightMapData.erase(regionEntry);
    }
    // A worker may have fetched the map just before: it goes once such steps are over.
    if (retired) ChunkArrayPool::Instance().Defer([retired] {});
}

void ChunkRegistry::UpdateHeightMap(const BlockPosition& region, const BlockPosition& index, std::int32_t x,
                                    std::int32_t z, std::int32_t height) {
    // Heights are stored row by row along x: with a width of 16, x = 3 and z = 2 give entry 35.
    // The write happens after GetHeightMap has released heightMapLock, so that lock does not cover
    // it.
    GetHeightMap(region, index).heights.Set(static_cast<std::size_t>(x + z * chunkWidth), height);
}

void ChunkRegistry::CreateHeightMap(const BlockPosition& region, BlockPosition index) {
    // An existing map stays: references handed out by GetHeightMap must remain valid.
    GetHeightMap(region, index);
}

}  // namespace Kestrovan
