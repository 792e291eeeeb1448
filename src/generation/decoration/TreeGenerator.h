#pragma once
// Builds trees from their table rows: the crown first, then the trunk through it. Used by the
// decorator on the terrain worker and by sapling growth on the main thread; each passes its own
// generator and canvas, so the two never share state.
#include <cstdint>

#include "generation/decoration/DecorationCanvas.h"
#include "generation/decoration/TreeTable.h"

namespace Kestrovan {
class GameRandom;
class SimplexNoise;
struct NoiseData;
}  // namespace Kestrovan

namespace Kestrovan::Biomes {
class Biome;
}

namespace Kestrovan::Generators {

class TreeGenerator {
public:
    // The height noise at a world column, the tree's 0..1 blend of its ranges (clamped by the
    // blend). Sampled per world column, so trees do not repeat from chunk to chunk.
    static float SizeBlend(const SimplexNoise& noise, const NoiseData& settings, std::int32_t worldX,
                           std::int32_t worldZ);

    // The tree of a row with its lowest trunk block at chunk-local (x, y, z). Draws from random
    // only for alternate wood and leaves.
    static void Generate(std::int32_t x, std::int32_t y, std::int32_t z, DecorationCanvas& canvas,
                         const TreeRow& row, GameRandom& random, float blend);

    // The biome's tree, when the trunk's world height worldY lies at or above sea level, inside
    // the biome's tree band, and the block below the trunk is the biome's grass. True when built.
    static bool GenerateForBiome(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t worldY,
                                 DecorationCanvas& canvas, const Biomes::Biome& biome, const TreeTable& table,
                                 std::int32_t seaLevel, GameRandom& random, float blend);
};

}  // namespace Kestrovan::Generators
