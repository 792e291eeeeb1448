#pragma once
// Interaction behaviour of a block; chooses the handler for clicks, placement and removal.
#include <cstdint>
#include <optional>
#include <string_view>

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

constexpr std::string_view BlockBehaviourKindName(BlockBehaviourKind value) {
    switch (value) {
        case BlockBehaviourKind::None:
            return "None";
        case BlockBehaviourKind::Default:
            return "Default";
        case BlockBehaviourKind::Water:
            return "Water";
        case BlockBehaviourKind::Chest:
            return "Chest";
        case BlockBehaviourKind::CraftingBench:
            return "CraftingBench";
        case BlockBehaviourKind::Sapling:
            return "Sapling";
        case BlockBehaviourKind::Seed:
            return "Seed";
        case BlockBehaviourKind::Door:
            return "Door";
        case BlockBehaviourKind::Furnace:
            return "Furnace";
        case BlockBehaviourKind::Ladder:
            return "Ladder";
        case BlockBehaviourKind::FencePost:
            return "FencePost";
        case BlockBehaviourKind::Last:
            return "Last";
    }
    return {};
}

constexpr std::optional<BlockBehaviourKind> ParseBlockBehaviourKind(std::string_view name) {
    for (int i = 0; i <= 11; ++i) {
        if (BlockBehaviourKindName(static_cast<BlockBehaviourKind>(i)) == name)
            return static_cast<BlockBehaviourKind>(i);
    }
    return std::nullopt;
}

}  // namespace Kestrovan
