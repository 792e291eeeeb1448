// The "Enemy Lights" thread: marks the blocks around a spawned light object as lit-by-object,
// in its chunk and the chunks around it, parking marks for chunks that are not loaded.
#include <chrono>
#include <cmath>

#include "base/Threading.h"
#include "saving/RegionData.h"
#include "streaming/ChunkManager.h"
#include "world/Chunk.h"

namespace Kestrovan {
namespace {

using OrvendaFramework::Threading;

// Pause between two looks at an empty queue, so a new request can wait about this long before it
// is picked up.
constexpr std::chrono::milliseconds IdleStep{100};

}  // namespace

// Keeps only the chunk's address. The request runs later in ProcessLightObjectQueue, and
// ProcessLightData drops it if the chunk is marked as removed by then.
void ChunkManager::AddToLightObjectSpawningQueue(Chunk& chunk, const BlockPosition& position, float radius) {
    std::lock_guard guard(lightObjectLock);
    lightObjectQueue.push_back({&chunk, position, radius});
}

void ChunkManager::ProcessLightData(Chunk& chunk, const BlockPosition& position, float radius) {
    // The chunk may be moved by the main thread meanwhile; its address is read whole.
    std::lock_guard work(chunk.workLock);
    if (chunk.beenRemoved) return;
    const BlockPosition region = chunk.regionIndex;
    const BlockPosition home = chunk.chunkIndex;
    // The cast cuts toward zero and the upper bound is left out of the loops. Position 10 with
    // radius 4 covers cells 6 to 13; position 2 with radius 2.5 gives -0.5 and 4.5, so cells 0 to
    // 3.
    auto from = [radius](std::int32_t v) {
        return static_cast<std::int32_t>(static_cast<float>(v) - radius);
    };
    auto to = [radius](std::int32_t v) { return static_cast<std::int32_t>(static_cast<float>(v) + radius); };
    const std::int32_t x0 = from(position.x()), x1 = to(position.x());
    const std::int32_t y0 = from(position.y()), y1 = to(position.y());
    const std::int32_t z0 = from(position.z()), z1 = to(position.z());
    // A zero or negative radius ends here. Near 0 the cut can empty the range too: position 0 with
    // radius 0.5 gives 0 to 0.
    if (y0 >= y1) return;
    for (std::int32_t y = y0; y < y1; ++y) {
        for (std::int32_t z = z0; z < z1; ++z) {
            for (std::int32_t x = x0; x < x1; ++x) {
                // Every cell starts again from the home chunk. The axes then step the same index
                // in turn, so a corner cell can end up diagonally across, while u, v and w become
                // its place inside that chunk: x = -1 turns into chunkWidth - 1 in the chunk to
                // the left.
                BlockPosition index = home;
                std::int32_t u = x, v = y, w = z;
                bool crossed = false;
                // Each axis steps at most one chunk: the cube is expected to stay below a chunk.
                if (x < 0) {
                    index = BlockPosition::GetAdjacent(index, FaceDirection::Left);
                    u = x + chunkWidth;
                    crossed = true;
                } else if (x > ChunkWidthMinus1) {
                    index = BlockPosition::GetAdjacent(index, FaceDirection::Right);
                    u = x - chunkWidth;
                    crossed = true;
                }
                if (y < 0) {
                    index = BlockPosition::GetAdjacent(index, FaceDirection::Bottom);
                    v = y + chunkHeight;
                    crossed = true;
                } else if (y > ChunkHeightMinus1) {
                    index = BlockPosition::GetAdjacent(index, FaceDirection::Top);
                    v = y - chunkHeight;
                    crossed = true;
                }
                if (z < 0) {
                    index = BlockPosition::GetAdjacent(index, FaceDirection::Back);
                    w = z + chunkWidth;
                    crossed = true;
                } else if (z > ChunkWidthMinus1) {
                    index = BlockPosition::GetAdjacent(index, FaceDirection::Front);
                    w = z - chunkWidth;
                    crossed = true;
                }
                // A radius of a chunk or more would reach past the next chunk: those cells are left out.
                if (u < 0 || u >= chunkWidth || v < 0 || v >= chunkHeight || w < 0 || w >= chunkWidth)
                    continue;
                const auto cell = static_cast<std::size_t>(Chunk::ConvertBlockIndex(u, v, w));
                if (!crossed) {
                    chunk.containsLight.Set(cell, true);
                    continue;
                }
                // Lookup and parking use the same region and index pair, so a parked mark is filed
                // under the address that was searched.
                const BlockPosition canonical = RegionData::ChunkIndexToRegion(region, index, RegionSize());
                bool notFound = true;
                Chunk* target = GetChunk(canonical, index, notFound);
                if (!notFound && target != nullptr)
                    target->containsLight.Set(cell, true);
                else
                    RegisterStrayLight(canonical, index, u, v, w);
            }
        }
    }
}

// Takes the whole queue in one swap and works on it outside the lock, so threads adding requests
// wait only for the swap, not for the marking.
void ChunkManager::ProcessLightObjectQueue() {
    while (Threading::EngineRunning()) {
        std::vector<LightObjectRequest> batch;
        {
            std::lock_guard guard(lightObjectLock);
            batch.swap(lightObjectQueue);
        }
        for (const LightObjectRequest& request : batch) {
            // Opened per request, so block storage is not held back for the length of a whole
            // batch.
            ChunkArrayPool::ReadScope reading;
            if (request.chunk != nullptr) ProcessLightData(*request.chunk, request.position, request.radius);
        }
        // Looks before it sleeps: requests added while the batch ran are taken at once. The break
        // also releases the lock, which the outer loop takes again for the swap.
        while (true) {
            {
                std::lock_guard guard(lightObjectLock);
                if (!lightObjectQueue.empty()) break;
            }
            if (Threading::SleepOrAbortIfEngineInactive()) return;
            Threading::Sleep(IdleStep);
            if (!Threading::EngineRunning()) return;
        }
    }
}

}  // namespace Kestrovan
