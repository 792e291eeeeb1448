/*
 * Looks up tool values by item kind and wears down the held stack. UseTool takes the uses left
 * from DurabilityLeft, then either breaks a tool and empties the hand, or stores the new wear,
 * shows it and saves the stack.
 */
#include "items/ToolManager.h"

#include <algorithm>

#include "items/InventoryModel.h"
#include "items/ItemDatabase.h"
#include "items/ItemsPlayer.h"

namespace Kestrovan {

ToolManager::~ToolManager() {
    if (Instance == this) Instance = nullptr;
}

const Tools& ToolManager::GetTool(const ItemData* stack) const {
    static const Tools hand;
    const std::size_t i = stack != nullptr ? static_cast<std::size_t>(stack->type) : 0;
    if (i < toolBaseValues.size()) return toolBaseValues[i];
    return toolBaseValues.empty() ? hand : toolBaseValues.front();
}

std::int32_t ToolManager::DurabilityLeft(const ItemData& stack) const {
    const Tools& tool = GetTool(&stack);
    // FullDurability marks an unworn tool, whose uses are read from the table at each call.
    return stack.durability == ItemData::FullDurability ? tool.maxDurability : stack.durability;
}

void ToolManager::UseTool(std::int32_t amount, const ItemStack& held) {
    if (held == nullptr || held->count < 1) return;
    const Tools& tool = GetTool(held.get());
    if (tool.maxDurability <= 0 || held->superGroup() != ItemCategory::Tools) return;
    // With 5 uses left and an amount of 1 the stack keeps 4; with 1 left it reaches 0 and breaks.
    const std::int32_t left = DurabilityLeft(*held) - amount;
    if (left < 1) {
        // One tool breaks; the next one of the stack starts new.
        held->durability = ItemData::FullDurability;
        if (ItemDatabase::Instance != nullptr)
            InventoryModel::ChangeStackCount(held, -std::min(amount, held->count));
        // held is a reference and may be the very pointer this call replaces, so nothing reads it
        // afterwards.
        if (ItemsPlayer::Current != nullptr) ItemsPlayer::Current->SetCurrentTool(nullptr);
        return;
    }
    held->durability = std::min(left, tool.maxDurability);
    if (held->visuals != nullptr) {
        held->visuals->ShowWear(tool.WearLeft(held->durability));
        InventoryModel::Save(held->visuals->ShownPlace());
    } else if (ItemDatabase* database = ItemDatabase::Instance) {
        // A stack without a view is saved only if the database finds a place for it.
        const ItemDatabase::Place place = database->Locate(held.get());
        if (place.index >= 0) held->SaveData(database->Store(), place.index, place.kind);
    }
}

}  // namespace Kestrovan
