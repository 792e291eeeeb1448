/*
 * Compares the property lists of two ingredients pair by pair, turns same-group pairs into buffs
 * through BuffManager, and keeps a record of the pairs already tried. A tried pair is noted on
 * both ingredients, so either one can be saved under its own index. Loading adds to the set in
 * memory and does not clear it first.
 */
#include "items/crafting/Ingredient.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "items/BuffManager.h"
#include "saving/Saving.h"

namespace Kestrovan {

// A None against a real group passes here but adds nothing in Combine, so true does not promise a
// buff.
bool Ingredient::SharesProperty(const Ingredient& other) const {
    for (const IngredientProperty& p : ingredientProperties)
        for (const IngredientProperty& q : other.ingredientProperties)
            if (p.group == q.group || p.group == BuffGroup::None || q.group == BuffGroup::None) return true;
    return false;
}

// Strengths are summed before the lookup: 0.5 and 1.0 ask for the buff of 1.5. Without a
// BuffManager the result is empty.
std::vector<BuffType> Ingredient::Combine(const Ingredient& other) const {
    std::vector<BuffType> buffs;
    const BuffManager* manager = BuffManager::Instance;
    for (const IngredientProperty& p : ingredientProperties)
        for (const IngredientProperty& q : other.ingredientProperties)
            if (p.group == q.group)
                buffs.push_back(manager ? manager->GetBuffFromGroup(p.group, p.strength + q.strength)
                                        : BuffType::None);
    std::erase(buffs, BuffType::None);
    return buffs;
}

void Ingredient::RegisterCombination(Ingredient& other) {
    combinedWith.insert(other.itemType);
    other.combinedWith.insert(itemType);
}

void Ingredient::LoadCombinations(Saving& store, std::int32_t index) {
    const std::string key = fmt::format("{}{}", SavingTag, index);
    for (const std::int32_t v : store.GetIntArray(key)) {
        if (v <= 0 || v >= static_cast<std::int32_t>(ItemType::Last)) {
            engine::Debug::LogWarning(
                fmt::format("Ingredient {}: stored {} holds {}, no item type; skipped", index, key, v));
            continue;
        }
        combinedWith.insert(static_cast<ItemType>(v));
    }
}

void Ingredient::SaveCombinations(Saving& store, std::int32_t index) const {
    std::vector<std::int32_t> values;
    for (const ItemType t : combinedWith) values.push_back(static_cast<std::int32_t>(t));
    const std::string key = fmt::format("{}{}", SavingTag, index);
    // An empty set removes the key, so an older stored list cannot come back on the next load.
    if (values.empty())
        store.DeleteKey(key);
    else
        store.SetIntArray(key, values);
}

}  // namespace Kestrovan
