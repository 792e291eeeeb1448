#pragma once
// Biome ids (the id field of raw biome data) and the kinds a biome definition refers to. The
// numbers are part of the raw data: append before Last, never renumber.
#include <array>
#include <optional>
#include <string_view>

namespace Kestrovan::Biomes {

enum class BiomeType : int {
    Ocean = 0,
    Plains = 1,  // the default land
    Desert = 2,
    StoneMountains = 3,
    Forest = 4,
    Taiga = 5,
    Swamp = 6,
    River = 7,
    Beach = 8,
    Jungle = 9,
    BirchForest = 10,
    MegaTaiga = 11,
    Savanna = 12,
    Last = 13,
};

inline constexpr int BiomeTypeCount = static_cast<int>(BiomeType::Last);

inline constexpr std::array<std::string_view, BiomeTypeCount> BiomeTypeNames = {
    "Ocean", "Plains", "Desert", "StoneMountains", "Forest",    "Taiga",  "Swamp",
    "River", "Beach",  "Jungle", "BirchForest",    "MegaTaiga", "Savanna"};

enum class TreeType : int { None = 0, Oak = 1, Pine = 2, Birch = 3, African = 4, Spruce = 5, Last = 6 };

inline constexpr std::array<std::string_view, 6> TreeTypeNames = {"None",  "Oak",     "Pine",
                                                                  "Birch", "African", "Spruce"};

constexpr std::optional<BiomeType> ParseBiomeType(std::string_view name) {
    for (int i = 0; i < BiomeTypeCount; ++i) {
        if (BiomeTypeNames[static_cast<std::size_t>(i)] == name) return static_cast<BiomeType>(i);
    }
    return std::nullopt;
}

constexpr std::optional<TreeType> ParseTreeType(std::string_view name) {
    for (int i = 0; i < static_cast<int>(TreeTypeNames.size()); ++i) {
        if (TreeTypeNames[static_cast<std::size_t>(i)] == name) return static_cast<TreeType>(i);
    }
    return std::nullopt;
}

}  // namespace Kestrovan::Biomes
