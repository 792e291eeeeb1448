#pragma once
// Turns the biome map into the blocks of one chunk: the world core's entry point to terrain
// generation. Holds the shared height noise and the world's terrain sizes; the work itself is a
// TerrainBuilder per thread, so generation never shares scratch state between threads.
//
// Threads: Initialise and ResetNoise run on the main thread; GenerateChunk and RestoreBiomeData
// on the terrain worker (any thread works: each has its own builder). Noise and sizes are swapped
// under a lock and copied once per chunk.
#include <functional>
#include <memory>
#include <vector>

#include "generation/SimplexNoise.h"
#include "generation/terrain/TerrainBuilder.h"

namespace Kestrovan {

class Chunk;

class TerrainGenerator {
public:
    static constexpr std::int32_t ChunkSeedFactor = TerrainBuilder::ChunkSeedFactor;

    // Reads the chunk manager's width and height and the world settings' levels and smoothing,
    // and seeds the noise with the world seed given. Called when the world starts, before any
    // chunk generates.
    static void Initialise(std::int32_t worldSeed);
    // New noise from the world seed given; chunks generated afterwards use it and the seed.
    static void ResetNoise(std::int32_t worldSeed);
    // The seed the noise was last made from (the default world seed before any).
    static std::int32_t WorldSeed();
    // The shared height noise (biomes and tree growth sample it too). Never null after Initialise.
    static std::shared_ptr<const SimplexNoise> Noise();
    static TerrainShape Shape();

    // Blocks, column biomes, temperature and rainfall of a chunk with no saved data. A chunk whose
    // bottom is at or above the terrain top only runs its starting-world checks. The region's
    // cave mask must be carved (CaveMap::IsRegionCarved); without it the chunk gets no caves.
    // The decorator (when there is one) decorates it after the fill; filled sees the bare terrain
    // first.
    static void GenerateChunk(Chunk& chunk, const std::function<void(const Chunk&)>& filled = {});
    // The ground (world height of the top solid or water block) of every column of the chunk at
    // that origin as the height function shapes it, before caves and decoration: W x W values,
    // x + z * W. Lets a chunk reason about a neighbour that has not generated.
    static std::vector<std::int32_t> ShapedGround(std::int32_t indexX, std::int32_t indexZ);
    // The column biome, temperature and rainfall arrays of a chunk whose blocks were loaded.
    static void RestoreBiomeData(Chunk& chunk);
};

// The name the world core's start-up code uses for the same class.
using TerrainShaper = TerrainGenerator;

}  // namespace Kestrovan
