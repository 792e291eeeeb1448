#pragma once
// Shapes the blocks of one chunk from the biomes of its columns, the height noise and the cave
// mask of its region. Pure in its inputs: the same biomes, noise, seed and chunk position always
// give the same blocks. Each instance owns its scratch arrays, so every thread that generates
// terrain uses its own builder (TerrainGenerator keeps one per thread).
//
// Padded arrays cover the chunk's columns plus `smoothingSize` columns on every side: entry
// col + row * P is the block column (indexX - s + col, indexZ - s + row), P = width + 2s.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "blocks/BlockType.h"
#include "engine/core/Random.h"
#include "generation/Biome.h"
#include "generation/NoiseData.h"

namespace Kestrovan {

class CaveMask;
class SimplexNoise;

struct TerrainShape {
    std::int32_t chunkWidth = 16;
    std::int32_t chunkHeight = 128;
    std::int32_t seaLevel = 86;
    std::int32_t maxTerrainHeight = 12;
    std::int32_t maxBedrockLevel = 3;
    std::int32_t smoothingPasses = 1;
    std::int32_t smoothingSize = 1;

    constexpr std::int32_t PaddedWidth() const { return chunkWidth + 2 * smoothingSize; }
    // World heights at or above this hold no terrain.
    constexpr std::int32_t TerrainTop() const { return seaLevel + maxTerrainHeight; }
    Biomes::WorldLevels Levels() const { return {seaLevel, maxTerrainHeight, maxBedrockLevel}; }
};

// Where a chunk reads its caves: its region's mask and the chunk's block offsets inside the region.
struct ChunkCaves {
    const CaveMask* mask = nullptr;  // none: the chunk has no caves
    std::int32_t xInRegion = 0;
    std::int32_t zInRegion = 0;
};

class TerrainBuilder {
public:
    // Mixed into the per-chunk reseed of the terrain generator.
    static constexpr std::int32_t ChunkSeedFactor = 2822768;

    // Out-of-range sizes are logged and replaced (width and height at least 1, smoothing size
    // at least 1 while smoothing passes run).
    explicit TerrainBuilder(TerrainShape shape);

    const TerrainShape& Shape() const { return shape; }

    // Inputs the caller fills for each chunk (BiomeMap::FillBiomeData writes all four).
    std::span<Biomes::Biome*> PaddedBiomes() { return paddedBiomes; }
    std::span<std::int32_t> PaddedRainfall() { return paddedRainfall; }
    std::span<std::int32_t> PaddedTemperature() { return paddedTemperature; }
    std::span<bool> PaddedAlternateHeight() { return {paddedAlternateHeight.get(), PaddedCount()}; }
    std::span<double> Heights() { return heights; }
    std::span<const double> Heights() const { return heights; }

    // Ground height of every padded column. A column's height comes from the noise one block
    // lower in x and z than the column itself; its biome stays its own.
    void ComputeHeights(std::int32_t indexX, std::int32_t indexZ, const SimplexNoise& noise,
                        const NoiseData& settings);
    // One in-place smoothing pass over the inner cells (see the .cpp for the neighbourhood).
    void SmoothHeights();

    // Fills `blocks` (chunkWidth^2 * chunkHeight, index x + z*W + y*W^2) for the chunk whose
    // lowest layer is at world height indexY and returns its maxBlockHeight. Heights must be
    // computed and smoothed. All draws come from `random`, in layer, x, z order.
    std::int32_t FillBlocks(std::span<BlockType> blocks, std::int32_t indexY, const ChunkCaves& caves,
                            engine::Random& random);

    // The chunk's own generator: seeded from the world seed and the chunk's lowest corner, so its
    // blocks depend on nothing else (GameData::ChangeThreadedSeed gives the same sequence).
    static engine::Random ChunkRandom(std::int32_t worldSeed, std::int32_t indexX, std::int32_t indexY,
                                      std::int32_t indexZ);

    // The whole terrain step after the biome fill: heights, smoothing passes, blocks, drawing
    // from `random` (normally ChunkRandom). Returns maxBlockHeight.
    std::int32_t Generate(std::span<BlockType> blocks, std::int32_t indexX, std::int32_t indexY,
                          std::int32_t indexZ, const SimplexNoise& noise, const NoiseData& settings,
                          const ChunkCaves& caves, engine::Random& random);

    // Copies the chunk's own columns out of the padded biome arrays (W^2 entries, x + z*W).
    void CopyColumnData(std::span<Biomes::Biome*> biomes, std::span<std::int32_t> temperature,
                        std::span<std::int32_t> rainfall) const;

    std::size_t PaddedCount() const { return paddedBiomes.size(); }
    std::size_t BlockCount() const;

private:
    std::int32_t PaddedIndex(std::int32_t x, std::int32_t z) const {
        return (z + shape.smoothingSize) * shape.PaddedWidth() + (x + shape.smoothingSize);
    }
    // Null when the mask cannot serve this chunk (logged once).
    const CaveMask* CheckCaves(const ChunkCaves& caves, std::int32_t indexY) const;

    TerrainShape shape;
    std::vector<double> heights;
    std::vector<Biomes::Biome*> paddedBiomes;
    std::vector<std::int32_t> paddedRainfall;
    std::vector<std::int32_t> paddedTemperature;
    std::unique_ptr<bool[]> paddedAlternateHeight;
    // Stands in for a column the biome map left without a definition.
    Biomes::Biome fallbackBiome;
};

}  // namespace Kestrovan
