#pragma once
// The crafting panel: nine cells that refer to inventory stacks (the stacks stay in their
// slots), the first recipe whose pattern the grid fills, and how often it can be made. Only
// cells 4, 5, 7 and 8 are open without a bench. Model only. Main thread only.
#include <array>
#include <cstdint>
#include <vector>

#include "items/ItemCell.h"
#include "items/ItemData.h"
#include "items/crafting/CraftingRecipe.h"

namespace Kestrovan {

class Crafting {
public:
    static inline Crafting* Instance = nullptr;
    static constexpr std::array<std::size_t, 5> BenchOnlyCells{0, 1, 2, 3, 6};

    // In match order; the first that the grid fills wins.
    std::vector<CraftingRecipe> recipies;
    std::array<ItemCell, CraftingRecipe::CellCount> craftingGrid{};
    ItemCell outputPosition;
    std::array<ItemStack, CraftingRecipe::CellCount> craftingGridData{};
    ItemStack craftingOutputData = std::make_shared<ItemData>();
    const CraftingRecipe* currentRecipe = nullptr;
    // The product's view in the output cell, from the installed StackViewPool.
    StackView* outputItem = nullptr;
    std::int32_t maxCraftCount = 0;
    std::int32_t amountToCraft = 1;
    std::int32_t currentAmountToCraft = 1;

    explicit Crafting(std::vector<CraftingRecipe> recipes);
    ~Crafting();
    Crafting(const Crafting&) = delete;
    Crafting& operator=(const Crafting&) = delete;

    // fullGrid 1: at a bench, all nine cells; otherwise the small grid.
    void Show(std::int32_t fullGrid);
    void ItemDropped(std::int32_t index);
    std::int32_t DuplicateCount(std::size_t cell) const;
    void CalculateMaxCraftCount();
    // One delivery's inputs: one item off every used cell's stack.
    void CraftItem();
    void ConsumeOnce();
    bool CanCraftOnce() const;
    void ClearGrid();
    void ClearGridItem(std::int32_t cell);
    void ShowItemDroppedIntoWorld();
    void ShowRecipeOutput(const CraftingRecipe& recipe);
    bool IsGridEmpty() const;
    bool CheckIfCanCraft(const CraftingRecipe& recipe) const;
    // One frame while the panel is open.
    void Update();

    ItemStack GridStack(std::int32_t cell) const;
    void SetGridStack(std::int32_t cell, const ItemStack& stack);
    void SwapCells(std::int32_t a, std::int32_t b);

private:
    void ClearCell(std::size_t cell);
};

}  // namespace Kestrovan
