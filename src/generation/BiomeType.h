#pragma once
// Biome ids (the id field of raw biome data) and the kinds a biome definition refers to. The
// numbers are part of the raw data: append before Last, never renumber.
#include <optional>
#include <string_view>

#include "base/EnumNames.h"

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

inline constexpr auto BiomeTypeNames = MakeEnumNames<BiomeType>({
    {BiomeType::Ocean, "Ocean"},
    {BiomeType::Plains, "Plains"},
    {BiomeType::Desert, "Desert"},
    {BiomeType::StoneMountains, "StoneMountains"},
    {BiomeType::Forest, "Forest"},
    {BiomeType::Taiga, "Taiga"},
    {BiomeType::Swamp, "Swamp"},
    {BiomeType::River, "River"},
    {BiomeType::Beach, "Beach"},
    {BiomeType::Jungle, "Jungle"},
    {BiomeType::BirchForest, "BirchForest"},
    {BiomeType::MegaTaiga, "MegaTaiga"},
    {BiomeType::Savanna, "Savanna"},
});
// Last is not a biome and has no name.
static_assert(BiomeTypeNames.CoversValuesBelow(BiomeTypeCount));

enum class TreeType : int { None = 0, Oak = 1, Pine = 2, Birch = 3, African = 4, Spruce = 5, Last = 6 };

inline constexpr auto TreeTypeNames = MakeEnumNames<TreeType>({
    {TreeType::None, "None"},
    {TreeType::Oak, "Oak"},
    {TreeType::Pine, "Pine"},
    {TreeType::Birch, "Birch"},
    {TreeType::African, "African"},
    {TreeType::Spruce, "Spruce"},
});
static_assert(TreeTypeNames.CoversValuesBelow(static_cast<std::size_t>(TreeType::Last)));

constexpr std::string_view BiomeTypeName(BiomeType type) {
    return BiomeTypeNames.ToString(type);
}
constexpr std::optional<BiomeType> ParseBiomeType(std::string_view name) {
    return BiomeTypeNames.TryParse(name);
}

constexpr std::optional<TreeType> ParseTreeType(std::string_view name) {
    return TreeTypeNames.TryParse(name);
}

}  // namespace Kestrovan::Biomes
