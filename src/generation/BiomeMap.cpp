/*
 * Turns the layer chain's raw values into biome definitions and climate numbers for a square of
 * columns. FillBiomeData asks the chain for the whole square in one call and passes each value to
 * DecodeBiome, which finds the definition through BiomeManager::Instance and writes the cell's
 * climate into it. The definitions are shared by all cells, so their climate fields describe just
 * the cell decoded last.
 */
#include "generation/BiomeMap.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "generation/Biome.h"
#include "generation/BiomeManager.h"
#include "generation/layers/LayerArrayPool.h"

namespace Kestrovan::Biomes {

void BiomeMap::FillBiomeData(std::span<Biome*> biomes, std::span<int> rainfall, std::span<int> temperature,
                             std::span<bool> alternateHeight, int x, int z, int size) {
    const std::size_t count = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
    // The sign needs its own test: size -1 wraps to a count of 1, which the length tests could let
    // through.
    if (size <= 0 || biomes.size() < count || rainfall.size() < count || temperature.size() < count ||
        alternateHeight.size() < count) {
        engine::Debug::LogError(
            fmt::format("FillBiomeData: arrays smaller than {} x {} columns", size, size));
        return;
    }
    LayerArrayPool::ReleaseAll();
    // Loaded once, so that the null test and the read below see the same chain even if another is
    // stored meanwhile.
    const BiomeLayerPtr chain = generatedBiomes.load();
    if (!chain) {
        if (!reportedMissingChain.exchange(true)) {
            engine::Debug::LogError(
                "Biome map has no layer chain: every column gets the first biome definition");
        }
        // Raw 0 means id 0 with zero climate, so this also clears that definition's working
        // fields; null when there are no definitions.
        Biome* fallback = DecodeBiome(0);
        for (std::size_t i = 0; i < count; ++i) {
            biomes[i] = fallback;
            rainfall[i] = fallback ? fallback->rainfall : 0;
            temperature[i] = fallback ? fallback->temperature : 0;
            alternateHeight[i] = false;
        }
        return;
    }
    const std::span<const int> values = chain->GetValues(x, z, size);
    for (std::size_t i = 0; i < count; ++i) {
        Biome* b = DecodeBiome(values[i]);
        biomes[i] = b;
        // Copied now: the next decode of the same definition overwrites them.
        rainfall[i] = b ? b->rainfall : 0;
        temperature[i] = b ? b->temperature : 0;
        alternateHeight[i] = b ? b->useAlternateHeight : false;
    }
}

Biome* BiomeMap::DecodeBiome(int rawData) {
    const BiomeManager* manager = BiomeManager::Instance;
    if (manager == nullptr || manager->biomes.empty()) return nullptr;
    const auto& definitions = manager->biomes;
    // The remainder keeps the sign: raw -5 gives id -5, which the range test rejects.
    const int id = RawBiomeData::ExtractID(rawData);
    if (id >= 0 && id < static_cast<int>(definitions.size()) && definitions[static_cast<std::size_t>(id)]) {
        Biome* b = definitions[static_cast<std::size_t>(id)];
        b->temperature = RawBiomeData::ExtractTemperature(rawData);
        b->rainfall = RawBiomeData::ExtractRainfall(rawData);
        b->useAlternateHeight = RawBiomeData::ExtractHeight(rawData) > 0;
        return b;
    }
    engine::Debug::LogError(fmt::format("Invalid biome ID: {}", id));
    return definitions[0];
}

}  // namespace Kestrovan::Biomes
