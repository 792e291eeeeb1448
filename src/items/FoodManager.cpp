/*
 * Looks up food values by item kind and eats one item from a stack, taking it off through
 * InventoryModel and applying its buffs through BuffManager.
 */
#include "items/FoodManager.h"

#include "items/BuffManager.h"
#include "items/InventoryModel.h"
#include "items/ItemDatabase.h"

namespace Kestrovan {

FoodManager::~FoodManager() {
    if (Instance == this) Instance = nullptr;
}

const Food* FoodManager::GetFood(const ItemData* stack) const {
    if (stack == nullptr) return nullptr;
    // The item kind is the table index; a kind beyond the table has no food values.
    const auto i = static_cast<std::size_t>(stack->type);
    return i < foodBaseValues.size() ? &foodBaseValues[i] : nullptr;
}

std::optional<Food> FoodManager::EatFrom(const ItemStack& stack) {
    if (stack == nullptr || stack->count < 1 || stack->superGroup() != ItemCategory::Food)
        return std::nullopt;
    const Food* food = GetFood(stack.get());
    if (food == nullptr) return std::nullopt;
    Food eaten = *food;
    // A potion's buffs come with the stack, other food's with its kind.
    std::vector<BuffType> buffs = eaten.buffTypes;
    // Gathered before the count drops, because taking the last item clears the stack.
    buffs.insert(buffs.end(), stack->buffs.begin(), stack->buffs.end());
    if (ItemDatabase::Instance != nullptr) InventoryModel::ChangeStackCount(stack, -1);
    if (BuffManager::Instance != nullptr)
        for (const BuffType b : buffs) BuffManager::Instance->ApplyBuff(b);
    return eaten;
}

}  // namespace Kestrovan
