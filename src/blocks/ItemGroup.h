#pragma once
// Item group of a block or item; indexes the item database's group-to-category table.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Kestrovan {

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
    Last = 27,
};

constexpr std::string_view ItemGroupName(ItemGroup value) {
    switch (value) {
        case ItemGroup::None:
            return "None";
        case ItemGroup::ChestPieces:
            return "ChestPieces";
        case ItemGroup::Helmets:
            return "Helmets";
        case ItemGroup::Axes:
            return "Axes";
        case ItemGroup::Spades:
            return "Spades";
        case ItemGroup::Swords:
            return "Swords";
        case ItemGroup::Sticks:
            return "Sticks";
        case ItemGroup::Stones:
            return "Stones";
        case ItemGroup::Water:
            return "Water";
        case ItemGroup::BasicBlocks:
            return "BasicBlocks";
        case ItemGroup::Wood:
            return "Wood";
        case ItemGroup::Pickaxes:
            return "Pickaxes";
        case ItemGroup::Buckets:
            return "Buckets";
        case ItemGroup::Hoes:
            return "Hoes";
        case ItemGroup::Seeds:
            return "Seeds";
        case ItemGroup::Fruits:
            return "Fruits";
        case ItemGroup::Meat:
            return "Meat";
        case ItemGroup::Potions:
            return "Potions";
        case ItemGroup::Rails:
            return "Rails";
        case ItemGroup::CurvedRails:
            return "CurvedRails";
        case ItemGroup::PoweredRail:
            return "PoweredRail";
        case ItemGroup::SlopedRails:
            return "SlopedRails";
        case ItemGroup::Legs:
            return "Legs";
        case ItemGroup::Boots:
            return "Boots";
        case ItemGroup::Gloves:
            return "Gloves";
        case ItemGroup::RareFood:
            return "RareFood";
        case ItemGroup::Torches:
            return "Torches";
        case ItemGroup::Last:
            return "Last";
    }
    return {};
}

constexpr std::optional<ItemGroup> ParseItemGroup(std::string_view name) {
    for (int i = 0; i <= 27; ++i) {
        if (ItemGroupName(static_cast<ItemGroup>(i)) == name) return static_cast<ItemGroup>(i);
    }
    return std::nullopt;
}

}  // namespace Kestrovan
