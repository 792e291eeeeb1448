/*
 * Settles decoration writes cell by cell and keeps what later ones need: parked writes, records of
 * a cell's original block and current winner, and marks of decorated chunks. Lookups of parked
 * writes and records go through Touch first, which brings the chunk's region in from the store
 * before the maps are searched. Changes flag the region, and saving gathers the flagged regions'
 * entries from the maps and writes them. Regions left behind are then dropped from memory. Methods
 * that take the lock must not be called with it held, as the mutex is not recursive.
 */
#include "generation/decoration/DecorationLedger.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/ChunkMaths.h"
#include "blocks/Block.h"
#include "engine/core/Debug.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan::Generators {
namespace {

// Each axis gets 21 bits, which holds chunk indices from -1048576 to 1048575. The bias makes them
// non-negative, so that comparing keys as numbers compares the indices: -1 is stored as 1048575
// and 0 as 1048576.
constexpr std::int64_t AxisBias = 1 << 20;
constexpr std::int64_t AxisMask = (1 << 21) - 1;

// Removes the hash maps' arbitrary order. Parked writes need the stable sort, because those of one
// target must keep their parking order; records differ in chunk or index, so a plain sort gives
// one result.
void SortContents(DecorationLedgerContents& contents) {
    std::stable_sort(contents.parked.begin(), contents.parked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::sort(contents.records.begin(), contents.records.end(),
              [](const DecorationCellRecord& a, const DecorationCellRecord& b) {
                  return a.chunk != b.chunk ? a.chunk < b.chunk : a.index < b.index;
              });
}

}  // namespace

std::int64_t DecorationLedger::ChunkKey(std::int32_t x, std::int32_t y, std::int32_t z) {
    const std::int64_t ux = (static_cast<std::int64_t>(x) + AxisBias) & AxisMask;
    const std::int64_t uy = (static_cast<std::int64_t>(y) + AxisBias) & AxisMask;
    const std::int64_t uz = (static_cast<std::int64_t>(z) + AxisBias) & AxisMask;
    // Three times 21 bits leave the sign bit clear, so a key is never negative and -1 can stand
    // for no chunk in lastChunk.
    return (ux << 42) | (uy << 21) | uz;
}

void DecorationLedger::ChunkOfKey(std::int64_t key, std::int32_t& x, std::int32_t& y, std::int32_t& z) {
    // An index outside the 21-bit range was wrapped by the mask when the key was made and does not
    // come back as it went in.
    x = static_cast<std::int32_t>(((key >> 42) & AxisMask) - AxisBias);
    y = static_cast<std::int32_t>(((key >> 21) & AxisMask) - AxisBias);
    z = static_cast<std::int32_t>((key & AxisMask) - AxisBias);
}

std::int64_t DecorationLedger::ChunkKey(const Chunk& chunk) {
    // The chunk's indices are divided down to chunk units: an origin of -16 with a width of 16
    // gives -1.
    return ChunkKey(ChunkMaths::FloorDiv(chunk.indexX, ChunkRegistry::chunkWidth),
                    ChunkMaths::FloorDiv(chunk.indexY, ChunkRegistry::chunkHeight),
                    ChunkMaths::FloorDiv(chunk.indexZ, ChunkRegistry::chunkWidth));
}

bool DecorationLedger::Beats(const DecorationWriteKey& a, const DecorationWriteKey& b) {
    if (a.overwrite != b.overwrite) return a.overwrite;
    // For two writes of one source with sequences 3 and 7, the 7 wins if both replace and the 3
    // wins if both only fill.
    const bool later = a.source != b.source ? a.source > b.source : a.sequence > b.sequence;
    return a.overwrite ? later : !later;
}

bool DecorationLedger::Apply(Chunk& chunk, std::int64_t chunkKey, const DecorationWrite& write, bool record) {
    const auto index = static_cast<std::size_t>(Chunk::ConvertBlockIndex(write.x, write.y, write.z));
    // Touch must come before the lookup: it may read the region from the store and so add the very
    // records searched for. The returned pointer stays valid while the region is held, since
    // unordered_map does not move its elements.
    RegionState* region = Touch(chunkKey);
    auto chunkRecords = records.find(chunkKey);
    if (!record && chunkRecords == records.end()) {
        if (!write.key.overwrite && !Block::IsEmptyType(chunk.blocks[index])) return false;
    } else {
        if (chunkRecords == records.end()) chunkRecords = records.try_emplace(chunkKey).first;
        auto [cell, fresh] = chunkRecords->second.try_emplace(static_cast<std::int32_t>(index));
        // Taken only when the record is new, before any recorded write alters the cell. Later
        // writes find the record and leave the base alone.
        if (fresh) cell->second.base = chunk.blocks[index];
        // Emptiness is judged by the base, not by the block there now. If source 5 has filled an
        // air cell and a filling write of source 3 arrives later, the base still counts as empty
        // and source 3 takes the cell.
        if (!write.key.overwrite && !Block::IsEmptyType(cell->second.base)) return false;
        if (cell->second.won && !Beats(write.key, cell->second.winner)) return false;
        cell->second.won = true;
        cell->second.winner = write.key;
        if (region != nullptr) region->changed = true;
    }
    chunk.blocks.Set(index, write.type);
    chunk.blockDirections.Set(index, write.facing);
    if (write.hasOffset) chunk.offsetsAndScale.Set(index, write.offsetAndScale);
    // The height is compared as an exclusive top: a write in row 70 of a chunk whose height is 70
    // passes 71.
    if (write.y >= chunk.maxBlockHeight) chunk.MaxBlockHeight(write.y + 1);
    return true;
}

// Without a record for the cell, the live block is taken as the base. The index must lie inside
// the chunk.
BlockType DecorationLedger::BaseBlock(const Chunk& chunk, std::int64_t chunkKey, std::int32_t index) {
    Touch(chunkKey);
    const auto chunkRecords = records.find(chunkKey);
    if (chunkRecords != records.end()) {
        const auto cell = chunkRecords->second.find(index);
        if (cell != chunkRecords->second.end()) return cell->second.base;
    }
    return chunk.blocks[static_cast<std::size_t>(index)];
}

void DecorationLedger::Park(std::int64_t target, const DecorationWrite& write) {
    // Brings the region in before appending, so that writes read from the store stay ahead of this
    // one in the list.
    Changed(target);
    parked[target].push_back(write);
}

std::vector<DecorationWrite> DecorationLedger::TakeParked(std::int64_t target) {
    // Writes parked earlier may be in the store only, so the region is read before the list is
    // looked up.
    RegionState* region = Touch(target);
    const auto found = parked.find(target);
    if (found == parked.end()) return {};
    if (region != nullptr) region->changed = true;
    // The list is moved out and its entry erased, so a second call for the same target returns
    // nothing.
    std::vector<DecorationWrite> writes = std::move(found->second);
    parked.erase(found);
    return writes;
}

bool DecorationLedger::SettledColumn(std::int32_t x, std::int32_t z, std::int32_t groundRow) const {
    for (std::int32_t dx = -1; dx <= 1; ++dx) {
        for (std::int32_t dz = -1; dz <= 1; ++dz) {
            if (!decorated.contains(ChunkKey(x + dx, groundRow, z + dz))) return false;
        }
    }
    return true;
}

void DecorationLedger::MarkDecorated(std::int64_t key, std::int32_t x, std::int32_t y, std::int32_t z,
                                     std::int32_t groundRow) {
    decorated.insert(key);
    // Only the ground row writes beyond its own chunk: into its own row and the row above.
    if (y != groundRow) return;
    // This chunk belongs to the 3 x 3 surroundings of nine columns, and its mark may be the last
    // one any of them lacked, so all nine are checked. Marking (1, 0) can settle (0, 0), for
    // example.
    for (std::int32_t dx = -1; dx <= 1; ++dx) {
        for (std::int32_t dz = -1; dz <= 1; ++dz) {
            if (!SettledColumn(x + dx, z + dz, groundRow)) continue;
            ForgetRecords(ChunkKey(x + dx, groundRow, z + dz));
            ForgetRecords(ChunkKey(x + dx, groundRow + 1, z + dz));
        }
    }
}

void DecorationLedger::ForgetRecords(std::int64_t key) {
    RegionState* region = Touch(key);
    // The region is flagged only if records were really removed, which spares a needless write to
    // the store.
    if (records.erase(key) > 0 && region != nullptr) region->changed = true;
}

// For callers without the lock; a session that already holds it uses IsDecoratedLocked, as locking
// again here would be undefined behaviour.
bool DecorationLedger::IsDecorated(std::int64_t key) {
    std::lock_guard guard(lock);
    return decorated.contains(key);
}

void DecorationLedger::Clear() {
    std::lock_guard guard(lock);
    parked.clear();
    records.clear();
    decorated.clear();
    store = nullptr;
    regionSide = 0;
    regions.clear();
    // lastRegion points into regions, so the cached pair has to go whenever the map is cleared.
    lastChunk = -1;
    lastRegion = nullptr;
}

DecorationLedgerContents DecorationLedger::Export() {
    std::lock_guard guard(lock);
    DecorationLedgerContents contents;
    // Every chunk is given the same contents, so all regions in memory end up in one list. Nothing
    // is read from the store here.
    Collect([&](std::int64_t) { return &contents; });
    return contents;
}

void DecorationLedger::Collect(
    const std::function<DecorationLedgerContents*(std::int64_t chunkKey)>& pick) const {
    // Many chunks can share one contents; the set makes sure that each is sorted once, after
    // everything has been added.
    std::unordered_set<DecorationLedgerContents*> picked;
    for (const auto& [target, list] : parked) {
        DecorationLedgerContents* contents = pick(target);
        if (contents == nullptr) continue;
        picked.insert(contents);
        for (const DecorationWrite& write : list) contents->parked.emplace_back(target, write);
    }
    for (const auto& [chunk, cells] : records) {
        DecorationLedgerContents* contents = pick(chunk);
        if (contents == nullptr) continue;
        picked.insert(contents);
        for (const auto& [index, cell] : cells)
            contents->records.push_back({chunk, index, cell.base, cell.won, cell.winner});
    }
    for (DecorationLedgerContents* contents : picked) SortContents(*contents);
}

void DecorationLedger::Import(const DecorationLedgerContents& contents) {
    std::lock_guard guard(lock);
    for (const auto& [target, write] : contents.parked) {
        Changed(target);
        parked[target].push_back(write);
    }
    for (const DecorationCellRecord& stored : contents.records) {
        // Reads the region in first, so a record from the store is already present and try_emplace
        // keeps it over the imported one.
        Changed(stored.chunk);
        records[stored.chunk].try_emplace(stored.index, CellRecord{stored.base, stored.won, stored.winner});
    }
}

std::size_t DecorationLedger::RecordedCells() {
    std::lock_guard guard(lock);
    std::size_t cells = 0;
    for (const auto& [key, chunkRecords] : records) cells += chunkRecords.size();
    return cells;
}

std::size_t DecorationLedger::ParkedWrites() {
    std::lock_guard guard(lock);
    std::size_t writes = 0;
    for (const auto& [key, list] : parked) writes += list.size();
    return writes;
}

std::int64_t DecorationLedger::RegionOf(std::int64_t chunkKey) const {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    ChunkOfKey(chunkKey, x, y, z);
    // The row is set to 0, so chunks of all heights in a column share a region. With a side of 24,
    // chunk x 23 lies in region 0, 24 in region 1 and -1 in region -1. regionSide must not be 0,
    // which AttachStore sees to.
    return ChunkKey(ChunkMaths::FloorDiv(x, regionSide), 0, ChunkMaths::FloorDiv(z, regionSide));
}

DecorationLedger::RegionState* DecorationLedger::Touch(std::int64_t chunkKey) {
    if (store == nullptr) return nullptr;
    if (chunkKey == lastChunk) return lastRegion;
    const std::int64_t regionKey = RegionOf(chunkKey);
    auto found = regions.find(regionKey);
    if (found == regions.end()) {
        ReadRegion(regionKey);
        // ReadRegion adds the entry even when reading fails, so this second search finds it.
        found = regions.find(regionKey);
    }
    lastChunk = chunkKey;
    lastRegion = &found->second;
    return lastRegion;
}

void DecorationLedger::RegionXZ(std::int64_t regionKey, std::int32_t& x, std::int32_t& z) {
    std::int32_t y = 0;
    ChunkOfKey(regionKey, x, y, z);
}

bool DecorationLedger::ReadRegion(std::int64_t regionKey) {
    std::int32_t x = 0;
    std::int32_t z = 0;
    RegionXZ(regionKey, x, z);
    // Added before the read, so a region that cannot be read counts as held and empty and is not
    // asked for again on each touch.
    regions.try_emplace(regionKey);
    DecorationLedgerContents contents;
    if (!store->ReadRegion(x, z, contents)) return false;
    // All or nothing, as for a damaged file: a misplaced entry would come back twice.
    auto outside = [&](std::int64_t key) { return RegionOf(key) != regionKey; };
    if (std::any_of(contents.parked.begin(), contents.parked.end(),
                    [&](const auto& p) { return outside(p.first); }) ||
        std::any_of(contents.records.begin(), contents.records.end(),
                    [&](const DecorationCellRecord& r) { return outside(r.chunk); })) {
        engine::Debug::LogError(fmt::format(
            "Decoration ledger of region {},0,{} is ignored: it holds an entry of a chunk of another region",
            x, z));
        return false;
    }
    // Goes straight into the maps without Changed, because the region now matches the store and
    // needs no writing.
    for (const auto& [target, write] : contents.parked) parked[target].push_back(write);
    for (const DecorationCellRecord& stored : contents.records)
        records[stored.chunk].try_emplace(stored.index, CellRecord{stored.base, stored.won, stored.winner});
    return true;
}

void DecorationLedger::AttachStore(DecorationLedgerStore* newStore, std::int32_t side) {
    std::lock_guard guard(lock);
    store = newStore;
    // A side below 1 would make RegionOf divide by zero or by a negative number.
    regionSide = std::max(side, 1);
    regions.clear();
    lastChunk = -1;
    lastRegion = nullptr;
    if (store == nullptr) return;
    // These entries also keep Touch from reading the same regions from the new store and adding
    // their contents to what is held.
    for (const auto& [target, list] : parked) regions[RegionOf(target)].changed = true;
    for (const auto& [chunk, cells] : records) regions[RegionOf(chunk)].changed = true;
}

bool DecorationLedger::HasStore() {
    std::lock_guard guard(lock);
    return store != nullptr;
}

std::unordered_set<std::int64_t> DecorationLedger::WriteRegions(
    const std::unordered_set<std::int64_t>& regionKeys) {
    std::unordered_set<std::int64_t> failed;
    if (regionKeys.empty()) return failed;
    std::unordered_map<std::int64_t, DecorationLedgerContents> contents;
    // Every requested region gets contents, even if nothing is held for it any more. A region
    // whose last record went is thus written empty, which clears its stored data.
    for (const std::int64_t key : regionKeys) contents[key];
    Collect([&](std::int64_t chunkKey) -> DecorationLedgerContents* {
        const auto found = contents.find(RegionOf(chunkKey));
        return found != contents.end() ? &found->second : nullptr;
    });
    for (const auto& [key, regionContents] : contents) {
        std::int32_t x = 0;
        std::int32_t z = 0;
        RegionXZ(key, x, z);
        if (store->WriteRegion(x, z, regionContents))
            regions[key].changed = false;
        else
            failed.insert(key);
    }
    return failed;
}

bool DecorationLedger::SaveRegions() {
    std::lock_guard guard(lock);
    if (store == nullptr) return true;
    std::unordered_set<std::int64_t> changed;
    for (const auto& [key, region] : regions) {
        if (region.changed) changed.insert(key);
    }
    return WriteRegions(changed).empty();
}

std::size_t DecorationLedger::StoreRegionsOutside(std::int32_t lowX, std::int32_t lowZ, std::int32_t highX,
                                                  std::int32_t highZ) {
    std::lock_guard guard(lock);
    if (store == nullptr) return 0;
    auto outside = [&](std::int64_t regionKey) {
        std::int32_t x = 0;
        std::int32_t z = 0;
        RegionXZ(regionKey, x, z);
        return x < lowX || x > highX || z < lowZ || z > highZ;
    };
    std::unordered_set<std::int64_t> leaving;
    std::unordered_set<std::int64_t> changed;
    for (const auto& [key, region] : regions) {
        if (!outside(key)) continue;
        leaving.insert(key);
        if (region.changed) changed.insert(key);
    }
    if (leaving.empty()) return 0;
    // A region whose write failed is taken off the list, so its entries stay in memory with the
    // changed flag set.
    for (const std::int64_t key : WriteRegions(changed)) leaving.erase(key);
    Drop(leaving);
    // Marks of chunks there only let records settle sooner; those of chunks that come back
    // are set again as they load or generate.
    std::erase_if(decorated, [&](std::int64_t key) { return outside(RegionOf(key)); });
    return leaving.size();
}

// Discards entries without writing them, so changed regions must have been written before.
void DecorationLedger::Drop(const std::unordered_set<std::int64_t>& regionKeys) {
    std::erase_if(parked, [&](const auto& entry) { return regionKeys.contains(RegionOf(entry.first)); });
    std::erase_if(records, [&](const auto& entry) { return regionKeys.contains(RegionOf(entry.first)); });
    for (const std::int64_t key : regionKeys) regions.erase(key);
    // The erased regions may include the one lastRegion points to; left in place, the next touch
    // of that chunk would use a dangling pointer.
    lastChunk = -1;
    lastRegion = nullptr;
}

std::size_t DecorationLedger::RegionsHeld() {
    std::lock_guard guard(lock);
    return regions.size();
}

}  // namespace Kestrovan::Generators
