/*
 * Models brewing as references to inventory stacks, which stay where they are until a potion is
 * taken. A stack put in a grid cell is passed on to AlchemyManager by ItemDropped; CraftPotion has
 * the manager combine the pair and CreateRecipeIcon offers the result in the output cell.
 * TakeOutput then moves the potion into the inventory and charges the ingredients. The grid data
 * here and the manager's two ingredients must agree, so each change to one has to reach the other.
 */
#include "items/crafting/Alchemy.h"

#include "items/InventoryModel.h"
#include "items/ItemDatabase.h"
#include "items/StackViewPool.h"
#include "items/crafting/AlchemyManager.h"
#include "items/crafting/GridReferences.h"

namespace Kestrovan {

Alchemy::Alchemy() {
    for (std::size_t k = 0; k < craftingGrid.size(); ++k) {
        craftingGrid[k].inventoryType = InventorySlotKind::AlchemyGrid;
        craftingGrid[k].gridIndex = static_cast<std::int32_t>(k);
    }
    outputPosition.inventoryType = InventorySlotKind::AlchemyOutput;
}

Alchemy::~Alchemy() {
    if (Instance == this) Instance = nullptr;
}

ItemStack Alchemy::GridStack(std::int32_t cell) const {
    return cell >= 0 && cell < 2 ? craftingGridData[static_cast<std::size_t>(cell)] : nullptr;
}

// Changes the panel's own grid only; CraftPotion reads the manager's ingredients, so ItemDropped
// has to follow. A cell out of range is ignored.
void Alchemy::SetGridStack(std::int32_t cell, const ItemStack& stack) {
    if (cell >= 0 && cell < 2) craftingGridData[static_cast<std::size_t>(cell)] = stack;
}

void Alchemy::Show(std::int32_t fullGrid) {
    ClearGrid();
    // Any value of fullGrid other than 1 makes both cells remove-only.
    for (ItemCell& cell : craftingGrid) cell.removeOnly = fullGrid != 1;
}

std::int32_t Alchemy::DuplicateCount(std::size_t cell) const {
    return GridReferences::DuplicateCount(craftingGridData, cell);
}

void Alchemy::ItemDropped(std::int32_t c) {
    if (c >= 0 && c < 2 && craftingGrid[static_cast<std::size_t>(c)].attachedChild != nullptr) {
        const auto k = static_cast<std::size_t>(c);
        // One stack may lie in both cells if it has enough items. With a count of 1 and a
        // DuplicateCount of 2, the cell just dropped on is emptied again.
        if (craftingGridData[k] != nullptr && craftingGridData[k]->count < DuplicateCount(k)) {
            craftingGrid[k].DetachChild();
            craftingGridData[k] = nullptr;
        }
    }
    // Runs for an index out of range too, which makes ItemDropped(-1) a plain sync of the manager
    // with the grid.
    if (AlchemyManager* manager = AlchemyManager::Instance) {
        manager->firstIngredient = craftingGridData[0];
        manager->secondIngredient = craftingGridData[1];
    }
}

void Alchemy::CraftPotion() {
    AlchemyManager* manager = AlchemyManager::Instance;
    if (manager == nullptr || manager->firstIngredient == nullptr || manager->secondIngredient == nullptr)
        return;
    if (manager->CombineIngredients()) CreateRecipeIcon();
}

void Alchemy::CreateRecipeIcon() {
    AlchemyManager* manager = AlchemyManager::Instance;
    if (manager == nullptr || manager->output == nullptr) return;
    outputPosition.DetachChild();
    outputItem = nullptr;
    // The panel keeps a clone, while TakeOutput works from the manager's own output.
    craftingOutputData = manager->output->Clone();
    if (StackViewPool* views = StackViewPool::Current)
        outputItem =
            &views->ShowInCell(outputPosition, {InventorySlotKind::AlchemyOutput, 0}, manager->output->type,
                               manager->output->blockType, manager->output->count);
    amountToCraft = 1;
    CalculateMaxCraftCount();
}

void Alchemy::CleanAlchemyManager(std::int32_t c) {
    AlchemyManager* manager = AlchemyManager::Instance;
    if (c < 0 || c > 1) return;
    const auto k = static_cast<std::size_t>(c);
    const ItemStack stack = craftingGridData[k];
    craftingGrid[k].DetachChild();
    craftingGridData[k] = nullptr;
    // The in-use mark stays if the other cell (1 - k) still refers to the same stack.
    if (stack != nullptr && stack->visuals != nullptr && craftingGridData[1 - k] != stack)
        stack->visuals->ShowInUse(false);
    if (manager != nullptr) {
        (c == 1 ? manager->secondIngredient : manager->firstIngredient) = nullptr;
        // The offered potion no longer matches the grid, so it is withdrawn and CraftPotion has to
        // run again.
        manager->output = nullptr;
    }
    craftingOutputData = std::make_shared<ItemData>();
    outputPosition.DetachChild();
    outputItem = nullptr;
}

void Alchemy::ClearGrid() {
    for (std::size_t k = 0; k < craftingGrid.size(); ++k) {
        // No look at the other cell is needed here, unlike in CleanAlchemyManager, as both are
        // being emptied.
        if (craftingGridData[k] != nullptr && craftingGridData[k]->visuals != nullptr)
            craftingGridData[k]->visuals->ShowInUse(false);
        craftingGrid[k].DetachChild();
        craftingGridData[k] = nullptr;
    }
    outputPosition.DetachChild();
    outputItem = nullptr;
    if (AlchemyManager* manager = AlchemyManager::Instance) {
        manager->firstIngredient = nullptr;
        manager->secondIngredient = nullptr;
    }
    CalculateMaxCraftCount();
}

void Alchemy::CalculateMaxCraftCount() {
    maxCraftCount = GridReferences::MaxCraftCount(craftingGridData);
}

bool Alchemy::IsGridEmpty() const {
    // Judged by the views attached to the cells, so a stack set only through SetGridStack does not
    // count.
    return craftingGrid[0].attachedChild == nullptr && craftingGrid[1].attachedChild == nullptr;
}

void Alchemy::TakeOutput(StackView& entry, ItemCell& target) {
    AlchemyManager* manager = AlchemyManager::Instance;
    ItemDatabase* database = ItemDatabase::Instance;
    // Copies of the shared pointers keep both stacks alive while the grid lets go of them below.
    const ItemStack first = craftingGridData[0];
    const ItemStack second = craftingGridData[1];
    if (manager == nullptr || database == nullptr || manager->output == nullptr || first == nullptr ||
        second == nullptr)
        return;
    // The same stack in both cells pays for both ingredients, so it needs 2 items. Checked before
    // anything is added, so a short stack yields no potion.
    const std::int32_t need = first == second ? 2 : 1;
    if (first->count < need || second->count < need) return;
    const ItemData potion = *manager->output;
    // Only an empty quick bar cell receives the potion directly; for any other target the database
    // picks the place and returns it.
    if (target.inventoryType == InventorySlotKind::QuickBar && target.attachedChild == nullptr) {
        ItemData content(database->Definition(potion.type), potion.blockType, potion.count);
        content.buffs = potion.buffs;
        database->UpdateQuickBarInventory(target.gridIndex, content);
        if (ItemStack slot = database->QuickBarStack(target.gridIndex))
            slot->SaveData(database->Store(), target.gridIndex, InventorySlotKind::QuickBar);
    } else {
        const ItemDatabase::Place place = database->AddItem(
            InventorySlotKind::None, potion.type, potion.blockType, potion.count, false, potion.buffs);
        const ItemStack stack = place.kind == InventorySlotKind::QuickBar
                                    ? database->QuickBarStack(place.index)
                                    : database->MainStack(place.index);
        if (stack != nullptr) stack->SaveData(database->Store(), place.index, place.kind);
    }
    // Brewing uses the ingredients: one item of each.
    InventoryModel::ChangeStackCount(first, -1);
    // With one stack in both cells both calls hit it, taking the 2 items that need asked for.
    InventoryModel::ChangeStackCount(second, -1);
    manager->output = nullptr;
    craftingOutputData = std::make_shared<ItemData>();
    // The panel's pointers to the entry are dropped before ShowEmptied sends it back to its pool,
    // where it may be reused.
    if (outputPosition.attachedChild == &entry) outputPosition.attachedChild = nullptr;
    if (outputItem == &entry) outputItem = nullptr;
    entry.ShowEmptied();
    for (std::size_t k = 0; k < craftingGridData.size(); ++k) {
        // The lower bound of 1 clears used-up stacks. A stack of 3 lying in both cells is now down
        // to 1: cell 0 lets go, and cell 1 can keep it as its only user.
        if (craftingGridData[k] != nullptr && craftingGridData[k]->count < std::max(1, DuplicateCount(k))) {
            craftingGrid[k].DetachChild();
            craftingGridData[k] = nullptr;
        }
    }
    // Passes the remaining ingredients to the manager, so the next CraftPotion does not use a
    // stack that has left the grid.
    ItemDropped(-1);
    CalculateMaxCraftCount();
}

}  // namespace Kestrovan
