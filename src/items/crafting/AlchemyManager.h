#pragma once
// The alchemy ingredients with their remembered pairs, and the pair in the two cells.
#include <vector>

#include "items/ItemData.h"
#include "items/crafting/Ingredient.h"

namespace Kestrovan {

class Saving;

class AlchemyManager {
public:
    static inline AlchemyManager* Instance = nullptr;

    std::vector<Ingredient> ingredients;
    ItemStack firstIngredient;
    ItemStack secondIngredient;
    // The last brewed potion, or none.
    ItemStack output;
    Saving* store = nullptr;
    // Set by Load: before it nothing is written.
    bool loaded = false;

    explicit AlchemyManager(std::vector<Ingredient> table) : ingredients(std::move(table)) {}
    ~AlchemyManager();
    AlchemyManager(const AlchemyManager&) = delete;
    AlchemyManager& operator=(const AlchemyManager&) = delete;

    // A potion when the pair shares a group and reaches a buff; otherwise the pair is
    // remembered in both ingredients. True when a potion was made.
    bool CombineIngredients();
    void Load();
    void Save();
    Ingredient* Find(ItemType type);

private:
    Saving& Store() const;
};

}  // namespace Kestrovan
