#pragma once
// Where loaded player-placed water goes: the water service implements it and installs itself
// as Current while it lives. Current is read by the terrain worker that loads chunks, hence
// atomic.
#include <atomic>
#include <cstdint>

namespace Kestrovan {

class Chunk;

class LoadedWaterSink {
public:
    inline static std::atomic<LoadedWaterSink*> Current{nullptr};

    virtual ~LoadedWaterSink() = default;
    // A loaded PlayerPlacedWater block at local (x, y, z); true when the water service keeps it.
    virtual bool RegisterLoadedSource(Chunk& chunk, std::int32_t x, std::int32_t y, std::int32_t z) = 0;
    // The chunk's water is all registered: the service may start spreading it.
    virtual void StartExpandingSourceBlocks() = 0;
};

}  // namespace Kestrovan
