/*
 * Turns the two chosen ingredient stacks into a potion, or has a pair that yields none remembered.
 * The stacks are mapped by item type to entries of the ingredient table, and those entries decide
 * the outcome and keep the pairs. Load has to run before Save writes anything.
 */
#include "items/crafting/AlchemyManager.h"

#include "saving/Saving.h"

namespace Kestrovan {

AlchemyManager::~AlchemyManager() {
    if (Instance == this) Instance = nullptr;
}

Saving& AlchemyManager::Store() const {
    return store != nullptr ? *store : *Saving::Instance;
}

Ingredient* AlchemyManager::Find(ItemType type) {
    Ingredient* found = nullptr;
    // A later record of the same item wins.
    for (Ingredient& i : ingredients)
        if (i.itemType == type) found = &i;
    return found;
}

bool AlchemyManager::CombineIngredients() {
    output = std::make_shared<ItemData>();
    if (firstIngredient == nullptr || secondIngredient == nullptr || firstIngredient->count < 1 ||
        secondIngredient->count < 1)
        return false;
    Ingredient* a = Find(firstIngredient->type);
    Ingredient* b = Find(secondIngredient->type);
    if (a == nullptr || b == nullptr) return false;
    if (a->SharesProperty(*b)) {
        output->type = ItemType::Potion;
        output->count = 1;
        output->buffs = a->Combine(*b);
        if (!output->buffs.empty()) return true;
        // Sharing a property without reaching a buff also counts as a failure, so this case goes
        // on to register the pair.
        output = nullptr;
    }
    a->RegisterCombination(*b);
    return false;
}

void AlchemyManager::Load() {
    loaded = true;
    // Pairs are stored under the table position, so reordering the table would hand them to other
    // ingredients.
    for (std::size_t i = 0; i < ingredients.size(); ++i)
        ingredients[i].LoadCombinations(Store(), static_cast<std::int32_t>(i));
}

void AlchemyManager::Save() {
    if (!loaded) return;
    for (std::size_t i = 0; i < ingredients.size(); ++i)
        ingredients[i].SaveCombinations(Store(), static_cast<std::int32_t>(i));
}

}  // namespace Kestrovan
