#pragma once
// Ground height per block column of one chunk column (all chunks sharing a region index and the
// x and z of their chunk index). Entry x + z * chunkWidth; a value above 0 is the world height
// of the column's ground, 0 (never computed) and -1 (invalidated or no ground) mean "compute
// again". Entries are relaxed atomics: ground searches and block changes write them from the
// main thread and the workers without a lock, and a stale value is harmless because every
// block change writes -1 afterwards.
#include <cstdint>

#include "world/ChunkArray.h"

namespace Kestrovan {

class HeightMap {
public:
    explicit HeightMap(std::int32_t chunkWidth) {
        heights.Allocate(static_cast<std::size_t>(chunkWidth > 0 ? chunkWidth * chunkWidth : 0));
    }

    ChunkArray<std::int32_t> heights;
};

}  // namespace Kestrovan
