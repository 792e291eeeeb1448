#pragma once
// Kinds of chain entry. The numbers are authored data: never renumber.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace Kestrovan::Biomes {

enum class BiomeLayerType : int {
    IslandGeneration = 0,
    FuzzyZoom = 1,
    AddIslands = 2,
    Zoom = 3,
    RemoveExcessOcean = 4,
    AddTemperatures = 5,
    DeepOcean = 6,
    InitialiseRivers = 7,
    BiomeGeneration = 8,
    MagnifyZoom = 9,
    RiverGeneration = 10,
    Smooth = 11,
    Beaches = 12,
    MergeRivers = 13,
    TemperatureZoom = 14,
    AddRainfall = 15,
};

inline constexpr std::array<std::string_view, 16> BiomeLayerTypeNames = {
    "IslandGeneration",  "FuzzyZoom",       "AddIslands",      "Zoom",
    "RemoveExcessOcean", "AddTemperatures", "DeepOcean",       "InitialiseRivers",
    "BiomeGeneration",   "MagnifyZoom",     "RiverGeneration", "Smooth",
    "Beaches",           "MergeRivers",     "TemperatureZoom", "AddRainfall"};

constexpr std::optional<BiomeLayerType> ParseBiomeLayerType(std::string_view name) {
    for (int i = 0; i < static_cast<int>(BiomeLayerTypeNames.size()); ++i) {
        if (BiomeLayerTypeNames[static_cast<std::size_t>(i)] == name) return static_cast<BiomeLayerType>(i);
    }
    return std::nullopt;
}

// The six parallel lists that describe a chain, one entry per layer built.
struct LayerChainConfig {
    std::vector<BiomeLayerType> generationTypes;
    std::vector<int> generationSeeds;
    std::vector<int> parentLayer;
    std::vector<int> otherParameters;
    std::vector<int> secondParameters;
    std::vector<int> thirdParameters;
};

}  // namespace Kestrovan::Biomes
