#pragma once
// Makes decoration independent of the order chunks generate in. Decoration writes that meet in
// one cell are settled by a fixed precedence, not by arrival: a replacing write beats one that
// fills only empty cells; among replacing writes the later one (by source chunk, then sequence)
// wins, among filling writes the earlier one, which is what one chunk's writes in sequence give.
// A filling write counts only where the cell was empty before any decoration. Writes into a
// chunk that has not generated wait here and go in after its own decoration.
//
// What is kept goes to a store by region (24 x 24 chunk columns by default), so that a long
// journey does not gather the edges of everything explored: a region is read back from the
// store the first time anything of it is asked for, and regions the player has left are
// written and let go.
//
// Threads: the terrain worker decorates and lets regions go; the main thread clears, saves and
// asks what is done. One lock guards everything, the store's files included; a decoration
// session holds it for the whole chunk.
#include <cstdint>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/vec4.hpp>

#include "base/FaceDirection.h"
#include "blocks/BlockType.h"

namespace Kestrovan {
class Chunk;
}

namespace Kestrovan::Generators {

struct DecorationWriteKey {
    std::int64_t source = 0;  // the writing chunk's key
    std::int32_t sequence = 0;
    bool overwrite = false;
};

// One cell's precedence record, as kept between sessions.
struct DecorationCellRecord {
    std::int64_t chunk = 0;
    std::int32_t index = 0;
    BlockType base = BlockType::Uncalculated;
    bool won = false;
    DecorationWriteKey winner;
};

struct DecorationWrite {
    std::int32_t x = 0;  // local to the target chunk
    std::int32_t y = 0;
    std::int32_t z = 0;
    BlockType type = BlockType::Air;
    FaceDirection facing = FaceDirection::Top;
    bool hasOffset = false;
    glm::vec4 offsetAndScale{0.0f, 0.0f, 0.0f, 1.0f};
    DecorationWriteKey key;
};

// Writes still waiting for their chunk, and the records of chunks that may still be written
// into: what must outlive a session so that a restart changes nothing.
struct DecorationLedgerContents {
    std::vector<std::pair<std::int64_t, DecorationWrite>> parked;  // by target, in parking order
    std::vector<DecorationCellRecord> records;
};

// Keeps the ledger's regions while they are out of memory. Called with the ledger's lock held.
class DecorationLedgerStore {
public:
    virtual ~DecorationLedgerStore() = default;
    // Adds what is stored for the region (nothing stored: nothing, and true); false when it
    // could not be read, with `contents` left empty.
    virtual bool ReadRegion(std::int32_t regionX, std::int32_t regionZ,
                            DecorationLedgerContents& contents) = 0;
    // Replaces what is stored for the region; empty contents leave nothing stored.
    virtual bool WriteRegion(std::int32_t regionX, std::int32_t regionZ,
                             const DecorationLedgerContents& contents) = 0;
};

class DecorationLedger {
public:
    // Key of a world chunk index (chunk units): orders chunks by x, then y, then z.
    static std::int64_t ChunkKey(std::int32_t x, std::int32_t y, std::int32_t z);
    // The world chunk index of a chunk, from its origin.
    static std::int64_t ChunkKey(const Chunk& chunk);
    // The chunk index a key was made from.
    static void ChunkOfKey(std::int64_t key, std::int32_t& x, std::int32_t& y, std::int32_t& z);
    // True when a beats b for one cell.
    static bool Beats(const DecorationWriteKey& a, const DecorationWriteKey& b);

    std::unique_lock<std::mutex> Lock() { return std::unique_lock(lock); }

    // --- With the lock held. ---

