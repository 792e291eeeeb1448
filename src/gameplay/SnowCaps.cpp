#include "gameplay/SnowCaps.h"

#include <mutex>
#include <vector>

#include "streaming/ChunkManager.h"
#include "streaming/StreamedChunk.h"
#include "world/Chunk.h"

namespace Kestrovan {

std::int32_t SnowCaps::PlaceSnowCaps(ChunkManager& manager) {
    bool notFound = true;
    const Chunk* playerChunk = manager.GetPlayersChunk(notFound);
    if (notFound || playerChunk == nullptr) return 0;
    std::int32_t total = 0;
    std::vector<Chunk*> remesh;
    for (Chunk* chunk : manager.RegisteredChunks()) {
        if (chunk->needsRemoved || chunk->terrainNeedsGenerated) continue;
        // The light, mesh and saving workers read the blocks under this lock; a chunk one of
        // them holds now goes without caps this shower rather than stall the frame.
        std::unique_lock work(chunk->workLock, std::try_to_lock);
        if (!work.owns_lock()) continue;
        const std::int32_t capped = Streamed(*chunk).AddCaps(playerChunk, true);
        // Only a chunk that changed goes back for a mesh: sky chunks are never lit and would wait
        // in the mesh queue for ever.
        if (capped == 0) continue;
        total += capped;
        chunk->needsSaved = true;
        // A chunk still waiting for light gets its mesh after it anyway.
        if (chunk->meshNeedsLight) continue;
        chunk->meshNeedsCalculated = true;
        remesh.push_back(chunk);
    }
    // Queued after the walk, every chunk's caps written and its lock let go.
    manager.AddToCalculateMeshQueue(remesh);
    manager.Stats().snowCapColumns += total;
    return total;
}

}  // namespace Kestrovan
