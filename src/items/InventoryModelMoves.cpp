// The model's moves into the panels and out of the inventory: the crafted products' delivery,
// a stack into a furnace or a chest slot, and a stack thrown into the world.
#include <algorithm>

#include "items/ChestManager.h"
#include "items/InventoryModel.h"
#include "items/ItemDatabase.h"
#include "items/ItemsPlayer.h"
#include "items/crafting/Crafting.h"
#include "items/crafting/FurnaceManager.h"

namespace Kestrovan {

// Repeats the current recipe up to currentAmountToCraft times, placing each craft's products
// before consuming its inputs. CanCraftOnce is asked again before each round, so running out of
// inputs ends the loop early and what was made so far stays delivered.
void InventoryModel::DeliverCrafted(std::optional<InventoryPlace> freeCell) {
    Crafting* crafting = Crafting::Instance;
    ItemDatabase* database = ItemDatabase::Instance;
    if (crafting == nullptr || database == nullptr || crafting->currentRecipe == nullptr) return;
    // Copied, so the loop keeps one recipe even if currentRecipe changes while inputs are
    // consumed.
    const CraftingRecipe recipe = *crafting->currentRecipe;
    // An amount of zero or less still asks for one craft.
    const std::int32_t wanted = std::max(1, crafting->currentAmountToCraft);
    ItemStack placed;
    InventoryPlace at;
    for (std::int32_t crafted = 0; crafted < wanted && crafting->CanCraftOnce(); ++crafted) {
        // Where this craft's products fit whole: the stack of the last one, the chosen cell on the
        // first, else wherever GetItem puts them.
        if (placed != nullptr && placed->SameContent(recipe.output, recipe.outputSubType, {}) &&
            placed->FreeSlots() >= recipe.outputCount) {
            // With an outputCount of 4 and a stack limit of 10, the first craft places 4 and the
            // second raises it to 8; the third finds 2 free slots and goes to AddItem instead.
            placed->count += recipe.outputCount;
        } else if (placed == nullptr && freeCell && freeCell->kind == InventorySlotKind::QuickBar) {
            ItemData product(database->Definition(recipe.output), recipe.outputSubType, recipe.outputCount);
            database->UpdateQuickBarInventory(freeCell->index, product);
            at = *freeCell;
            placed = database->QuickBarStack(at.index);
        } else {
            // True only while nothing has been placed yet, so a chosen main cell counts for the
            // first product alone.
            const bool emptyMainCell =
                placed == nullptr && freeCell && freeCell->kind == InventorySlotKind::Main;
            const ItemDatabase::Place place =
                database->AddItem(emptyMainCell ? InventorySlotKind::Main : InventorySlotKind::None,
                                  recipe.output, recipe.outputSubType, recipe.outputCount, emptyMainCell);
            at = {place.kind, place.index};
            placed = at.kind == InventorySlotKind::QuickBar ? database->QuickBarStack(at.index)
                                                            : database->MainStack(at.index);
        }
        crafting->ConsumeOnce();
        // SaveData writes the main keys for every kind but the quick bar, so no other kind may
        // reach it.
        if (placed != nullptr &&
            (at.kind == InventorySlotKind::Main || at.kind == InventorySlotKind::QuickBar))
            placed->SaveData(database->Store(), at.index, at.kind);
    }
    crafting->amountToCraft = 1;
    crafting->currentAmountToCraft = 1;
}

// Offers the furnace a clone and forgets the source only once AcceptStack agrees, so a refusal
// leaves the inventory as it was.
bool InventoryModel::MoveIntoFurnace(InventoryPlace from, InventorySlotKind kind, StackView* view) {
    FurnaceManager* furnaces = FurnaceManager::Instance;
    const ItemStack stack = StackAt(from);
    if (furnaces == nullptr || stack == nullptr) return false;
    const ItemStack content = stack->Clone();
    content->visuals = view;
    content->gridIndex.clear();
    if (!furnaces->AcceptStack(kind, content)) return false;
    Forget(from);
    furnaces->SaveCurrentData();
    return true;
}

bool InventoryModel::MoveIntoChest(InventoryPlace from, std::int32_t slot, StackView* view) {
    ChestManager* chests = ChestManager::Instance;
    const ItemStack stack = StackAt(from);
    if (chests == nullptr || stack == nullptr) return false;
    const ItemStack content = stack->Clone();
    content->visuals = view;
    content->gridIndex.clear();
    // The clone is already taken, so whatever Forget does to the source stack cannot reach what
    // the chest receives.
    Forget(from);
    chests->ItemChanged(slot, content);
    return true;
}

bool InventoryModel::ThrowIntoWorld(InventoryPlace place) {
    const ItemStack stack = StackAt(place);
    ItemDatabase* database = ItemDatabase::Instance;
    if (stack == nullptr || database == nullptr || stack->count <= 0) return false;
    const ItemsPlayer* player = ItemsPlayer::Current;
    // One forward vector ahead of the player, or the world origin when there is no current player.
    const glm::vec3 at = player != nullptr ? player->Position() + player->Forward() : glm::vec3(0.0f);
    database->SpawnPickUp(stack->type, stack->blockType, stack->count, at, false, true, stack->buffs);
    return true;
}

}  // namespace Kestrovan
