/*
 * Reshapes coasts by comparing each cell with the four diagonal corners around the block it reads.
 * Land with an ocean corner may sink, ocean with a land corner may rise, and other cells pass
 * through unchanged. The constructor can stack several such passes, so one GetValues call pulls a
 * square through them all, each pass asking its source for a margin of two cells.
 */
#include "generation/layers/AddIslandsLayer.h"

#include <array>

#include "generation/RawBiomeData.h"
#include "generation/layers/LayerArrayPool.h"

namespace Kestrovan {

using Biomes::RawBiomeData;

AddIslandsLayer::AddIslandsLayer(std::int64_t seed, BiomeLayerPtr sourceLayer, bool rawValues, int count)
    : BiomeLayer(seed), rawValues(rawValues) {
    // With count 3 the source is wrapped twice, seeded from layerSeed + 1 and layerSeed + 2, and
    // this layer runs last. Wrapped layers get count 1, which ends the recursion.
    for (int i = 1; i < count; ++i) {
        const auto s =
            static_cast<std::int64_t>(static_cast<std::uint64_t>(layerSeed) + static_cast<std::uint64_t>(i));
        sourceLayer = std::make_shared<AddIslandsLayer>(s, sourceLayer, rawValues, 1);
    }
    source = std::move(sourceLayer);
}

std::span<const int> AddIslandsLayer::GetValues(int x, int z, int size) {
    const int P = size + 2;
    // Read from (x, z), not (x - 1, z - 1): a cell looks at the block centred one cell further on.
    const std::span<const int> p = source->GetValues(x, z, P);
    const std::span<int> r = LayerArrayPool::Acquire(size * size);
    const auto isLand = [this](int v) { return rawValues ? v != 0 : !RawBiomeData::IsOceanic(v); };
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            const std::array<int, 4> corners = {p[col + row * P], p[col + 2 + row * P],
                                                p[col + (row + 2) * P], p[col + 2 + (row + 2) * P]};
            const int e = p[col + 1 + (row + 1) * P];
            SeedCell(static_cast<std::int64_t>(x) + col, static_cast<std::int64_t>(z) + row);
            bool anyOcean = false;
            bool anyLand = false;
            for (int c : corners) {
                anyOcean = anyOcean || !isLand(c);
                anyLand = anyLand || isLand(c);
            }
            int value = e;
            if (rawValues ? e > 0 && anyOcean : isLand(e) && anyOcean) {
                // One coastal land cell in five sinks; its climate comes from the first corner, be
                // that land or ocean.
                if (RandomBelow(5) == 0) {
                    const int a = corners[0];
                    value = rawValues ? 0
                                      : RawBiomeData::Create(0, RawBiomeData::ExtractTemperature(a),
                                                             RawBiomeData::ExtractRainfall(a),
                                                             RawBiomeData::ExtractHeight(a));
                }
            } else if (!isLand(e) && anyLand) {
                int candidate = 0;
                // Even pick among the land corners in one pass: the n-th replaces the candidate
                // with chance 1/n, so three corners end at 1/3 each. RandomBelow(1) is 0, so the
                // first is always taken.
                int n = 1;
                for (int c : corners) {
                    if (!isLand(c)) continue;
                    if (RandomBelow(n) == 0) candidate = c;
                    ++n;
                }
                // Two times in three the cell stays ocean, with the picked corner's climate unless
                // rawValues is set; otherwise it becomes that corner's land value.
                if (RandomBelow(3) != 0) {
                    candidate = rawValues
                                    ? 0
                                    : RawBiomeData::Create(0, RawBiomeData::ExtractTemperature(candidate),
                                                           RawBiomeData::ExtractRainfall(candidate),
                                                           RawBiomeData::ExtractHeight(candidate));
                }
                value = candidate;
            }
            r[col + row * size] = value;
        }
    }
    return r;
}

}  // namespace Kestrovan
