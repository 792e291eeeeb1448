/*
 * Numbers the item categories and converts them to and from text through a single name table.
 */
#pragma once
// Broad category of an item, shared with the inventory.
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/EnumNames.h"

namespace Kestrovan {

enum class ItemCategory : std::int32_t {
    None = 0,
    Armour = 1,
    Tools = 2,
    Weapons = 3,
    Materials = 4,
    Blocks = 5,
    Food = 6,
    Rails = 7,
    // Keep this highest, since the check below takes its bound from it. It also has a name in the
    // table, unlike the block types' Last, which ParseBlockType refuses, so code that indexes by
    // category has to rule it out itself.
    Last = 8,
};

inline constexpr auto ItemCategoryNames = MakeEnumNames<ItemCategory>({
    {ItemCategory::None, "None"},
    {ItemCategory::Armour, "Armour"},
    {ItemCategory::Tools, "Tools"},
    {ItemCategory::Weapons, "Weapons"},
    {ItemCategory::Materials, "Materials"},
    {ItemCategory::Blocks, "Blocks"},
    {ItemCategory::Food, "Food"},
    {ItemCategory::Rails, "Rails"},
    {ItemCategory::Last, "Last"},
});
static_assert(ItemCategoryNames.CoversValuesBelow(static_cast<std::size_t>(ItemCategory::Last) + 1));

constexpr std::string_view ItemCategoryName(ItemCategory value) {
    return ItemCategoryNames.ToString(value);
}

constexpr std::optional<ItemCategory> ParseItemCategory(std::string_view name) {
    return ItemCategoryNames.TryParse(name);
}

}  // namespace Kestrovan
