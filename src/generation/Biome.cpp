/*
 * Picks a biome for a climate and shapes the ground of its columns. SelectBiome filters the shared
 * definitions and packs the winner's index with the climate into raw data. GenerateTerrain turns
 * noise into groundHeight, which GetBlock and SmoothHeight then read, so it must run for a column
 * before they do.
 */
#include "generation/Biome.h"

#include <algorithm>
#include <cmath>

#include "generation/BiomeManager.h"
#include "generation/SimplexNoise.h"
#include "generation/layers/BiomeLayer.h"

namespace Kestrovan::Biomes {

int Biome::SelectBiome(int temperature, int rainfall, int height, BiomeLayer& layer) {
    // Per thread: a second thread querying its own chain must not share the candidates.
    thread_local std::vector<int> temperatureCandidates;
    thread_local std::vector<int> climateCandidates;
    temperatureCandidates.clear();
    climateCandidates.clear();

    int chosen = static_cast<int>(BiomeType::Plains);
    if (const BiomeManager* manager = BiomeManager::Instance) {
        const auto& biomes = manager->biomes;
        // The index is the biome id that goes into the raw data; entry 0 is never a candidate.
        // Both ends of a range are excluded: 0 to 10 accepts 1 through 9.
        for (int i = 1; i < static_cast<int>(biomes.size()); ++i) {
            const Biome* b = biomes[static_cast<std::size_t>(i)];
            if (b && b->placeable && b->minTemperature < temperature && temperature < b->maxTemperature) {
                temperatureCandidates.push_back(i);
            }
        }
        for (int j : temperatureCandidates) {
            const Biome* b = biomes[static_cast<std::size_t>(j)];
            if (b->minRainFall < rainfall && rainfall < b->maxRainFall) climateCandidates.push_back(j);
        }
        const int count = static_cast<int>(climateCandidates.size());
        if (count == 1) {
            chosen = climateCandidates[0];
        } else if (count > 1) {
            // Draws only when there is a real choice, so a single match leaves the layer's random
            // sequence where it was.
            chosen = climateCandidates[static_cast<std::size_t>(layer.RandomBelow(count))];
        }
    }
    return CreateRawData(chosen, temperature, rainfall, height);
}

void Biome::GenerateTerrain(double x, double z, const SimplexNoise& noise, const NoiseData& settings,
                            const WorldLevels& levels) {
    double n = noise.Sample(x, z, settings);
    if (n == 0) n = 0.0001;
    // Oceans mirror negative noise; for other biomes the clamp below flattens it to the low end.
    if (n < 0 && type == BiomeType::Ocean) n = -n;
    const float low = useAlternateHeight ? minAlternateHeight : minHeight;
    const float high = useAlternateHeight ? maxAlternateHeight : maxHeight;
    const float t = std::clamp(static_cast<float>(n), 0.0f, 1.0f);
    // With a range of 0.3 to 0.5 and noise 0.5, h is 0.4, and levels 86 and 12 give a ground of 86
    // + 0.4 x 12 = 90.8.
    const float h = low + (high - low) * t;
    groundHeight = levels.seaLevel + static_cast<double>(h) * levels.maxTerrainHeight;
}

int Biome::CanSpawnDecoration(BlockType decoration) const {
    const auto it = std::find(decorationTypes.begin(), decorationTypes.end(), decoration);
    return it == decorationTypes.end() ? -1 : static_cast<int>(it - decorationTypes.begin());
}

// For height 90.5 and entries 88, 91 and 94, the 91 is within one block of 90 and is ignored,
// leaving 88 as the lowest. With groundHeight at 90 the result is 88 + 1.1 = 89.1. With no entry
// far enough away, height stays unchanged.
void Biome::SmoothHeight(const std::vector<int>& heights, double& height) const {
    const int f = static_cast<int>(std::floor(height));
    const int* lowest = nullptr;
    for (const int& h : heights) {
        if (std::fabs(static_cast<float>(h - f)) > 1.0f && (lowest == nullptr || h < *lowest)) lowest = &h;
    }
    if (lowest == nullptr) return;
    height = *lowest <= groundHeight ? *lowest + 1.1 : *lowest - 1.1;
}

}  // namespace Kestrovan::Biomes
