#pragma once
// Where a chunk stands in the four work queues, as the debug panel shows it: the step's flag,
// then one line per priority level saying whether the chunk waits in that level's queue.
// Main thread (the flags are atomics; the queue reads take no lock).
#include <string>

namespace Kestrovan {

class Chunk;
class ChunkManager;

class ChunkQueueSummary {
public:
    static std::string TerrainQueueSummary(const Chunk& chunk, const ChunkManager& manager);
    static std::string LightQueueSummary(const Chunk& chunk, const ChunkManager& manager);
    static std::string CalculateQueueSummary(const Chunk& chunk, const ChunkManager& manager);
    static std::string BuildingQueueSummary(const Chunk& chunk, const ChunkManager& manager);
    // The whole panel text for a chunk: its name, removal flag and the summaries of the steps
    // it still needs.
    static std::string PanelText(const Chunk& chunk, const ChunkManager& manager);
};

}  // namespace Kestrovan
