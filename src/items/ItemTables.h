#pragma once
// Every authored table of the item subsystem, as loaded from assets/ (ItemTableLoader).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "blocks/BlockType.h"
#include "items/Buff.h"
#include "items/ItemData.h"
#include "items/ItemEffects.h"
#include "items/ItemSpawner.h"
#include "items/crafting/CraftingRecipe.h"
#include "items/crafting/Ingredient.h"
#include "items/crafting/SmeltingTables.h"

namespace Kestrovan {

struct ItemTables {
    // Index = ItemType, always ItemType::Last entries.
    std::vector<ItemData> items;
    // Index = ItemGroup.
    std::vector<ItemCategory> superGroups;
    // Index = ItemType.
    std::vector<Tools> tools;
    std::vector<Armour> armour;
    std::vector<Food> food;
    std::vector<ItemData> startingInventory;
    std::vector<ItemData> startingQuickbar;
    std::int32_t maxInventorySize = 40;
    std::int32_t quickBarSize = 9;
    float maxHunger = 100.0f;
    // Hunger lost per swing, per swimming step and per jump; positive amounts.
    float toolSwingingDecrease = 0.01f;
    float swimmingDecrease = 0.01f;
    float jumpingDecrease = 0.05f;

    std::map<std::string, ItemSpawner, std::less<>> drops;
    std::vector<CraftingRecipe> recipes;
    std::vector<HeatSourceData> heatSources;
    std::vector<SmeltingData> smelting;
    std::vector<Ingredient> ingredients;
    // Index = BuffType, always BuffType::Last entries.
    std::vector<Buff> buffs;
    std::vector<BlockType> chestCapacityBlockTypes;
    std::vector<std::int32_t> chestCapacities;

    std::vector<std::string> errors;

    // Every table at its fallback size and with default entries.
    static ItemTables Defaults();
};

}  // namespace Kestrovan
