#pragma once
// One crafting recipe: what each of the nine cells demands, and what it makes.
#include <array>
#include <cstdint>

#include "blocks/BlockType.h"
#include "blocks/ItemGroup.h"
#include "items/ItemEnums.h"

namespace Kestrovan {

class CraftingRecipe {
public:
    static constexpr std::size_t CellCount = 9;

    std::array<RecipeItemState, CellCount> itemStates{};
    std::array<ItemGroup, CellCount> recipeGroups{};
    std::array<ItemType, CellCount> recipeItems{};
    std::array<BlockType, CellCount> blockTypes{};
    ItemType output = ItemType::None;
    BlockType outputSubType = BlockType::Uncalculated;
    std::int32_t outputCount = 1;
};

}  // namespace Kestrovan
