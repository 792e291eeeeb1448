#pragma once
// What the world layer asks of the chunk pipeline above it: a block change's follow-up (light,
// mesh, the chunk across a border, the facing of a placed block) and whether the player may
// enter. The streaming chunk manager implements it and installs itself as Current while it
// lives; without one (a bare world) a change is only recorded and the player may always enter.
#include <cstdint>

#include "base/FaceDirection.h"

namespace Kestrovan {

class Chunk;

class ChunkPipelineLink {
public:
    inline static ChunkPipelineLink* Current = nullptr;

    // The player may enter the world: the starting area is ready. Main thread.
    virtual bool CanSpawnIntoWorld() const = 0;
    // The chunk waits for a new light and mesh pass. Any thread.
    virtual void QueueChunkForLight(Chunk& chunk) = 0;
    // Light and mesh of the chunk at once, for the slice holding y (every slice for y < 0).
    // Main thread.
    virtual void RebuildChunkInstantly(Chunk& chunk, std::int32_t y) = 0;
    // A change at local (x, y, z) on a border face brings the chunk across it up to date too.
    virtual void RunNeighbourChunkChecks(Chunk& chunk, std::int32_t x, std::int32_t y, std::int32_t z,
                                         bool instant) = 0;
    // The facing a block placed now takes from the player: only for the main thread's placing
    // once the player is in the world, so worker writes never depend on the camera.
    virtual bool PlacingFacing(FaceDirection& facing) const = 0;

protected:
    ChunkPipelineLink() = default;
    ~ChunkPipelineLink() = default;
};

}  // namespace Kestrovan
