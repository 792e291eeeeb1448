#pragma once
// Chunk records of saved chunks, kept in memory per region and written to one binary file per
// region in the world folder of the current slot.
//
// Threads: the saving thread stores records, the terrain worker reads them while loading chunks,
// the main thread loads and writes regions. `chunkData` and `activeRegions` are guarded by
// `tablesLock`; file writes are serialised by `fileLock` (taken before `tablesLock`, never the
// other way round). `regionSize` is set before any thread starts and read freely.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/BlockPosition.h"
#include "engine/core/Component.h"
#include "saving/ChunkRecord.h"
#include "saving/PackedRecord.h"
#include "world/RegionLayout.h"

namespace Kestrovan {

class RegionData : public engine::Component, public RegionLayout {
public:
    using RegionTable = std::unordered_map<std::int64_t, PackedRecord>;

    static inline RegionData* Instance = nullptr;

    // Chunks per region side. Region files depend on it: one value must hold for a save slot.
    std::int32_t regionSize = 24;
    // Capacity given to a region's chunk tables (here and in the chunk manager).
    std::int32_t regionDictionarySize = 0;
    // The most records a region file can hold (0 until sized): a larger count is a damaged file.
    std::size_t regionCapacity = 0;

    RegionData() = default;
    ~RegionData() override;
    RegionData(const RegionData&) = delete;
    RegionData& operator=(const RegionData&) = delete;

    // Registers as Instance and as the region layout in use.
    void Awake() override;
    std::int32_t RegionSideLength() const override { return regionSize; }
    std::int32_t ChunkTableCapacity() const override { return regionDictionarySize; }

    // Remembers the current slot's world folder and sizes the tables for the world's height.
    // Main thread, before the workers start.
    void Initialise();
    // Only sizes (and empties) the tables.
    void Initialise(std::int32_t totalWorldHeight, std::int32_t chunkHeight);

    // Brings a (region, chunk index) pair into canonical form: returns the region holding the
    // chunk (y = 0) and leaves chunkIndex's x and z in 0..regionSize-1. Any thread.
    BlockPosition ChunkIndexToRegion(BlockPosition region, BlockPosition& chunkIndex) const;
    using RegionLayout::ChunkIndexToRegion;

    // Loads the region's file unless the region is in memory already. Any thread.
    void InitialiseRegionData(const BlockPosition& region);
    // Reads the region's file into its table, replacing what the table held. Any thread.
    void LoadRegion(const BlockPosition& region);
    // Writes the region's records to its file (temporary file, then rename); never over a file
    // that could not be read or whose header is damaged (false then). Any thread.
    bool SaveRegion(const BlockPosition& region);
    // True when the region's file is left as it is for this run. Any thread.
    bool IsProtected(const BlockPosition& region);
    // Drops a record that failed its checks, after keeping the region file aside once, and marks
    // the region so that the next write leaves the record out. A record no file holds is kept
    // (false). Any thread.
    bool SetAsideRecord(const BlockPosition& region, const BlockPosition& chunkIndex);
    // Writes every region holding records not yet written. Returns the number written.
    std::size_t SaveActiveRegions();

    // Marks the region as holding records not yet written. Any thread.
    void ShowChunkNeedsSaved(const BlockPosition& region, const BlockPosition& chunkIndex);
    // Inserts or replaces a chunk's record and marks its region. Any thread.
    void StoreChunkRecord(const BlockPosition& region, const BlockPosition& chunkIndex,
                          std::span<const std::int32_t> record);
    // Copies the chunk's record into `record`; false when the region holds none. Any thread.
    bool TryGetChunkRecord(const BlockPosition& region, const BlockPosition& chunkIndex, ChunkRecord& record);
    // Drops the records of regions outside the (2 radius + 1)^3 regions around the centre that
    // are written out already; they are read again from their files when needed. Any thread.
    std::size_t ReleaseRegionsOutside(const BlockPosition& centre, std::int32_t radius);
    // The same for the regions outside the box from low to high (inclusive on every axis).
    std::size_t ReleaseRegionsOutside(const BlockPosition& low, const BlockPosition& high);
    // Writes the regions holding new records that lie outside the area the last release kept,
    // and lets their records go: the player has left them, and holding every record until the
    // timed save grew the memory of a long flight. A region whose write failed is left to the
    // timed save. Returns the number written. Any thread (the saving thread, between batches).
    std::size_t SaveRegionsLeftBehind();
    bool HasRegion(const BlockPosition& region);
    std::size_t RecordCount(const BlockPosition& region);
    std::vector<BlockPosition> ActiveRegions();

    // With `final`, queues every chunk that needs saving, drains the saving thread and writes
    // all regions; without, stores the records of the loaded chunks that need saving and has
    // the saving thread write the regions, the world going on. Does nothing while no slot is
    // chosen or the slot was refused. Main thread.
    void SaveAllChunks(bool final);
    // Empties the in-memory records (world reset). Main thread.
    void ClearData();
    // Forgets the regions waiting to be written (after the final save).
    void ClearActiveRegions();
    // Removes the records and the current slot's world folder and store file.
    void DeleteWorldSaveFiles();

    // "<world folder>/region<x,y,z>.lcd"; creates the world folder when it is missing.
    std::string RegionFilePath(const BlockPosition& region);
    // The current slot's world folder: the store folder, "/world", the slot number.
    std::string WorldFolder();
    void SetWorldFolder(std::string folder);

    // Little-endian 32-bit values in byte lists (region and water files).
    static void AddIntToByteList(std::int32_t value, std::vector<std::uint8_t>& bytes);
    static void ReplaceIntInByteList(std::size_t position, std::int32_t value,
                                     std::vector<std::uint8_t>& bytes);

private:
    std::string ComputeWorldFolder();
    // Leaves the region's file alone for this run; logs `message` the first time.
    void Protect(const BlockPosition& region, const std::string& message);
    static std::int64_t Key(BlockPosition position) { return position.GetKey(); }

    std::mutex fileLock;
    std::mutex tablesLock;
    std::unordered_map<std::int64_t, RegionTable> chunkData;  // guarded by tablesLock
    std::vector<BlockPosition> activeRegions;                 // guarded by tablesLock
    std::unordered_set<std::int64_t> releasedRegions;         // guarded by tablesLock
    std::unordered_set<std::int64_t> protectedRegions;        // guarded by tablesLock
    std::unordered_set<std::int64_t> setAsideRegions;         // guarded by tablesLock
    std::unordered_set<std::int64_t> failedEarlyWrites;       // guarded by tablesLock
    // The box the last ReleaseRegionsOutside kept; none before the first.
    bool keptAreaKnown = false;  // guarded by tablesLock
    BlockPosition keptLow;       // guarded by tablesLock
    BlockPosition keptHigh;      // guarded by tablesLock
    std::string worldFolder;     // guarded by tablesLock
    std::string lastRegionPath;  // guarded by fileLock
};

}  // namespace Kestrovan
