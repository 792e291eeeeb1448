#pragma once
// The carts standing on a chunk, as its record stores them. The layer that owns the carts
// implements it and installs itself as Current when the scene is built. Current is read by the
// saving thread, hence atomic.
#include <atomic>
#include <cstdint>
#include <vector>

namespace Kestrovan {

class Chunk;

class ChunkCarts {
public:
    inline static std::atomic<ChunkCarts*> Current{nullptr};

    // Block indices of the chunk's carts whose objects still exist, ascending. Any thread.
    virtual std::vector<std::int32_t> CellsInChunk(const Chunk& chunk) const = 0;

protected:
    ChunkCarts() = default;
    ~ChunkCarts() = default;
};

}  // namespace Kestrovan
