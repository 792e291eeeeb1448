/*
 * Numbers the item groups and pairs each with its text in one table, read by ItemGroupName in one
 * direction and ParseItemGroup in the other.
 */
#pragma once
// Item group of a block or item; indexes the item database's group-to-category table.
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/EnumNames.h"

namespace Kestrovan {

// Because the value serves as a table index, a group inserted in the middle would shift every
// later one onto its neighbour's row. The numbers are this enum's own: CurvedRails is 19 here but
// 49 as a BlockType, so a cast between the two gives a wrong group.
enum class ItemGroup : std::int32_t {
    None = 0,
    ChestPieces = 1,
    Helmets = 2,
    Axes = 3,
    Spades = 4,
    Swords = 5,
    Sticks = 6,
    Stones = 7,
    Water = 8,
    BasicBlocks = 9,
    Wood = 10,
    Pickaxes = 11,
    Buckets = 12,
    Hoes = 13,
    Seeds = 14,
    Fruits = 15,
    Meat = 16,
    Potions = 17,
    Rails = 18,
    CurvedRails = 19,
    PoweredRail = 20,
    SlopedRails = 21,
    Legs = 22,
    Boots = 23,
    Gloves = 24,
    RareFood = 25,
    Torches = 26,
    // A table with a row for each real group needs 27 rows, 0 to 26.
    Last = 27,
};

inline constexpr auto ItemGroupNames = MakeEnumNames<ItemGroup>({
    {ItemGroup::None, "None"},
    {ItemGroup::ChestPieces, "ChestPieces"},
    {ItemGroup::Helmets, "Helmets"},
    {ItemGroup::Axes, "Axes"},
    {ItemGroup::Spades, "Spades"},
    {ItemGroup::Swords, "Swords"},
    {ItemGroup::Sticks, "Sticks"},
    {ItemGroup::Stones, "Stones"},
    {ItemGroup::Water, "Water"},
    {ItemGroup::BasicBlocks, "BasicBlocks"},
    {ItemGroup::Wood, "Wood"},
    {ItemGroup::Pickaxes, "Pickaxes"},
    {ItemGroup::Buckets, "Buckets"},
    {ItemGroup::Hoes, "Hoes"},
    {ItemGroup::Seeds, "Seeds"},
    {ItemGroup::Fruits, "Fruits"},
    {ItemGroup::Meat, "Meat"},
    {ItemGroup::Potions, "Potions"},
    {ItemGroup::Rails, "Rails"},
    {ItemGroup::CurvedRails, "CurvedRails"},
    {ItemGroup::PoweredRail, "PoweredRail"},
    {ItemGroup::SlopedRails, "SlopedRails"},
    {ItemGroup::Legs, "Legs"},
    {ItemGroup::Boots, "Boots"},
    {ItemGroup::Gloves, "Gloves"},
    {ItemGroup::RareFood, "RareFood"},
    {ItemGroup::Torches, "Torches"},
    {ItemGroup::Last, "Last"},
});
// The bound is 27 + 1 = 28, so Last itself is included and needs its name. It moves along with
// Last when a group is appended.
static_assert(ItemGroupNames.CoversValuesBelow(static_cast<std::size_t>(ItemGroup::Last) + 1));

constexpr std::string_view ItemGroupName(ItemGroup value) {
    return ItemGroupNames.ToString(value);
}

constexpr std::optional<ItemGroup> ParseItemGroup(std::string_view name) {
    return ItemGroupNames.TryParse(name);
}

}  // namespace Kestrovan
