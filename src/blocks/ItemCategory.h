#pragma once
// Broad category of an item, shared with the inventory.
#include <cstdint>
#include <optional>
#include <string_view>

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
    Last = 8,
};

constexpr std::string_view ItemCategoryName(ItemCategory value) {
    switch (value) {
        case ItemCategory::None:
            return "None";
        case ItemCategory::Armour:
            return "Armour";
        case ItemCategory::Tools:
            return "Tools";
        case ItemCategory::Weapons:
            return "Weapons";
        case ItemCategory::Materials:
            return "Materials";
        case ItemCategory::Blocks:
            return "Blocks";
        case ItemCategory::Food:
            return "Food";
        case ItemCategory::Rails:
            return "Rails";
        case ItemCategory::Last:
            return "Last";
    }
    return {};
}

constexpr std::optional<ItemCategory> ParseItemCategory(std::string_view name) {
    for (int i = 0; i <= 8; ++i) {
        if (ItemCategoryName(static_cast<ItemCategory>(i)) == name) return static_cast<ItemCategory>(i);
    }
    return std::nullopt;
}

}  // namespace Kestrovan
