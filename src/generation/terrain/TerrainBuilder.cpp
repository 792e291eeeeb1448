/*
 * Computes ground heights on a grid wider than the chunk, smooths them and turns them into blocks
 * layer by layer. The caller first fills the padded biome arrays through their spans; Generate
 * then runs ComputeHeights, the smoothing passes and FillBlocks, each working on the heights the
 * step before left. The extra border gives edge columns neighbours to average with. Biome objects
 * are shared between columns and double as working storage, so their fields are set again right
 * before each use.
 */
#include "generation/terrain/TerrainBuilder.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "generation/SimplexNoise.h"
#include "generation/caves/CaveMask.h"
#include "saving/GameData.h"

namespace Kestrovan {

// Repairs the shape before sizing the arrays, because the padded width depends on the smoothing
// size. Shape() therefore returns the sizes in use, which may differ from those asked for.
TerrainBuilder::TerrainBuilder(TerrainShape requested) : shape(requested) {
    if (shape.chunkWidth < 1 || shape.chunkHeight < 1) {
        engine::Debug::LogError(fmt::format("Terrain chunk size {} x {} is not usable; using 16 x 128",
                                            shape.chunkWidth, shape.chunkHeight));
        // Both sizes are replaced even when only one is unusable: 0 x 64 becomes 16 x 128.
        shape.chunkWidth = 16;
        shape.chunkHeight = 128;
    }
    if (shape.smoothingPasses < 0) shape.smoothingPasses = 0;
    // Without a border a smoothed cell has no neighbour to average.
    if (shape.smoothingPasses > 0 && shape.smoothingSize < 1) {
        engine::Debug::LogError(fmt::format(
            "smoothingSize {} leaves terrain smoothing without neighbours; set it to at least 1. Using 1",
            shape.smoothingSize));
        shape.smoothingSize = 1;
    }
    // Reached with a negative size only when no pass runs. A negative border would make the padded
    // grid narrower than the chunk and put PaddedIndex outside it; 0 is fine here and means no
    // border.
    if (shape.smoothingSize < 0) shape.smoothingSize = 0;
    // Width 16 with a border of 1 gives 18 x 18 = 324 entries, the length shared by all padded
    // arrays.
    const auto padded =
        static_cast<std::size_t>(shape.PaddedWidth()) * static_cast<std::size_t>(shape.PaddedWidth());
    heights.assign(padded, 0.0);
    paddedBiomes.assign(padded, nullptr);
    paddedRainfall.assign(padded, 0);
    paddedTemperature.assign(padded, 0);
    // A plain bool array, because vector<bool> packs its bits and cannot be viewed as a span of
    // bool. make_unique sets every flag to false.
    paddedAlternateHeight = std::make_unique<bool[]>(padded);
}

std::size_t TerrainBuilder::BlockCount() const {
    // Each factor is widened before multiplying, so the product is not limited to 32 bits.
    return static_cast<std::size_t>(shape.chunkWidth) * static_cast<std::size_t>(shape.chunkWidth) *
           static_cast<std::size_t>(shape.chunkHeight);
}

// Overwrites the whole padded grid, smoothed cells included, so it has to run before the passes
// and again for each chunk position. The biome and alternate-height arrays must already hold the
// data for the same position.
void TerrainBuilder::ComputeHeights(std::int32_t indexX, std::int32_t indexZ, const SimplexNoise& noise,
                                    const NoiseData& settings) {
    const std::int32_t p = shape.PaddedWidth();
    const std::int32_t s = shape.smoothingSize;
    const Biomes::WorldLevels levels = shape.Levels();
    // Limits the message to one per call, however many columns lack a biome.
    bool reported = false;
    for (std::int32_t row = 0; row < p; ++row) {
        for (std::int32_t col = 0; col < p; ++col) {
            const auto i = static_cast<std::size_t>(col + row * p);
            // A reference to the array entry, so the fallback set below is stored there and
            // FillBlocks later finds no null.
            Biomes::Biome*& biome = paddedBiomes[i];
            if (biome == nullptr) {
                if (!reported) {
                    engine::Debug::LogError(fmt::format(
                        "No biome for block column {},{}; check the biome definitions. Using a default biome",
                        indexX - s + col, indexZ - s + row));
                    reported = true;
                }
                biome = &fallbackBiome;
            }
            // The biome object is shared by all its columns: its working fields are set per column.
            biome->useAlternateHeight = paddedAlternateHeight[i];
            // The sample depends on the world position alone: with a border of 1, block column 32
            // is sampled at 31 both as the first column of the chunk at 32 and as the border
            // column of the chunk at 16.
            const double sampleX = static_cast<double>(indexX) - s + col - 1;
            const double sampleZ = static_cast<double>(indexZ) - s + row - 1;
            biome->GenerateTerrain(sampleX, sampleZ, noise, settings, levels);
            // Copied out at once, because the next column with the same biome overwrites
            // groundHeight.
            heights[i] = biome->groundHeight;
        }
    }
}

// Changes only the chunk's own columns. The border keeps its unsmoothed heights through every
// pass, so later passes still average against those.
void TerrainBuilder::SmoothHeights() {
    const std::int32_t p = shape.PaddedWidth();
    const std::int32_t s = shape.smoothingSize;
    // In place: a cell sees the already smoothed cells before it. Neighbours in the first padded
    // row and column never count (the lower bound is 1), those in the last ones do: part of the
    // world's shape, so changing it would change every world.
    for (std::int32_t row = s; row < p - s; ++row) {
        for (std::int32_t col = s; col < p - s; ++col) {
            double sum = 0.0;
            std::int32_t count = 0;
            for (std::int32_t dr = -s; dr <= s; ++dr) {
                for (std::int32_t dc = -s; dc <= s; ++dc) {
                    if (dr == 0 && dc == 0) continue;
                    const std::int32_t r = row + dr;
                    const std::int32_t c = col + dc;
                    // With a border of 1 and width 16, the first inner cell (1,1) averages 3
                    // neighbours, while the last one (16,16) averages all 8.
                    if (r < 1 || r >= p || c < 1 || c >= p) continue;
                    sum += heights[static_cast<std::size_t>(c + r * p)];
                    ++count;
                }
            }
            // Happens with a smoothing size of 0, where the cell is its own whole neighbourhood;
            // dividing would give NaN.
            if (count == 0) continue;
            double& cell = heights[static_cast<std::size_t>(col + row * p)];
            // The cell moves halfway to its neighbours' mean: 80 among neighbours averaging 84
            // becomes 82.
            cell = (sum / count + cell) * 0.5;
        }
    }
}

// A missing mask is a normal case and passes silently; only one too narrow for the chunk is
// logged. Heights are not checked here, since FillBlocks tests them per layer, and indexY serves
// the message alone.
const CaveMask* TerrainBuilder::CheckCaves(const ChunkCaves& caves, std::int32_t indexY) const {
    if (caves.mask == nullptr) return nullptr;
    const CaveMask& mask = *caves.mask;
    if (caves.xInRegion < 0 || caves.zInRegion < 0 || caves.xInRegion + shape.chunkWidth > mask.Width() ||
        caves.zInRegion + shape.chunkWidth > mask.Width()) {
        engine::Debug::LogError(
            fmt::format("Cave mask of width {} does not hold the chunk at region offset {},{} (height {}); "
                        "the chunk keeps its "
                        "terrain without caves",
                        mask.Width(), caves.xInRegion, caves.zInRegion, indexY));
        return nullptr;
    }
    return caves.mask;
}

std::int32_t TerrainBuilder::FillBlocks(std::span<BlockType> blocks, std::int32_t indexY,
                                        const ChunkCaves& caves, engine::Random& random) {
    const std::int32_t w = shape.chunkWidth;
    const std::int32_t h = shape.chunkHeight;
    const std::size_t layerSize = static_cast<std::size_t>(w) * static_cast<std::size_t>(w);
    // Checked before the first write and the first draw, so a short array and `random` are both
    // left untouched.
    if (blocks.size() < BlockCount()) {
        engine::Debug::LogError(
            fmt::format("Chunk block array holds {} blocks, terrain needs {}; not generated", blocks.size(),
                        BlockCount()));
        return h - 1;
    }
    const CaveMask* mask = CheckCaves(caves, indexY);
    const Biomes::WorldLevels levels = shape.Levels();
    const std::int32_t top = shape.TerrainTop();

    std::int32_t filledLayers = 0;
    // Starts at -1 so that terrain layers holding nothing but Air give -1 + 2 = 1 as the result.
    // Water counts as solid here, as does anything else that is not Air.
    std::int32_t highestSolidLayer = -1;
    for (std::int32_t layer = 0; layer < h; ++layer) {
        const std::int32_t y = indexY + layer;
        const std::span<BlockType> out =
            blocks.subspan(static_cast<std::size_t>(layer) * layerSize, layerSize);
        // These layers are marked Uncalculated rather than Air, take no draws and do not count as
        // filled. With indexY 0 and a terrain top of 98, layers 0 to 97 are filled.
        if (y >= top) {
            std::fill(out.begin(), out.end(), BlockType::Uncalculated);
            continue;
        }
        ++filledLayers;
        const bool layerHasCaves = mask != nullptr && y >= 0 && y < mask->Height();
        bool layerEmpty = true;
        // The order x, then z decides which draw each block gets; swapping the loops would change
        // the blocks a seed produces.
        for (std::int32_t x = 0; x < w; ++x) {
            for (std::int32_t z = 0; z < w; ++z) {
                const auto p = static_cast<std::size_t>(PaddedIndex(x, z));
                Biomes::Biome* biome = paddedBiomes[p];
                // Needed for every block: columns share biome objects, and the smoothed height
                // differs from the one ComputeHeights left in the biome.
                biome->groundHeight = heights[p];
                // Drawn for every block, cave or not, so caves never shift the draws.
                BlockType block = biome->GetBlock(y, random, levels);
                // Caves never cut through sand or water.
                if (layerHasCaves && block != BlockType::Sand && block != BlockType::Water &&
                    mask->Get(x + caves.xInRegion, y, z + caves.zInRegion)) {
                    block = BlockType::Air;
                }
                out[static_cast<std::size_t>(x + z * w)] = block;
                if (block != BlockType::Air) layerEmpty = false;
            }
        }
        if (!layerEmpty) highestSolidLayer = layer;
    }
    // The first all-Air layer above the highest solid one ends the chunk's content; a chunk
    // whose terrain reaches its top stays open to its full height.
    if (highestSolidLayer + 1 < filledLayers) return highestSolidLayer + 2;
    // Reached when the topmost filled layer holds something other than Air, or when no layer was
    // filled.
    return h - 1;
}

engine::Random TerrainBuilder::ChunkRandom(std::int32_t worldSeed, std::int32_t indexX, std::int32_t indexY,
                                           std::int32_t indexZ) {
    return engine::Random(GameData::ChunkSeed(worldSeed, indexX, indexY, indexZ, ChunkSeedFactor));
}

// The padded biome arrays must have been filled for the same indexX and indexZ. `random` is left
// just after the last draw, so the caller can carry on from there.
std::int32_t TerrainBuilder::Generate(std::span<BlockType> blocks, std::int32_t indexX, std::int32_t indexY,
                                      std::int32_t indexZ, const SimplexNoise& noise,
                                      const NoiseData& settings, const ChunkCaves& caves,
                                      engine::Random& random) {
    ComputeHeights(indexX, indexZ, noise, settings);
    for (std::int32_t pass = 0; pass < shape.smoothingPasses; ++pass) SmoothHeights();
    return FillBlocks(blocks, indexY, caves, random);
}

void TerrainBuilder::CopyColumnData(std::span<Biomes::Biome*> biomes, std::span<std::int32_t> temperature,
                                    std::span<std::int32_t> rainfall) const {
    const std::int32_t w = shape.chunkWidth;
    const auto columns = static_cast<std::size_t>(w) * static_cast<std::size_t>(w);
    // All or nothing: if one span is too short, none of the three is written.
    if (biomes.size() < columns || temperature.size() < columns || rainfall.size() < columns) return;
    for (std::int32_t z = 0; z < w; ++z) {
        for (std::int32_t x = 0; x < w; ++x) {
            // Skips the border: with width 16 and a border of 1, column 0,0 is padded entry 19.
            const auto p = static_cast<std::size_t>(PaddedIndex(x, z));
            const auto c = static_cast<std::size_t>(x + z * w);
            biomes[c] = paddedBiomes[p];
            temperature[c] = paddedTemperature[p];
            rainfall[c] = paddedRainfall[p];
        }
    }
}

}  // namespace Kestrovan
