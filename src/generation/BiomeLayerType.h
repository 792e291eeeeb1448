/*
 * Names the kinds of layer a biome chain can hold and carries a whole chain as plain data.
 * Authored names become enum values through the name table, and the entries travel in parallel
 * lists from BiomeDataLoader to BiomeManager, which builds one layer from each index.
 */
#pragma once
// Kinds of chain entry. The numbers are authored data: never renumber.
#include <optional>
#include <string_view>
#include <vector>

#include "base/EnumNames.h"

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

inline constexpr auto BiomeLayerTypeNames = MakeEnumNames<BiomeLayerType>({
    {BiomeLayerType::IslandGeneration, "IslandGeneration"},
    {BiomeLayerType::FuzzyZoom, "FuzzyZoom"},
    {BiomeLayerType::AddIslands, "AddIslands"},
    {BiomeLayerType::Zoom, "Zoom"},
    {BiomeLayerType::RemoveExcessOcean, "RemoveExcessOcean"},
    {BiomeLayerType::AddTemperatures, "AddTemperatures"},
    {BiomeLayerType::DeepOcean, "DeepOcean"},
    {BiomeLayerType::InitialiseRivers, "InitialiseRivers"},
    {BiomeLayerType::BiomeGeneration, "BiomeGeneration"},
    {BiomeLayerType::MagnifyZoom, "MagnifyZoom"},
    {BiomeLayerType::RiverGeneration, "RiverGeneration"},
    {BiomeLayerType::Smooth, "Smooth"},
    {BiomeLayerType::Beaches, "Beaches"},
    {BiomeLayerType::MergeRivers, "MergeRivers"},
    {BiomeLayerType::TemperatureZoom, "TemperatureZoom"},
    {BiomeLayerType::AddRainfall, "AddRainfall"},
});
// AddRainfall has the highest value, 15, so names are required for everything below 16. A kind
// added after it must replace it here and in the range test of BiomeManager::BuildEntry, which
// would otherwise reject the new value.
static_assert(BiomeLayerTypeNames.CoversValuesBelow(static_cast<std::size_t>(BiomeLayerType::AddRainfall) +
                                                    1));

constexpr std::optional<BiomeLayerType> ParseBiomeLayerType(std::string_view name) {
    return BiomeLayerTypeNames.TryParse(name);
}

// The six parallel lists that describe a chain, one entry per layer built.
struct LayerChainConfig {
    std::vector<BiomeLayerType> generationTypes;
    std::vector<int> generationSeeds;
    // Index of an entry earlier in the chain. IslandGeneration ignores it, so its 0 is only
    // filler.
    std::vector<int> parentLayer;
    // Depends on the kind: a chance for IslandGeneration, a layer index for BiomeGeneration and
    // MergeRivers.
    std::vector<int> otherParameters;
    std::vector<int> secondParameters;
    std::vector<int> thirdParameters;
};

}  // namespace Kestrovan::Biomes
