#pragma once
// The herds standing on a chunk, as its record keeps them and as the chunk wakes and releases
// them. The creatures layer implements it and installs itself as Current when its herd manager
// starts. CollectHerds and GenerateHerd are called by the saving and terrain threads, hence the
// atomic; EnableAnimals and ClearHerds by the chunk's main-thread steps. Without a Current a
// chunk has no herds: nothing is stored, requests are dropped.
#include <atomic>
#include <vector>

#include "saving/ChunkRecord.h"

namespace Kestrovan {

class Chunk;

class ChunkHerds {
public:
    inline static std::atomic<ChunkHerds*> Current{nullptr};

    // The chunk's herds that have members, in list order. Any thread.
    virtual std::vector<ChunkRecords::HerdEntry> CollectHerds(const Chunk& chunk) const = 0;
    // Queues a stored herd to be built in the chunk. Any thread.
    virtual void GenerateHerd(Chunk& chunk, const ChunkRecords::HerdEntry& herd) = 0;
    // Shows the chunk's hidden herd members. Main thread.
    virtual void EnableAnimals(Chunk& chunk) = 0;
    // Returns the chunk's herds and their members to the pools and empties its list. Main thread.
    virtual void ClearHerds(Chunk& chunk) = 0;

protected:
    ChunkHerds() = default;
    ~ChunkHerds() = default;
};

}  // namespace Kestrovan
