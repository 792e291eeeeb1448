#pragma once
// One alchemy ingredient: its buff groups with strengths, and the ingredients it was tried with
// without result.
#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

#include "items/ItemEnums.h"

namespace Kestrovan {

class Saving;

struct IngredientProperty {
    BuffGroup group = BuffGroup::None;
    float strength = 0.0f;
};

class Ingredient {
public:
    static constexpr std::string_view SavingTag = "ingredientComboData";

    ItemType itemType = ItemType::None;
    std::vector<IngredientProperty> ingredientProperties{IngredientProperty{}};
    std::set<ItemType> combinedWith;

    // Some property of each has the same group; None matches any group.
    bool SharesProperty(const Ingredient& other) const;
    // The buff of every same-group pair of properties, Nones removed.
    std::vector<BuffType> Combine(const Ingredient& other) const;
    void RegisterCombination(Ingredient& other);
    void LoadCombinations(Saving& store, std::int32_t index);
    void SaveCombinations(Saving& store, std::int32_t index) const;
};

}  // namespace Kestrovan
