#pragma once
// The entry of one stack in one place: what a screen draws and drags. An entry never holds its
// stack: it finds it by its slot kind and index, and leaves the rules (counts, splits, merges,
// moves) to InventoryModel, keeping only the cells, the drag and what it shows. Entries come
// from and return to the entry pool (InventoryEntries). Every stack view in a cell is an entry.
// No drawing. Main thread only.
#include <cstdint>
#include <string>

#include "interaction/InventoryEntryLink.h"
#include "items/ItemCell.h"
#include "items/ItemData.h"
#include "items/StackView.h"
#include "screens/DropGridItem.h"

namespace Kestrovan {
class Armour;
class Tools;
}  // namespace Kestrovan

namespace Kestrovan::Screens {

enum class DragState : std::int32_t { None = 0, PressingDown = 1, Dragging = 2, FollowingMouse = 3 };

class InventoryUIItem final : public StackView, public CarriedEntry {
public:
    static inline InventoryUIItem* lastClicked = nullptr;

    DragState state = DragState::None;
    bool swapWithTarget = true;
    InventorySlotKind inventoryType = InventorySlotKind::Main;
    std::int32_t inventoryIndex = -1;
    ItemCell* originalParent = nullptr;
    std::int32_t splitParentInventoryIndex = -1;
    std::int32_t groupIndex = -1;
    std::int32_t gridIndex = -1;
    std::int32_t previousGridIndex = -1;
    std::int32_t visualIndex = -1;
    float durabilityFraction = 1.0f;
    std::string countLabel;
    ItemType shownType = ItemType::None;
    BlockType shownBlock = BlockType::Uncalculated;
    // Tinted while its stack feeds a crafting or alchemy cell.
    bool inUse = false;
    bool inPool = false;

    InventoryPlace Place() const { return {inventoryType, inventoryIndex}; }
    // The stack by kind and index; none for an index below 0 or an empty place.
    ItemStack data() const;
    // Stores the stack into the container of the entry's kind; none also forgets the index.
    void SetData(ItemStack stack);
    bool OnQuickBar() const { return inventoryType == InventorySlotKind::QuickBar; }
    bool IsSplitHalf() const { return splitParentInventoryIndex >= 0; }

    void Reset(ItemType type, BlockType blockType);
    void Reset(std::int32_t cellNumber, std::int32_t index, std::int32_t view);
    void SetSpriteIcon(ItemType type, BlockType blockType);
    void UpdateDurability(const Armour& piece);
    void UpdateDurability(const Tools& tool, std::int32_t durabilityLeft);
    void UpdateCountLabel(std::int32_t n);

    // Adds delta to the stack; at exactly 0 the stack's stored state goes, the stack empties and
    // the entry returns to the pool. A change below 0 is refused (false).
    bool UpdateCount(std::int32_t delta, bool save);
    void SaveCurrent();
    void DeleteSaveData();
    // The stack keeps the smaller half; the other is returned.
    std::int32_t ResolveSplit();
    void CancelSplittingStack() override;
    bool CanCombine(const InventoryUIItem& other) const;
    bool CombineObjects(InventoryUIItem* other, bool keepCrafting);
    void UpdateGridIndex(std::int32_t cellNumber, InventorySlotKind kind);
    void UnequipArmour(bool returnToPool);
    // A right press: starts carrying half of the stack; the new half, or none.
    InventoryUIItem* QuickAction();
    void QuickActionAll();

    // What the rules tell the view.
    InventoryPlace ShownPlace() const override { return Place(); }
    void ShowCount(std::int32_t count) override { UpdateCountLabel(count); }
    void ShowWear(float fraction) override { durabilityFraction = fraction; }
    void ShowInUse(bool used) override { inUse = used; }
    void ShowIcon(ItemType type, BlockType blockType) override { SetSpriteIcon(type, blockType); }
    void ShowEmptied() override { ReturnToPool(); }
    void ShowMoved(InventoryPlace place) override;
    void ShowUnequipped() override;
    void ShowCell(ItemCell& cell) override { originalParent = &cell; }

    // The entry a cell shows; none for an empty cell.
    static InventoryUIItem* In(const ItemCell& cell) {
        return static_cast<InventoryUIItem*>(cell.attachedChild);
    }
    // Places the entry in the cell; an entry already there goes to this one's old cell unless
    // noSwap.
    void AttachTo(ItemCell& cell, bool clearOldCell, bool noSwap);

    // Moves (see InventoryMoves.cpp).
    void DropOnGrid(ItemCell& target);
    void DropItemIntoWorld();
    void SnapBack();
    void DragEnded(ItemCell* cell);
    void TakeCraftedOutput(ItemCell* target);
    void SwapWith(ItemCell& cell);

private:
    void DropOnSpecialGrid(ItemCell& target);
    InventoryUIItem* CreateGridCopy(ItemCell& target);
    void MoveIntoArmourSlot(ItemCell& target);
    void PlaceSplitHalf(ItemCell& target, InventoryUIItem& source);
    void MoveInto(ItemCell& target);
    void DropIntoChest(ItemCell& target);
    void ReturnToPool();
};

}  // namespace Kestrovan::Screens
