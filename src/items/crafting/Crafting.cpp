/*
 * Matches the grid against the recipe list, shows the product and takes the inputs when it is
 * made. Each cell has two halves under one index: the view in craftingGrid and the shared stack in
 * craftingGridData. ItemDropped is the centre: it tidies the cells, picks the recipe and shows or
 * removes the output. CalculateMaxCraftCount calls it again whenever the possible count moves,
 * until that count settles. The stacks are shared pointers, so their counts can change from
 * outside, and Update looks for that.
 */
#include "items/crafting/Crafting.h"

#include "items/InventoryModel.h"
#include "items/ItemDatabase.h"
#include "items/ItemsPlayer.h"
#include "items/StackViewPool.h"
#include "items/crafting/GridReferences.h"

namespace Kestrovan {

Crafting::Crafting(std::vector<CraftingRecipe> recipes) : recipies(std::move(recipes)) {
    for (std::size_t k = 0; k < craftingGrid.size(); ++k) {
        craftingGrid[k].inventoryType = InventorySlotKind::CraftingGrid;
        craftingGrid[k].gridIndex = static_cast<std::int32_t>(k);
    }
    outputPosition.inventoryType = InventorySlotKind::CraftingOutput;
}

Crafting::~Crafting() {
    // Cleared only when it names this panel, so destroying an older panel leaves a newer one
    // installed.
    if (Instance == this) Instance = nullptr;
}

ItemStack Crafting::GridStack(std::int32_t cell) const {
    if (cell < 0 || cell >= static_cast<std::int32_t>(craftingGridData.size())) return nullptr;
    return craftingGridData[static_cast<std::size_t>(cell)];
}

// Stores the reference only: views, recipe and counts stay as they are until ItemDropped runs.
void Crafting::SetGridStack(std::int32_t cell, const ItemStack& stack) {
    if (cell < 0 || cell >= static_cast<std::int32_t>(craftingGridData.size())) return;
    craftingGridData[static_cast<std::size_t>(cell)] = stack;
}

void Crafting::SwapCells(std::int32_t a, std::int32_t b) {
    if (a < 0 || b < 0 || a >= 9 || b >= 9 || a == b) return;
    const auto i = static_cast<std::size_t>(a);
    const auto j = static_cast<std::size_t>(b);
    std::swap(craftingGridData[i], craftingGridData[j]);
    // Stack and view move together to keep both arrays in step, and each view is then told its new
    // cell.
    std::swap(craftingGrid[i].attachedChild, craftingGrid[j].attachedChild);
    if (craftingGrid[i].attachedChild) craftingGrid[i].attachedChild->ShowCell(craftingGrid[i]);
    if (craftingGrid[j].attachedChild) craftingGrid[j].attachedChild->ShowCell(craftingGrid[j]);
    ItemDropped(-1);
}

void Crafting::Show(std::int32_t fullGrid) {
    ClearGrid();
    for (const std::size_t k : BenchOnlyCells) craftingGrid[k].removeOnly = fullGrid != 1;
}

std::int32_t Crafting::DuplicateCount(std::size_t cell) const {
    return GridReferences::DuplicateCount(craftingGridData, cell);
}

// Compares cell by cell in fixed places, so a shifted pattern does not match. It asks for at least
// one item per cell; whether a stack can feed several cells is tested in CanCraftOnce.
bool Crafting::CheckIfCanCraft(const CraftingRecipe& recipe) const {
    for (std::size_t k = 0; k < CraftingRecipe::CellCount; ++k) {
        const ItemStack& stack = craftingGridData[k];
        const RecipeItemState state = recipe.itemStates[k];
        if (state == RecipeItemState::Empty) {
            // A surplus item spoils the match, while a stack that has run down to zero counts as
            // an empty cell.
            if (stack != nullptr && stack->count > 0) return false;
            continue;
        }
        if (craftingGrid[k].attachedChild == nullptr) return false;
        // A cell that shows an entry but feeds no items meets no demand.
        if (stack == nullptr || stack->count < 1) return false;
        if (state == RecipeItemState::Group && recipe.recipeGroups[k] != stack->group) return false;
        if (state == RecipeItemState::Item) {
            if (recipe.recipeItems[k] != stack->type) return false;
            if (recipe.recipeItems[k] == ItemType::Block && recipe.blockTypes[k] != stack->blockType)
                return false;
        }
    }
    return true;
}

void Crafting::ClearCell(std::size_t cell) {
    craftingGridData[cell] = nullptr;
    craftingGrid[cell].DetachChild();
}

// A valid index checks that one cell; -1 checks all nine and refreshes their counts. Any other
// value goes straight to the matching.
void Crafting::ItemDropped(std::int32_t index) {
    if (index >= 0 && index < static_cast<std::int32_t>(craftingGrid.size())) {
        const auto k = static_cast<std::size_t>(index);
        // The grid copy's stack was stored when it was dropped; only check it can feed.
        if (craftingGrid[k].attachedChild != nullptr && craftingGridData[k] != nullptr &&
            craftingGridData[k]->count < DuplicateCount(k))
            ClearCell(k);
    } else if (index == -1) {
        for (std::size_t k = 0; k < craftingGrid.size(); ++k) {
            StackView* entry = craftingGrid[k].attachedChild;
            const ItemStack& stack = craftingGridData[k];
            if (entry == nullptr || stack == nullptr) continue;
            if (stack->count < DuplicateCount(k))
                ClearCell(k);
            else if (stack->count < 1)
                craftingGrid[k].DetachChild();
            else
                entry->ShowCount(stack->count);
        }
    }
    for (const CraftingRecipe& recipe : recipies) {
        if (!CheckIfCanCraft(recipe)) continue;
        // The output view is kept while the same recipe still matches. The comparison is by
        // address, so recipies must not be reallocated while currentRecipe is set.
        if (currentRecipe == &recipe && outputItem != nullptr)
            CalculateMaxCraftCount();
        else
            ShowRecipeOutput(recipe);
        return;
    }
    currentRecipe = nullptr;
    // A view that has left the output cell is only forgotten, not detached.
    if (outputItem != nullptr && outputItem->ShownPlace().kind == InventorySlotKind::CraftingOutput)
        outputPosition.DetachChild();
    outputItem = nullptr;
    maxCraftCount = 0;
}

void Crafting::ShowRecipeOutput(const CraftingRecipe& recipe) {
    outputPosition.DetachChild();
    outputItem = nullptr;
    if (StackViewPool* views = StackViewPool::Current)
        outputItem = &views->ShowInCell(outputPosition, {InventorySlotKind::CraftingOutput, 0}, recipe.output,
                                        recipe.outputSubType, recipe.outputCount);
    craftingOutputData->count = recipe.outputCount;
    craftingOutputData->type = recipe.output;
    craftingOutputData->blockType = recipe.outputSubType;
    // Set before the count is worked out: CalculateMaxCraftCount may re-enter ItemDropped, which
    // would otherwise show this output a second time.
    currentRecipe = &recipe;
    amountToCraft = 1;
    CalculateMaxCraftCount();
}

void Crafting::CalculateMaxCraftCount() {
    const std::int32_t result = GridReferences::MaxCraftCount(craftingGridData);
    // An unchanged count ends the mutual calls with ItemDropped, which is why the new value is
    // stored before that call.
    if (maxCraftCount == result) return;
    maxCraftCount = result;
    ItemDropped(-1);
}

bool Crafting::CanCraftOnce() const {
    if (currentRecipe == nullptr || !CheckIfCanCraft(*currentRecipe)) return false;
    for (std::size_t k = 0; k < craftingGridData.size(); ++k) {
        const ItemStack& stack = craftingGridData[k];
        // With a DuplicateCount of 2, a stack of 1 passes CheckIfCanCraft but fails here.
        if (stack != nullptr && currentRecipe->itemStates[k] != RecipeItemState::Empty &&
            stack->count < DuplicateCount(k))
            return false;
    }
    return true;
}

void Crafting::ConsumeOnce() {
    if (currentRecipe == nullptr) return;
    ItemDatabase* database = ItemDatabase::Instance;
    // Every used cell takes its item before any cell is judged. A stack of 5 in three used cells
    // goes to 2; a check halfway would measure a count that still has to fall.
    for (std::size_t k = 0; k < craftingGridData.size(); ++k) {
        const ItemStack stack = craftingGridData[k];
        if (stack == nullptr || currentRecipe->itemStates[k] == RecipeItemState::Empty) continue;
        if (database != nullptr)
            InventoryModel::ChangeStackCount(stack, -1);
        else
            stack->count -= 1;
    }
    for (std::size_t k = 0; k < craftingGridData.size(); ++k) {
        const ItemStack stack = craftingGridData[k];
        if (stack == nullptr) continue;
        if (stack->count < 1) {
            ClearCell(k);
            continue;
        }
        if (craftingGrid[k].attachedChild != nullptr) craftingGrid[k].attachedChild->ShowCount(stack->count);
        // The cell keeps its view but stops feeding, so CheckIfCanCraft refuses a recipe that
        // needs it. With 2 items left and a DuplicateCount of 3, this happens.
        if (stack->count < DuplicateCount(k)) craftingGridData[k] = nullptr;
    }
}

void Crafting::CraftItem() {
    if (outputItem == nullptr) return;
    ConsumeOnce();
}

void Crafting::ClearGrid() {
    for (std::size_t k = 0; k < craftingGrid.size(); ++k) {
        // The in-use mark is reached through the stack, so it is taken off before the reference is
        // dropped.
        if (craftingGrid[k].attachedChild != nullptr && craftingGridData[k] != nullptr &&
            craftingGridData[k]->visuals != nullptr)
            craftingGridData[k]->visuals->ShowInUse(false);
        craftingGrid[k].DetachChild();
        craftingGridData[k] = nullptr;
    }
    outputPosition.DetachChild();
    outputItem = nullptr;
    CalculateMaxCraftCount();
    currentRecipe = nullptr;
}

void Crafting::ClearGridItem(std::int32_t cell) {
    if (cell < 0 || cell >= static_cast<std::int32_t>(craftingGrid.size())) return;
    const auto k = static_cast<std::size_t>(cell);
    // A copy, because ClearCell empties the array entry and the stack is still needed below. The
    // in-use mark stays on while another cell refers to the same stack.
    const ItemStack stack = craftingGridData[k];
    ClearCell(k);
    bool stillUsed = false;
    for (const ItemStack& other : craftingGridData)
        stillUsed = stillUsed || (stack != nullptr && other == stack);
    if (!stillUsed && stack != nullptr && stack->visuals != nullptr) stack->visuals->ShowInUse(false);
    ItemDropped(-1);
}

void Crafting::ShowItemDroppedIntoWorld() {
    if (currentRecipe == nullptr || !CanCraftOnce()) return;
    if (ItemDatabase* database = ItemDatabase::Instance) {
        const ItemsPlayer* player = ItemsPlayer::Current;
        const glm::vec3 at = player != nullptr ? player->Position() + player->Forward() : glm::vec3(0.0f);
        database->SpawnPickUp(craftingOutputData->type, craftingOutputData->blockType,
                              craftingOutputData->count, at, false, true);
    }
    ConsumeOnce();
    // The cell lets go of the view without DetachChild, so the DetachChild of a following
    // ShowRecipeOutput does not reach it.
    if (outputItem != nullptr && outputPosition.attachedChild == outputItem)
        outputPosition.attachedChild = nullptr;
    outputItem = nullptr;
    currentRecipe = nullptr;
    ItemDropped(-1);
}

// Judged by views, so a cell that ConsumeOnce left showing without a stack still counts as filled.
bool Crafting::IsGridEmpty() const {
    for (const ItemCell& cell : craftingGrid)
        if (cell.attachedChild != nullptr) return false;
    return true;
}

// With a recipe, the matching is repeated only when the count has moved; without one it runs on
// each call.
void Crafting::Update() {
    if (currentRecipe != nullptr)
        CalculateMaxCraftCount();
    else
        ItemDropped(-1);
}

}  // namespace Kestrovan
