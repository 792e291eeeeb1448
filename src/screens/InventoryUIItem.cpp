/*
 * Turns presses and drops on an entry into count, split and merge requests, then brings label,
 * cell and pool state into line. Stacks are looked up afresh through Place(), so kind and index
 * must be right before data() is read. A right press makes a split half that shares the source's
 * cell but has no index. The source's count stays whole until ResolveSplit or CombineObjects takes
 * the half off; CancelSplittingStack only restores the label.
 */
#include "screens/InventoryUIItem.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "items/ArmourManager.h"
#include "items/InventoryModel.h"
#include "items/ItemEffects.h"
#include "items/crafting/Crafting.h"
#include "screens/InventoryEntries.h"

namespace Kestrovan::Screens {

ItemStack InventoryUIItem::data() const {
    return InventoryModel::StackAt(Place());
}

void InventoryUIItem::SetData(ItemStack stack) {
    // Tested before the move, which may leave the parameter null whatever was passed.
    const bool clear = stack == nullptr;
    InventoryModel::Store(Place(), std::move(stack));
    if (clear) inventoryIndex = -1;
}

void InventoryUIItem::Reset(ItemType type, BlockType blockType) {
    inventoryIndex = -1;
    visualIndex = -1;
    splitParentInventoryIndex = -1;
    SetSpriteIcon(type, blockType);
}

void InventoryUIItem::Reset(std::int32_t cellNumber, std::int32_t index, std::int32_t view) {
    inventoryIndex = index;
    visualIndex = view;
    splitParentInventoryIndex = -1;
    // Also makes the kind Main, which data() needs below. Index and view must already be set,
    // because the cell is remembered in the stack under that view.
    UpdateGridIndex(cellNumber, InventorySlotKind::Main);
    if (ItemStack stack = data()) SetSpriteIcon(stack->type, stack->blockType);
}

void InventoryUIItem::SetSpriteIcon(ItemType type, BlockType blockType) {
    shownType = type;
    shownBlock = blockType;
}

void InventoryUIItem::UpdateDurability(const Armour& piece) {
    durabilityFraction = piece.WearLeft();
}

void InventoryUIItem::UpdateDurability(const Tools& tool, std::int32_t left) {
    if (tool.maxDurability <= 0) return;
    durabilityFraction = tool.WearLeft(left);
}

void InventoryUIItem::UpdateCountLabel(std::int32_t n) {
    countLabel = n == 1 ? std::string() : fmt::format("x{}", n);
}

// True does not mean the entry is still in use: with 5 in the stack, -5 returns true with the
// entry already in the pool, while -6 is refused.
bool InventoryUIItem::UpdateCount(std::int32_t delta, bool save) {
    const ItemStack stack = data();
    switch (InventoryModel::ChangeCount(Place(), delta, save)) {
        case InventoryModel::CountChange::Refused:
            return false;
        case InventoryModel::CountChange::Emptied:
            ReturnToPool();
            return true;
        case InventoryModel::CountChange::Changed:
            UpdateCountLabel(stack->count);
            return true;
    }
    return false;
}

void InventoryUIItem::SaveCurrent() {
    InventoryModel::Save(Place());
}

void InventoryUIItem::DeleteSaveData() {
    InventoryModel::Forget(Place());
}

std::int32_t InventoryUIItem::ResolveSplit() {
    ItemStack stack = data();
    if (stack == nullptr) return 0;
    // Worked out before the count changes: a stack of 5 keeps 2, so the delta is -3 and 3 is
    // returned.
    const InventoryModel::Split split = InventoryModel::SplitOf(stack->count);
    UpdateCount(split.kept - stack->count, true);
    return split.taken;
}

void InventoryUIItem::CancelSplittingStack() {
    if (!IsSplitHalf()) return;
    InventoryEntries* pool = InventoryEntries::Instance();
    // The half carries its source's kind, so that kind and the parent index find the source. No
    // count is given back, since none was taken.
    if (InventoryUIItem* source = pool ? pool->FindItem(splitParentInventoryIndex, inventoryType) : nullptr)
        if (ItemStack s = source->data()) source->UpdateCountLabel(s->count);
    splitParentInventoryIndex = -1;
    ReturnToPool();
}

bool InventoryUIItem::CanCombine(const InventoryUIItem& other) const {
    const ItemStack a = data();
    const ItemStack b = other.data();
    if (a == nullptr || b == nullptr) return false;
    return InventoryModel::CanMerge(*a, *b, b->count);
}

void InventoryUIItem::ReturnToPool() {
    // A stack must not go on naming an entry that the pool will hand out for something else.
    if (ItemStack shown = data(); shown != nullptr && shown->visuals == this) shown->visuals = nullptr;
    // A split half shares its source's cell without being its child; clearing without this test
    // would blank the source.
    if (originalParent != nullptr && originalParent->attachedChild == this)
        originalParent->attachedChild = nullptr;
    originalParent = nullptr;
    // Left set, this would block every later split in QuickAction.
    if (lastClicked == this) lastClicked = nullptr;
    if (InventoryEntries* pool = InventoryEntries::Instance()) pool->Return(*this);
}

// Split halves are settled first, then whole stacks. Each false return comes before any change to
// either entry.
bool InventoryUIItem::CombineObjects(InventoryUIItem* o, bool keepCrafting) {
    if (o == nullptr || o == this) return false;
    if (o->originalParent != nullptr && o->originalParent->inventoryType == InventorySlotKind::CraftingGrid)
        return false;
    // Both entries name one stack, which cannot be merged into itself. Split halves pass, as their
    // amount comes from the source.
    if (o->inventoryIndex == inventoryIndex && o->inventoryType == inventoryType && !IsSplitHalf() &&
        !o->IsSplitHalf())
        return false;
    InventoryEntries* pool = InventoryEntries::Instance();
    // The half holds no stack, so the amount comes from the source: with 7 there and 10 in the
    // receiver, 4 move and leave 3 and 14.
    const auto mergeHalf = [&](InventoryUIItem& half, InventoryUIItem& receiver) {
        InventoryUIItem* source =
            pool ? pool->FindItem(half.splitParentInventoryIndex, half.inventoryType) : nullptr;
        if (source == nullptr) return false;
        const ItemStack from = source->data();
        const ItemStack into = receiver.data();
        if (from == nullptr || into == nullptr || into->count < 1) return false;
        const std::int32_t c = from->count;
        const InventoryModel::Split split = InventoryModel::SplitOf(c);
        // Checked for the moving part alone, and before the source shrinks, because nothing below
        // puts the amount back.
        if (!InventoryModel::CanMerge(*into, *from, split.taken)) return false;
        source->UpdateCount(split.kept - c, true);
        receiver.UpdateCount(split.taken, true);
        half.splitParentInventoryIndex = -1;
        half.ReturnToPool();
        return true;
    };
    if (IsSplitHalf()) return mergeHalf(*this, *o);
    if (o->IsSplitHalf()) return mergeHalf(*o, *this);
    const ItemStack mine = data();
    if (mine == nullptr || mine->count < 1) return false;
    const ItemStack theirs = o->data();
    if (theirs != nullptr && theirs->count >= 1) {
        if (!InventoryModel::CanMerge(*mine, *theirs, theirs->count)) return false;
        // In a crafting cell this entry keeps its own stack and takes the other's in, the reverse
        // of the merge below.
        if (originalParent != nullptr && originalParent->inventoryType == InventorySlotKind::CraftingGrid) {
            InventoryModel::Merge(o->Place(), Place());
            UpdateCountLabel(mine->count);
            return true;
        }
        // Read now because the kind is overwritten before it is needed.
        const bool fromOutput = inventoryType == InventorySlotKind::CraftingOutput;
        InventoryModel::Merge(Place(), o->Place());
        inventoryIndex = o->inventoryIndex;
        inventoryType = o->inventoryType;
        // Relinked before o is returned: ReturnToPool clears the stack's link only while it still
        // names o.
        theirs->visuals = this;
        UpdateCountLabel(theirs->count);
        if (fromOutput && Crafting::Instance != nullptr && !keepCrafting) Crafting::Instance->CraftItem();
        o->ReturnToPool();
        return true;
    }
    return false;
}

void InventoryUIItem::UpdateGridIndex(std::int32_t n, InventorySlotKind k) {
    const InventorySlotKind oldKind = inventoryType;
    if (k == InventorySlotKind::Main || k == InventorySlotKind::QuickBar) {
        previousGridIndex = gridIndex;
        gridIndex = n;
        inventoryType = k;
    }
    // For these kinds the entry's kind and grid index stay as they were; a caller that needs the
    // new kind must set it itself.
    if (k == InventorySlotKind::FurnaceFuel || k == InventorySlotKind::FurnaceInput ||
        k == InventorySlotKind::FurnaceOutput || k == InventorySlotKind::CraftingGrid ||
        k == InventorySlotKind::CraftingOutput || k == InventorySlotKind::Chest)
        return;
    if ((oldKind == InventorySlotKind::CraftingGrid || oldKind == InventorySlotKind::CraftingOutput) &&
        Crafting::Instance != nullptr)
        Crafting::Instance->ItemDropped(-1);
    ItemStack stack = data();
    if (visualIndex >= 0 && k == InventorySlotKind::Main && stack != nullptr) {
        bool changed = false;
        // One remembered cell per view, with -1 for views not placed yet: a list of size 1 and
        // view 3 gets three entries, and only the last is then filled.
        while (static_cast<std::int32_t>(stack->gridIndex.size()) <= visualIndex) {
            stack->gridIndex.push_back(-1);
            changed = true;
        }
        // Taken after the list has grown, since growing may move its elements.
        std::int32_t& remembered = stack->gridIndex[static_cast<std::size_t>(visualIndex)];
        changed = changed || remembered != gridIndex;
        remembered = gridIndex;
        // A view rebuilt as it was writes nothing.
        if (changed) SaveCurrent();
    }
}

void InventoryUIItem::ShowMoved(InventoryPlace place) {
    inventoryType = place.kind;
    inventoryIndex = place.index;
}

void InventoryUIItem::ShowUnequipped() {
    if (originalParent != nullptr && IsArmourSlot(originalParent->inventoryType)) UnequipArmour(false);
}

void InventoryUIItem::UnequipArmour(bool returnToPool) {
    if (originalParent != nullptr) {
        ItemCell* cell = originalParent;
        // Emptied before the event, so that a listener finds the cell without its child.
        cell->attachedChild = nullptr;
        if (cell->lostChildEvent) cell->lostChildEvent();
        cell->removeOnly = false;
    }
    if (ItemStack stack = data()) stack->isEquipedArmour = false;
    if (returnToPool) ReturnToPool();
}

InventoryUIItem* InventoryUIItem::QuickAction() {
    // Asks the cell, not the entry's kind, which UpdateGridIndex leaves unchanged for a crafting
    // cell.
    if (originalParent != nullptr && originalParent->inventoryType == InventorySlotKind::CraftingGrid) {
        if (Crafting::Instance != nullptr) Crafting::Instance->ClearGridItem(originalParent->gridIndex);
        return nullptr;
    }
    if (inventoryType == InventorySlotKind::CraftingOutput) {
        // Delivery consumes the inputs of each craft itself.
        TakeCraftedOutput(nullptr);
        return nullptr;
    }
    ItemStack stack = data();
    InventoryEntries* pool = InventoryEntries::Instance();
    // A single item cannot be halved, and only one half may be carried at a time.
    if (inPool || stack == nullptr || stack->count < 2 || lastClicked != nullptr || pool == nullptr)
        return nullptr;
    InventoryUIItem& half = pool->Get();
    // Must precede the copies, as it wipes the indices. The half's inventoryIndex stays -1, so the
    // stack still belongs to the source alone.
    half.Reset(stack->type, stack->blockType);
    half.groupIndex = groupIndex;
    half.gridIndex = gridIndex;
    half.visualIndex = visualIndex;
    half.inventoryType = inventoryType;
    half.splitParentInventoryIndex = inventoryIndex;
    // Only labels change: a stack of 7 shows 3 here and 4 on the half, while its count stays 7.
    UpdateCountLabel(stack->count / 2);
    half.UpdateCountLabel(stack->count - stack->count / 2);
    half.originalParent = originalParent;
    half.state = DragState::FollowingMouse;
    lastClicked = &half;
    return &half;
}

void InventoryUIItem::QuickActionAll() {
    if (inventoryType == InventorySlotKind::CraftingOutput && Crafting::Instance != nullptr) {
        // Both amounts are set before QuickAction takes the output. For other kinds this is an
        // ordinary right press.
        Crafting::Instance->amountToCraft = Crafting::Instance->maxCraftCount;
        Crafting::Instance->currentAmountToCraft = Crafting::Instance->amountToCraft;
    }
    QuickAction();
}

}  // namespace Kestrovan::Screens