    // Writes into a cell of the chunk (local coordinates inside it) when the write wins there.
    // With record false and no record for the cell, plain rules apply and nothing is kept
    // (chunks no other chunk writes into).
    bool Apply(Chunk& chunk, std::int64_t chunkKey, const DecorationWrite& write, bool record);
    // The cell's block as it was before decoration, for reads that must not see other chunks'
    // writes.
    BlockType BaseBlock(const Chunk& chunk, std::int64_t chunkKey, std::int32_t index);
    void Park(std::int64_t target, const DecorationWrite& write);
    std::vector<DecorationWrite> TakeParked(std::int64_t target);
    // Marks a chunk decorated; once the 3 x 3 decorating chunks around a column all are, no more
    // writes can reach that column's chunks and their records go.
    void MarkDecorated(std::int64_t key, std::int32_t x, std::int32_t y, std::int32_t z,
                       std::int32_t groundRow);
    bool IsDecoratedLocked(std::int64_t key) const { return decorated.contains(key); }
    // Drops the chunk's records: they describe blocks a fresh generation just replaced.
    void ForgetRecords(std::int64_t key);

    // --- Any thread (takes the lock). ---

    bool IsDecorated(std::int64_t key);
    // Forgets everything, the store too.
    void Clear();
    // From now on regions of `side` chunks a side come from the store and go back to it. What
    // the ledger holds already counts as its regions' whole contents, to be written. Before
    // decoration starts.
    void AttachStore(DecorationLedgerStore* store, std::int32_t side);
    bool HasStore();
    // Writes every region changed since it was read or written; false when a write failed (the
    // region stays changed, to be written the next time).
    bool SaveRegions();
    // Writes the changed regions outside the box (region coordinates, inclusive) and lets every
    // region outside it go, to be read again when asked for; a region whose write fails stays.
    // Returns the regions let go.
    std::size_t StoreRegionsOutside(std::int32_t lowX, std::int32_t lowZ, std::int32_t highX,
                                    std::int32_t highZ);
    // Regions in memory, read from the store or begun since.
    std::size_t RegionsHeld();
    // What is parked and recorded, in an order that depends only on the content.
    DecorationLedgerContents Export();
    // Adds stored contents: parked writes after those already waiting, records where the cell
    // has none yet.
    void Import(const DecorationLedgerContents& contents);
    std::size_t RecordedCells();
    std::size_t ParkedWrites();

private:
    struct CellRecord {
        BlockType base = BlockType::Uncalculated;
        bool won = false;
        DecorationWriteKey winner;
    };
    struct RegionState {
        bool changed = false;
    };
    bool SettledColumn(std::int32_t x, std::int32_t z, std::int32_t groundRow) const;
    std::int64_t RegionOf(std::int64_t chunkKey) const;
    // The chunk's region, read from the store if it is not in memory; null without a store.
    RegionState* Touch(std::int64_t chunkKey);
    void Changed(std::int64_t chunkKey) {
        if (RegionState* region = Touch(chunkKey)) region->changed = true;
    }
    static void RegionXZ(std::int64_t regionKey, std::int32_t& x, std::int32_t& z);
    bool ReadRegion(std::int64_t regionKey);
    // Writes the given regions, marking each one written unchanged; returns
    // those whose write failed.
    std::unordered_set<std::int64_t> WriteRegions(const std::unordered_set<std::int64_t>& regionKeys);
    // What is held for the regions `pick` gives contents for (null: not wanted), ordered as
    // Export orders.
    void Collect(const std::function<DecorationLedgerContents*(std::int64_t chunkKey)>& pick) const;
    void Drop(const std::unordered_set<std::int64_t>& regionKeys);

    std::mutex lock;
    std::unordered_map<std::int64_t, std::vector<DecorationWrite>> parked;
    std::unordered_map<std::int64_t, std::unordered_map<std::int32_t, CellRecord>> records;
    std::unordered_set<std::int64_t> decorated;
    DecorationLedgerStore* store = nullptr;
    std::int32_t regionSide = 0;
    std::unordered_map<std::int64_t, RegionState> regions;
    // The last chunk touched and its region: most touches repeat it.
    std::int64_t lastChunk = -1;
    RegionState* lastRegion = nullptr;
};

}  // namespace Kestrovan::Generators
