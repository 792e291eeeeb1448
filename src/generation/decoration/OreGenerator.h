#pragma once
// One kind of ore vein: short random walks from random heights of a band that turn the host
// rock they pass into ore, optionally starting on a nearby cave wall. Walks stay inside the
// chunk being decorated, so a chunk's ores depend on nothing but its own blocks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "blocks/BlockType.h"
#include "generation/decoration/DecorationCanvas.h"

namespace Kestrovan {
class GameRandom;
}

namespace Kestrovan::Generators {

class OreGenerator {
public:
    static constexpr std::int32_t MaxRunCount = 10;

    BlockType ore = BlockType::Coal;
    BlockType replacementBlock = BlockType::Stone;
    std::int32_t amountToGenerate = 0;
    float patchSize = 0.0f;
    std::int32_t minSpawnHeight = 0;
    std::int32_t maxSpawnHeight = 0;
    bool prioritiseCaveWalls = false;

    // Swaps a reversed band; an empty one grows by one (up, or down at the top of the world).
    // Kept on the generator for later chunks.
    void NormaliseBand(std::int32_t totalWorldHeight);
    // Every vein attempt of one chunk whose bottom is at world height chunkBottom; returns the
    // ore blocks placed.
    std::int64_t GenerateInChunk(DecorationCanvas& canvas, std::int32_t chunkBottom, std::int32_t chunkWidth,
                                 std::int32_t chunkHeight, std::int32_t totalWorldHeight, GameRandom& random);
    // One vein from chunk-local (x, y, z); returns the ore blocks placed.
    std::int64_t GenerateVein(DecorationCanvas& canvas, std::int32_t x, std::int32_t y, std::int32_t z,
                              GameRandom& random) const;
};

// The authored ore list (assets/ores.json, "oreGenerators"). A bad entry is logged and left out;
// an unreadable file gives the built-in list.
struct OreTable {
    static std::vector<OreGenerator> Load(const std::string& path);
    static std::vector<OreGenerator> Parse(std::string_view text, std::string_view fileName);
    static std::vector<OreGenerator> Defaults();
};

}  // namespace Kestrovan::Generators
