/*
 * Gives the item code its numbered kinds of buffs, armour, tools, slots and recipe entries, and
 * compile-time tables that pair those numbers with text. The enumerations and the tables are
 * separate lists, so a new value has to be entered in both. Two range tests at the end treat
 * neighbouring slot numbers as one family, which makes the order of InventorySlotKind part of
 * their logic.
 */
#pragma once
// The item subsystem's enumerations. The numbers are stored in saves: append before Last, never
// renumber. ItemType, ItemGroup and ItemCategory live with the blocks, which use them too.
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/EnumNames.h"
#include "blocks/ItemType.h"

namespace Kestrovan {

// The strength buffs are 2 and 5, with the jump buffs between them, so a family of buffs cannot be
// tested as a range of numbers.
enum class BuffType : std::int32_t {
    None = 0,
    MinorWaterBreathing = 1,
    DoubleStrength = 2,
    BaseSuperJump = 3,
    MajorSuperJump = 4,
    TripleStrength = 5,
    Last = 6,
};

// The order differs from that of the armour slots in InventorySlotKind, so a fixed offset does not
// convert one to the other: ChestPiece 4 + 10 gives slot 14, ChestPiece, but Helmet 1 + 10 gives
// slot 11, which is Boots.
enum class ArmourType : std::int32_t {
    None = 0,
    Helmet = 1,
    Legs = 2,
    Boots = 3,
    ChestPiece = 4,
    Gloves = 5,
    Last = 6
};

enum class ToolType : std::int32_t {
    None = 0,
    Block = 1,
    Weapons = 2,
    Pickaxe = 3,
    Axe = 4,
    Spade = 5,
    Hoe = 6,
    Bucket = 7,
    Sheers = 8,
    Last = 9,
};

// Numbered independently of BuffType: 1 is the strength group here, but a water breathing buff
// there.
enum class BuffGroup : std::int32_t {
    None = 0,
    StrengthBuffs = 1,
    UnderwaterBreathingBuffs = 2,
    JumpBuffs = 3,
    SpeedBuffs = 4,
    Defence = 5,
    Last = 6,
};

// None is 17, not 0, so a zero-initialised kind means Main. There is no Last; None holds the
// highest number. The furnace kinds 2 to 4 and the armour kinds 11 to 15 must stay contiguous for
// IsFurnaceSlot and IsArmourSlot.
enum class InventorySlotKind : std::int32_t {
    Main = 0,
    QuickBar = 1,
    FurnaceFuel = 2,
    FurnaceInput = 3,
    FurnaceOutput = 4,
    CraftingGrid = 5,
    CraftingOutput = 6,
    Chest = 7,
    AlchemyGrid = 8,
    AlchemyOutput = 9,
    Vial = 10,
    Boots = 11,
    Helmet = 12,
    Legs = 13,
    ChestPiece = 14,
    Hands = 15,
    DropIntoWorld = 16,
    None = 17,
};

// Input and Fuel are swapped compared with InventorySlotKind, so the two need an explicit mapping:
// FurnaceInput 3 minus FurnaceFuel 2 is 1, which is Fuel here, not Input.
enum class FurnaceSlot : std::int32_t { Input = 0, Fuel = 1, Output = 2 };

// Has no Last, so a bound taken from EmptyAllLeft, now 5, must move when a value is appended.
enum class RecipeItemState : std::int32_t {
    None = 0,
    Item = 1,
    Group = 2,
    CopyLastItem = 3,
    Empty = 4,
    EmptyAllLeft = 5
};

inline constexpr auto ItemTypeNames = MakeEnumNames<ItemType>({
    {ItemType::None, "None"},
    {ItemType::StoneAxe, "StoneAxe"},
    {ItemType::StoneSpade, "StoneSpade"},
    {ItemType::StoneSword, "StoneSword"},
    {ItemType::OakStick, "OakStick"},
    {ItemType::Block, "Block"},
    {ItemType::StonePickaxe, "StonePickaxe"},
    {ItemType::Coal, "Coal"},
    {ItemType::IronBar, "IronBar"},
    {ItemType::GoldBar, "GoldBar"},
    {ItemType::Bucket, "Bucket"},
    {ItemType::BucketOfWater, "BucketOfWater"},
    {ItemType::IronPickaxe, "IronPickaxe"},
    {ItemType::IronAxe, "IronAxe"},
    {ItemType::IronSpade, "IronSpade"},
    {ItemType::Sheers, "Sheers"},
    {ItemType::IronHoe, "IronHoe"},
    {ItemType::StoneHoe, "StoneHoe"},
    {ItemType::IronSword, "IronSword"},
    {ItemType::WheatSeeds, "WheatSeeds"},
    {ItemType::Wheat, "Wheat"},
    {ItemType::Vines, "Vines"},
    {ItemType::Hamburger, "Hamburger"},
    {ItemType::Banana, "Banana"},
    {ItemType::Apple, "Apple"},
    {ItemType::Orange, "Orange"},
    {ItemType::Steak, "Steak"},
    {ItemType::Watermelon, "Watermelon"},
    {ItemType::Potion, "Potion"},
    {ItemType::Minecart, "Minecart"},
    {ItemType::Experience, "Experience"},
    {ItemType::Helmet, "Helmet"},
    {ItemType::Legs, "Legs"},
    {ItemType::Boots, "Boots"},
    {ItemType::ChestPlate, "ChestPlate"},
    {ItemType::LeatherVest, "LeatherVest"},
    {ItemType::LeatherGloves, "LeatherGloves"},
    {ItemType::Last, "Last"},
});
// The + 1 brings Last itself into the checked range, so the build stops if a number from 0 up to
// and including Last has no name. The tables below carry no such check: a value added to their
// enumerations must be entered by hand.
static_assert(ItemTypeNames.CoversValuesBelow(static_cast<std::size_t>(ItemType::Last) + 1));

inline constexpr auto BuffTypeNames = MakeEnumNames<BuffType>({
    {BuffType::None, "None"},
    {BuffType::MinorWaterBreathing, "MinorWaterBreathing"},
    {BuffType::DoubleStrength, "DoubleStrength"},
    {BuffType::BaseSuperJump, "BaseSuperJump"},
    {BuffType::MajorSuperJump, "MajorSuperJump"},
    {BuffType::TripleStrength, "TripleStrength"},
    {BuffType::Last, "Last"},
});

inline constexpr auto ArmourTypeNames = MakeEnumNames<ArmourType>({
    {ArmourType::None, "None"},
    {ArmourType::Helmet, "Helmet"},
    {ArmourType::Legs, "Legs"},
    {ArmourType::Boots, "Boots"},
    {ArmourType::ChestPiece, "ChestPiece"},
    {ArmourType::Gloves, "Gloves"},
    {ArmourType::Last, "Last"},
});

inline constexpr auto ToolTypeNames = MakeEnumNames<ToolType>({
    {ToolType::None, "None"},
    {ToolType::Block, "Block"},
    {ToolType::Weapons, "Weapons"},
    {ToolType::Pickaxe, "Pickaxe"},
    {ToolType::Axe, "Axe"},
    {ToolType::Spade, "Spade"},
    {ToolType::Hoe, "Hoe"},
    {ToolType::Bucket, "Bucket"},
    {ToolType::Sheers, "Sheers"},
    {ToolType::Last, "Last"},
});

inline constexpr auto BuffGroupNames = MakeEnumNames<BuffGroup>({
    {BuffGroup::None, "None"},
    {BuffGroup::StrengthBuffs, "StrengthBuffs"},
    {BuffGroup::UnderwaterBreathingBuffs, "UnderwaterBreathingBuffs"},
    {BuffGroup::JumpBuffs, "JumpBuffs"},
    {BuffGroup::SpeedBuffs, "SpeedBuffs"},
    {BuffGroup::Defence, "Defence"},
    {BuffGroup::Last, "Last"},
});

// ItemDatabase::DeleteData takes its error text from here when it is given a kind it cannot
// delete.
inline constexpr auto InventorySlotKindNames = MakeEnumNames<InventorySlotKind>({
    {InventorySlotKind::Main, "Main"},
    {InventorySlotKind::QuickBar, "QuickBar"},
    {InventorySlotKind::FurnaceFuel, "FurnaceFuel"},
    {InventorySlotKind::FurnaceInput, "FurnaceInput"},
    {InventorySlotKind::FurnaceOutput, "FurnaceOutput"},
    {InventorySlotKind::CraftingGrid, "CraftingGrid"},
    {InventorySlotKind::CraftingOutput, "CraftingOutput"},
    {InventorySlotKind::Chest, "Chest"},
    {InventorySlotKind::AlchemyGrid, "AlchemyGrid"},
    {InventorySlotKind::AlchemyOutput, "AlchemyOutput"},
    {InventorySlotKind::Vial, "Vial"},
    {InventorySlotKind::Boots, "Boots"},
    {InventorySlotKind::Helmet, "Helmet"},
    {InventorySlotKind::Legs, "Legs"},
    {InventorySlotKind::ChestPiece, "ChestPiece"},
    {InventorySlotKind::Hands, "Hands"},
    {InventorySlotKind::DropIntoWorld, "DropIntoWorld"},
    {InventorySlotKind::None, "None"},
});

inline constexpr auto RecipeItemStateNames = MakeEnumNames<RecipeItemState>({
    {RecipeItemState::None, "None"},
    {RecipeItemState::Item, "Item"},
    {RecipeItemState::Group, "Group"},
    {RecipeItemState::CopyLastItem, "CopyLastItem"},
    {RecipeItemState::Empty, "Empty"},
    {RecipeItemState::EmptyAllLeft, "EmptyAllLeft"},
});

// Both ends count: Boots 11 to Hands 15 are armour, while the neighbours Vial 10 and DropIntoWorld
// 16 are not. A new armour slot with a number above 16 would need its own condition.
constexpr bool IsArmourSlot(InventorySlotKind kind) {
    return kind >= InventorySlotKind::Boots && kind <= InventorySlotKind::Hands;
}
// Covers 2 to 4, the same three kinds that DeleteData passes on to the furnace.
constexpr bool IsFurnaceSlot(InventorySlotKind kind) {
    return kind >= InventorySlotKind::FurnaceFuel && kind <= InventorySlotKind::FurnaceOutput;
}

}  // namespace Kestrovan
