/*
 * Fixes the number of each interaction kind and builds a compile-time table that gives both
 * directions, number to name and name to number. The block table loader reads the "eventType"
 * field through the parse function, so the spellings in the table are part of the asset format.
 */
#pragma once
// Interaction behaviour of a block; chooses the handler for clicks, placement and removal.
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/EnumNames.h"

namespace Kestrovan {

enum class BlockBehaviourKind : std::int32_t {
    None = 0,
    Default = 1,
    Water = 2,
    Chest = 3,
    CraftingBench = 4,
    Sapling = 5,
    Seed = 6,
    Door = 7,
    Furnace = 8,
    Ladder = 9,
    FencePost = 10,
    Last = 11,
};

inline constexpr auto BlockBehaviourKindNames = MakeEnumNames<BlockBehaviourKind>({
    {BlockBehaviourKind::None, "None"},
    {BlockBehaviourKind::Default, "Default"},
    {BlockBehaviourKind::Water, "Water"},
    {BlockBehaviourKind::Chest, "Chest"},
    {BlockBehaviourKind::CraftingBench, "CraftingBench"},
    {BlockBehaviourKind::Sapling, "Sapling"},
    {BlockBehaviourKind::Seed, "Seed"},
    {BlockBehaviourKind::Door, "Door"},
    {BlockBehaviourKind::Furnace, "Furnace"},
    {BlockBehaviourKind::Ladder, "Ladder"},
    {BlockBehaviourKind::FencePost, "FencePost"},
    {BlockBehaviourKind::Last, "Last"},
});
// Last has a name too, so the bound is 11 + 1 = 12. A kind added before Last moves Last up and
// needs its own row.
static_assert(BlockBehaviourKindNames.CoversValuesBelow(static_cast<std::size_t>(BlockBehaviourKind::Last) +
                                                        1));

constexpr std::string_view BlockBehaviourKindName(BlockBehaviourKind value) {
    return BlockBehaviourKindNames.ToString(value);
}

constexpr std::optional<BlockBehaviourKind> ParseBlockBehaviourKind(std::string_view name) {
    return BlockBehaviourKindNames.TryParse(name);
}

}  // namespace Kestrovan
