#pragma once
// Where a new world's player starts: the starting chunk's first dry column, else the nearest one
// in the chunks around it, ring by ring, within the starting region. A column is dry when its
// ground lies above sea level, is no water, and has two blocks of air over it. Main thread.
#include <cstdint>
#include <optional>

#include "base/BlockPosition.h"

namespace Kestrovan {

class Chunk;
class ChunkRegistry;

class StartingColumnSearch {
public:
    enum class Outcome {
        Found,    // chunk and position are set
        Waiting,  // a nearer ring still has chunks to come: ask again after the next chunk
        None      // no dry column in the region (or none came in time)
    };
    struct Result {
        Outcome outcome = Outcome::None;
        Chunk* chunk = nullptr;
        // In `chunk`: the block just above the ground.
        BlockPosition position;
    };

    // How long chunks still to come are waited for, from the first search of a start.
    static constexpr double MaxWaitSeconds = 2.0;

    // The first dry column of one chunk, in column order; none when the chunk has none.
    static std::optional<BlockPosition> FirstDryColumn(Chunk& chunk, std::int32_t seaLevel);

    // Searches outward from `start`. A chunk of a ring that is placed but not generated yet is
    // waited for until `now` passes the first search plus MaxWaitSeconds; after that what is
    // there is searched. Chunks not placed are passed over.
    Result Search(ChunkRegistry& registry, Chunk& start, std::int32_t seaLevel, double now);

private:
    BlockPosition startRegion;
    BlockPosition startChunk;
    std::optional<double> firstSearch;
    // Rings below this were searched complete and held no dry column.
    std::int32_t nextRing = 1;
};

}  // namespace Kestrovan
