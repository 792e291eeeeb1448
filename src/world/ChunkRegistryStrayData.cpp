// Stray records: writes into chunks that are not loaded or not generated yet.
#include <algorithm>

#include "base/ChunkMaths.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"
#include "world/RegionLayout.h"

namespace Kestrovan {
namespace {

// Moves v into 0..size-1 and the chunk coordinate by the chunks it crossed.
void CarryAxis(std::int32_t& v, std::int32_t& chunk, std::int32_t size) {
    // The quotient is taken before v is overwritten, since the next line destroys the value it
    // depends on. With size 16, v = -1 gives q = -1 and v = 15, so the write lands in the last
    // cell of the chunk before.
    const std::int32_t q = ChunkMaths::FloorDiv(v, size);
    v = ChunkMaths::FloorMod(v, size);
    chunk = ChunkMaths::WrappingAdd(chunk, q);
}

// Changes index and the coordinates in place but knows nothing of regions. The new index may lie
// outside its region, so callers run Canonical after this, not before it alone.
void CarryIntoChunk(BlockPosition& index, std::int32_t& x, std::int32_t& y, std::int32_t& z) {
    std::int32_t cx = index.x();
    std::int32_t cy = index.y();
    std::int32_t cz = index.z();
    CarryAxis(x, cx, ChunkRegistry::chunkWidth);
    // The ground-height marker stays as it is: the column's chunk resolves it when it replays.
    if (y != Chunk::GroundHeight) CarryAxis(y, cy, ChunkRegistry::chunkHeight);
    CarryAxis(z, cz, ChunkRegistry::chunkWidth);
    index = BlockPosition(cx, cy, cz);
}

// Returns the region and also rewrites index, so both results must be used together as the map
// keys. With 24 chunks a side, region x 0 with index x -1 becomes region x -1 with index x 23.
BlockPosition Canonical(const BlockPosition& region, BlockPosition& index) {
    return RegionLayout::ChunkIndexToRegion(region, index, ChunkRegistry::RegionSize());
}

// Compares position only and ignores the payload. A ground-height marker in y is compared as a
// plain number, so it matches another marker in the same column but not a record at the resolved
// height.
template <typename Record>
bool SameBlock(const Record& record, std::int32_t x, std::int32_t y, std::int32_t z) {
    return record.x == x && record.y == y && record.z == z;
}

}  // namespace

// Caller holds strayDataLock. Region and index must be canonical.
template <typename Record>
std::vector<Record>& ChunkRegistry::StrayList(StrayMap<Record>& map, BlockPosition& region,
                                              BlockPosition& index) {
    // An existing region entry is kept as it is; added is true only for the call that creates it,
    // so the capacity is reserved once per region.
    auto [regionEntry, added] = map.try_emplace(region.GetKey());
    if (added) {
        const std::int32_t capacity = RegionTableCapacity();
        if (capacity > 0) regionEntry->second.reserve(static_cast<std::size_t>(capacity));
    }
    // Creates an empty list when the chunk has none. The reference must not be used after the lock
    // is released, because a take on another thread can erase the list.
    return regionEntry->second[index.GetKey()];
}

// Looks the pair up exactly as given, without bringing it into canonical form, so the caller must
// pass the same canonical pair the records were filed under. An unknown region or chunk yields an
// empty vector.
template <typename Record>
std::vector<Record> ChunkRegistry::TakeStrayList(StrayMap<Record>& map, BlockPosition region,
                                                 BlockPosition index) {
    const std::int64_t regionKey = region.GetKey();
    const std::int64_t chunkKey = index.GetKey();
    std::vector<Record> taken;
    std::lock_guard lock(strayDataLock);
    const auto regionEntry = map.find(regionKey);
    if (regionEntry == map.end()) return taken;
    const auto listEntry = regionEntry->second.find(chunkKey);
    if (listEntry == regionEntry->second.end()) return taken;
    // Moving the list out and erasing its entry happen under one lock hold, so a record is handed
    // out once and a later write starts a fresh list. The region entry stays, even with no lists
    // left in it.
    taken = std::move(listEntry->second);
    regionEntry->second.erase(listEntry);
    return taken;
}

// Parks the block without looking at whether the chunk has been generated meanwhile.
// ParkBlockUnlessGenerated is the variant that checks this.
void ChunkRegistry::RegisterStrayBlock(BlockPosition region, BlockPosition index, std::int32_t x,
                                       std::int32_t y, std::int32_t z, BlockType type, bool overwrite) {
    CarryIntoChunk(index, x, y, z);
    // Must follow the carry, which can push index over the region border, and precede StrayList,
    // which builds its key from the index rewritten here.
    BlockPosition canonical = Canonical(region, index);
    const StrayBlock record{x, y, z, type, overwrite};
    std::lock_guard lock(strayDataLock);
    auto& list = StrayList(unSpawnedData, canonical, index);
    // An overwriting record takes over the slot of an earlier record for the cell. A record that
    // may not overwrite is appended even when the cell already has one, which leaves the choice
    // between them to the replay.
    if (overwrite) {
        const auto same = std::find_if(list.begin(), list.end(),
                                       [&](const StrayBlock& r) { return SameBlock(r, x, y, z); });
        if (same != list.end()) {
            *same = record;
            return;
        }
    }
    list.push_back(record);
}

// Takes a chunk index counted from the world origin instead of a region pair, so the region is
// first worked out from region 0.
void ChunkRegistry::RegisterStrayWater(BlockPosition worldChunkIndex, std::int32_t x, std::int32_t y,
                                       std::int32_t z, double height, std::int64_t source) {
    BlockPosition region = Canonical(BlockPosition(0, 0, 0), worldChunkIndex);
    // With chunks 16 wide and regions of 24, chunk x 23 and block x 16 carry to chunk x 24 and
    // block x 0; the second pass then files it under region x 1, chunk x 0.
    CarryIntoChunk(worldChunkIndex, x, y, z);
    // The carry may have left the region again.
    BlockPosition canonical = Canonical(region, worldChunkIndex);
    const StrayWater record{x, y, z, height, source};
    std::lock_guard lock(strayDataLock);
    auto& list = StrayList(strayWaterData, canonical, worldChunkIndex);
    // Only a strictly lower record is replaced. Heights 0.5 then 0.8 leave just 0.8, but a
    // following 0.3 is appended beside it, so a cell can hold several water records.
    const auto lower = std::find_if(list.begin(), list.end(), [&](const StrayWater& r) {
        return SameBlock(r, x, y, z) && r.height < height;
    });
    if (lower != list.end()) {
        *lower = record;
        return;
    }
    list.push_back(record);
}

// Does no carry: x, y and z must already be local to the chunk named by index. Only the region and
// index are normalised.
void ChunkRegistry::RegisterStrayDirectionData(BlockPosition region, BlockPosition index, std::int32_t x,
                                               std::int32_t y, std::int32_t z, FaceDirection direction) {
    BlockPosition canonical = Canonical(region, index);
    const StrayDirection record{x, y, z, direction};
    std::lock_guard lock(strayDataLock);
    auto& list = StrayList(unSpawnedDirectionsData, canonical, index);
    // The latest direction wins, which keeps at most one record per cell.
    const auto same = std::find_if(list.begin(), list.end(),
                                   [&](const StrayDirection& r) { return SameBlock(r, x, y, z); });
    if (same != list.end()) {
        *same = record;
    } else {
        list.push_back(record);
    }
}

// Expects local coordinates, as the direction variant does. Offset and scale form one record, so a
// second call for the cell replaces both values, not just the one that changed.
void ChunkRegistry::RegisterStrayOffsetAndScale(BlockPosition region, BlockPosition index, std::int32_t x,
                                                std::int32_t y, std::int32_t z, const glm::vec3& offset,
                                                float scale) {
    BlockPosition canonical = Canonical(region, index);
    const StrayOffsetAndScale record{x, y, z, offset, scale};
    std::lock_guard lock(strayDataLock);
    auto& list = StrayList(unSpawnedOffsetAndScaleData, canonical, index);
    const auto same = std::find_if(list.begin(), list.end(),
                                   [&](const StrayOffsetAndScale& r) { return SameBlock(r, x, y, z); });
    if (same != list.end()) {
        *same = record;
    } else {
        list.push_back(record);
    }
}

// Neither carries nor normalises: region and index become the keys as passed, so they must be
// canonical already and the coordinates local.
void ChunkRegistry::RegisterStrayLight(BlockPosition region, BlockPosition index, std::int32_t x,
                                       std::int32_t y, std::int32_t z) {
    const BlockPosition mark(x, y, z);
    std::lock_guard lock(strayDataLock);
    auto& list = StrayList(strayLightData, region, index);
    // A mark holds nothing but its position, so a repeated one adds nothing and is dropped.
    if (std::find(list.begin(), list.end(), mark) == list.end()) list.push_back(mark);
}

// Returns true when the block was parked. False means the chunk has finished generating and
// nothing was stored, so the caller has to write the block itself. A null target counts as not
// generated.
bool ChunkRegistry::ParkBlockUnlessGenerated(Chunk* target, BlockPosition region, BlockPosition index,
                                             std::int32_t x, std::int32_t y, std::int32_t z, BlockType type,
                                             bool overwrite) {
    CarryIntoChunk(index, x, y, z);
    BlockPosition canonical = Canonical(region, index);
    const StrayBlock record{x, y, z, type, overwrite};
    std::lock_guard lock(strayDataLock);
    // Tested under the lock that TakeStrayBlocksOrFinish holds when it clears the flag. Tested
    // earlier, the flag could be cleared in between and the record would be parked after the last
    // take.
    if (target != nullptr && !target->terrainNeedsGenerated) return false;
    auto& list = StrayList(unSpawnedData, canonical, index);
    if (overwrite) {
        const auto same = std::find_if(list.begin(), list.end(),
                                       [&](const StrayBlock& r) { return SameBlock(r, x, y, z); });
        if (same != list.end()) {
            *same = record;
            return true;
        }
    }
    list.push_back(record);
    return true;
}

// Meant to be called repeatedly: a non-empty result is to be replayed before asking again, and an
// empty one means the chunk is now marked generated. With two parked blocks, the first call
// returns both and the second, if none arrived meanwhile, finishes.
std::vector<StrayBlock> ChunkRegistry::TakeStrayBlocksOrFinish(Chunk& chunk) {
    std::vector<StrayBlock> taken;
    std::lock_guard lock(strayDataLock);
    // The search is written out here because TakeStrayList releases the lock before returning,
    // which would open a gap between finding nothing and clearing the flag.
    const auto regionEntry = unSpawnedData.find(BlockPosition(chunk.regionIndex).GetKey());
    if (regionEntry != unSpawnedData.end()) {
        const auto listEntry = regionEntry->second.find(BlockPosition(chunk.chunkIndex).GetKey());
        if (listEntry != regionEntry->second.end()) {
            taken = std::move(listEntry->second);
            regionEntry->second.erase(listEntry);
        }
    }
    if (taken.empty()) chunk.terrainNeedsGenerated = false;
    return taken;
}

// Counts records, not distinct cells, and creates no entries for a missing region or chunk. The
// number can be out of date as soon as the lock is released.
std::size_t ChunkRegistry::StrayBlockCount(BlockPosition region, BlockPosition index) {
    std::lock_guard lock(strayDataLock);
    const auto regionEntry = unSpawnedData.find(region.GetKey());
    if (regionEntry == unSpawnedData.end()) return 0;
    const auto listEntry = regionEntry->second.find(index.GetKey());
    return listEntry == regionEntry->second.end() ? 0 : listEntry->second.size();
}

// Leaves terrainNeedsGenerated alone, unlike TakeStrayBlocksOrFinish.
std::vector<StrayBlock> ChunkRegistry::TakeStrayBlocks(BlockPosition region, BlockPosition index) {
    return TakeStrayList(unSpawnedData, region, index);
}

std::vector<StrayDirection> ChunkRegistry::TakeStrayDirections(BlockPosition region, BlockPosition index) {
    return TakeStrayList(unSpawnedDirectionsData, region, index);
}

std::vector<StrayOffsetAndScale> ChunkRegistry::TakeStrayOffsetsAndScales(BlockPosition region,
                                                                          BlockPosition index) {
    return TakeStrayList(unSpawnedOffsetAndScaleData, region, index);
}

std::vector<BlockPosition> ChunkRegistry::TakeStrayLights(BlockPosition region, BlockPosition index) {
    return TakeStrayList(strayLightData, region, index);
}

// The result may hold several heights for one cell, in the order of their slots in the list.
std::vector<StrayWater> ChunkRegistry::TakeStrayWater(BlockPosition region, BlockPosition index) {
    return TakeStrayList(strayWaterData, region, index);
}

}  // namespace Kestrovan
