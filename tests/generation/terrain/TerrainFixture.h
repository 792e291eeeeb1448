#pragma once
// Small terrain world for tests: one or two hand-made biomes over the real height noise.
#include <cstdint>
#include <span>
#include <vector>

#include "blocks/BlockType.h"
#include "fixtures/TestTerrain.h"
#include "generation/Biome.h"
#include "generation/NoiseData.h"
#include "generation/SimplexNoise.h"
#include "generation/caves/CaveMask.h"
#include "generation/terrain/TerrainBuilder.h"

namespace Kestrovan::TestTerrain {

// FNV-1a over the block type numbers: the chunk's identity in determinism tests.
inline std::uint64_t BlockHash(std::span<const BlockType> blocks) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const BlockType block : blocks) {
        hash ^= static_cast<std::uint64_t>(block);
        hash *= 1099511628211ULL;
    }
    return hash;
}

using KestrovanTest::Hills;

// The terrain tests keep twice the benchmarks' frequency.
inline NoiseData HeightNoise() {
    return KestrovanTest::HeightNoise(0.02);
}

struct ChunkAt {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
};

// Every padded column gets `biome`; returns the chunk's blocks and sets maxBlockHeight.
inline std::vector<BlockType> Generate(TerrainBuilder& builder, Biomes::Biome& biome, ChunkAt at,
                                       std::int32_t seed, const ChunkCaves& caves = {},
                                       std::int32_t* maxBlockHeight = nullptr) {
    for (auto& column : builder.PaddedBiomes()) column = &biome;
    for (auto& flag : builder.PaddedAlternateHeight()) flag = false;
    std::vector<BlockType> blocks(builder.BlockCount(), BlockType::Last);
    const SimplexNoise noise(seed);
    engine::Random random = TerrainBuilder::ChunkRandom(seed, at.x, at.y, at.z);
    const std::int32_t height =
        builder.Generate(blocks, at.x, at.y, at.z, noise, HeightNoise(), caves, random);
    if (maxBlockHeight) *maxBlockHeight = height;
    return blocks;
}

inline std::size_t Index(const TerrainShape& shape, std::int32_t x, std::int32_t y, std::int32_t z) {
    return static_cast<std::size_t>(x + z * shape.chunkWidth + y * shape.chunkWidth * shape.chunkWidth);
}

}  // namespace Kestrovan::TestTerrain
