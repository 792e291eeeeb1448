#pragma once
// The alchemy panel: two ingredient cells that refer to inventory stacks, an output cell and a
// vial cell. Taking the potion uses one item of each ingredient. Model only. Main thread only.
#include <array>
#include <cstdint>

#include "items/ItemCell.h"
#include "items/ItemData.h"

namespace Kestrovan {

class Alchemy {
public:
    static inline Alchemy* Instance = nullptr;

    std::array<ItemCell, 2> craftingGrid{};
    ItemCell outputPosition;
    std::array<ItemStack, 2> craftingGridData{};
    ItemStack craftingOutputData = std::make_shared<ItemData>();
    ItemStack vialData = std::make_shared<ItemData>();
    // The potion's view in the output cell, from the installed StackViewPool.
    StackView* outputItem = nullptr;
    std::int32_t maxCraftCount = 0;
    std::int32_t amountToCraft = 1;
    std::int32_t currentAmountToCraft = 1;

    Alchemy();
    ~Alchemy();
    Alchemy(const Alchemy&) = delete;
    Alchemy& operator=(const Alchemy&) = delete;

    void Show(std::int32_t fullGrid);
    void ItemDropped(std::int32_t cell);
    void CraftPotion();
    void CreateRecipeIcon();
    void CleanAlchemyManager(std::int32_t cell);
    void ClearGrid();
    void CalculateMaxCraftCount();
    std::int32_t DuplicateCount(std::size_t cell) const;
    bool IsGridEmpty() const;
    // The potion entry dropped on an inventory cell: the potion joins the inventory and each
    // ingredient loses one item.
    void TakeOutput(StackView& entry, ItemCell& target);

    ItemStack GridStack(std::int32_t cell) const;
    void SetGridStack(std::int32_t cell, const ItemStack& stack);
};

}  // namespace Kestrovan
