// Moves of an entry between cells: merging, placing a split half, swapping, moving, the special
// cells, the crafted product and throwing a stack into the world. The stacks move through
// InventoryModel; the entry follows its content from cell to cell.
#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "items/ArmourManager.h"
#include "items/ChestManager.h"
#include "items/InventoryModel.h"
#include "items/ItemDatabase.h"
#include "items/crafting/Alchemy.h"
#include "items/crafting/Crafting.h"
#include "screens/InventoryEntries.h"
#include "screens/InventoryUIItem.h"

namespace Kestrovan::Screens {

namespace {

bool IsGrid(const ItemCell* cell, InventorySlotKind kind) {
    return cell != nullptr && cell->inventoryType == kind;
}

}  // namespace

void DropGridItem::AttachChild(InventoryUIItem& e, bool clearOldCell, bool /*placeAtOnce*/, bool noSwap) {
    e.AttachTo(*this, clearOldCell, noSwap);
}

// Relinks entries and cells without calling InventoryModel. Unless noSwap is set, another occupant
// first goes to this entry's old cell; that inner call passes noSwap as true, so it cannot recurse
// further.
void InventoryUIItem::AttachTo(ItemCell& cell, bool clearOldCell, bool noSwap) {
    InventoryUIItem* occupant = In(cell);
    if (!noSwap && occupant != nullptr && occupant != this && originalParent != nullptr &&
        originalParent != &cell)
        occupant->AttachTo(*originalParent, clearOldCell, true);
    // After a swap the old cell already names the former occupant, and the last test keeps that
    // link from being cleared.
    if (clearOldCell && originalParent != nullptr && originalParent != &cell &&
        originalParent->attachedChild == this)
        originalParent->attachedChild = nullptr;
    cell.attachedChild = this;
    originalParent = &cell;
    UpdateGridIndex(cell.gridIndex, cell.inventoryType);
}

// Tries the cases in order, and the first that fits ends the drop. Each exit runs finish, so even
// a refused drop ends the carry with the state at None and lastClicked no longer naming this
// entry.
void InventoryUIItem::DropOnGrid(ItemCell& target) {
    const auto finish = [&] {
        state = DragState::None;
        if (lastClicked == this) lastClicked = nullptr;
    };
    Crafting* crafting = Crafting::Instance;
    // An entry back in the pool shows nothing any more.
    if (inPool) return finish();
    if (target.inventoryType == InventorySlotKind::DropIntoWorld) {
        DropItemIntoWorld();
        return finish();
    }
    // An armour slot is in this state while it holds a piece, since MoveIntoArmourSlot sets the
    // flag.
    if (target.removeOnly) {
        SnapBack();
        return finish();
    }
    // The alchemy product can go only to a main or quick-bar cell; on another target it stays
    // where it is.
    if (inventoryType == InventorySlotKind::AlchemyOutput) {
        if (target.OnMainOrQuickbar() && Alchemy::Instance != nullptr)
            Alchemy::Instance->TakeOutput(*this, target);
        return finish();
    }
    // The entry in a crafting cell is a copy of a stack that still lies in the inventory, so
    // dragging it out clears the grid cell and moves no stack.
    if (IsGrid(originalParent, InventorySlotKind::CraftingGrid) &&
        target.inventoryType != InventorySlotKind::CraftingGrid) {
        if (crafting != nullptr)
            crafting->ClearGridItem(originalParent->gridIndex);
        else
            ReturnToPool();
        return finish();
    }
    // The target is only a wish here: TakeCraftedOutput uses it if it is an empty main or
    // quick-bar cell.
    if (inventoryType == InventorySlotKind::CraftingOutput &&
        target.inventoryType != InventorySlotKind::CraftingGrid) {
        TakeCraftedOutput(&target);
        return finish();
    }
    if (IsGrid(originalParent, InventorySlotKind::AlchemyGrid) &&
        target.inventoryType != InventorySlotKind::AlchemyGrid) {
        if (Alchemy::Instance != nullptr)
            Alchemy::Instance->CleanAlchemyManager(originalParent->gridIndex);
        else
            ReturnToPool();
        return finish();
    }
    // Below this point the target is a main or quick-bar cell.
    if (!target.OnMainOrQuickbar()) {
        DropOnSpecialGrid(target);
        return finish();
    }
    // Read before CombineObjects, so the test after the merge does not depend on what merging does
    // to the split fields.
    const bool half = IsSplitHalf();
    InventoryUIItem* occupant = In(target);
    if (occupant != nullptr && occupant != this && CombineObjects(occupant, false)) {
        if (!half && !inPool) AttachTo(target, true, true);
        return finish();
    }
    // A target with group 1 or higher takes only entries of its own group: an entry of group 2 is
    // refused by a cell of group 3 but may go on to one of group 0. Merging was tried first and is
    // not held to this.
    if (target.groupIndex != groupIndex && target.groupIndex >= 1) return finish();
    if (half) {
        InventoryEntries* pool = InventoryEntries::Instance();
        // Until it is placed, a half keeps its source's kind in inventoryType, so kind and parent
        // index together find the source.
        InventoryUIItem* source = pool ? pool->FindItem(splitParentInventoryIndex, inventoryType) : nullptr;
        if (source == nullptr) {
            engine::Debug::LogWarning("Null split parent");
            return finish();
        }
        if (target.attachedChild != nullptr) {
            // An occupied cell abandons the half: the source keeps everything.
            CancelSplittingStack();
            return finish();
        }
        PlaceSplitHalf(target, *source);
        return finish();
    }
    if (swapWithTarget && originalParent != nullptr && occupant != nullptr && occupant != this) {
        // Two entries showing the same place have nothing to exchange.
        if (occupant->inventoryIndex == inventoryIndex && occupant->inventoryType == inventoryType) {
            SnapBack();
            return finish();
        }
        occupant->state = DragState::None;
        // The occupant swaps into this entry's old cell, and SwapWith relinks both sides. It finds
        // this entry through that cell.
        occupant->SwapWith(*originalParent);
        return finish();
    }
    if (occupant == nullptr) MoveInto(target);
    finish();
}

// Turns the half into a stack of its own: a clone of the source's stack, with the count that
// ResolveSplit returns.
void InventoryUIItem::PlaceSplitHalf(ItemCell& target, InventoryUIItem& source) {
    const ItemStack from = source.data();
    if (from == nullptr) return;
    const ItemStack content = from->Clone();
    content->count = source.ResolveSplit();
    // The clone starts with no grid positions, since those copied from the source belong to the
    // source's stack.
    content->gridIndex.clear();
    const auto placed = InventoryModel::PlaceStack(*content, {target.inventoryType, target.gridIndex});
    if (!placed) return;
    // The place comes from the model's answer rather than from target, and data() below looks the
    // new stack up by it.
    inventoryType = placed->kind;
    inventoryIndex = placed->index;
    splitParentInventoryIndex = -1;
    if (ItemStack stack = data()) {
        stack->visuals = this;
        UpdateCountLabel(stack->count);
    }
    // The old cell is not cleared, because it belongs to the source, which stays there;
    // OnPointerDown only lent it to the half.
    AttachTo(target, false, true);
}

// The model moves first: if it refuses, the entry, both cells and the armour are still untouched.
void InventoryUIItem::MoveInto(ItemCell& target) {
    if (originalParent == nullptr) return;
    ItemCell* oldCell = originalParent;
    const auto placed = InventoryModel::MoveStack(Place(), {target.inventoryType, target.gridIndex});
    if (!placed) return;
    inventoryType = placed->kind;
    inventoryIndex = placed->index;
    if (ItemStack stack = data()) stack->visuals = this;
    // Leaving an armour slot takes the piece off and lifts removeOnly, so the slot accepts a drop
    // again.
    if (IsArmourSlot(oldCell->inventoryType)) {
        if (ArmourManager::Instance != nullptr)
            ArmourManager::Instance->UnequipArmour(
                ArmourManager::InventoryToArmourType(oldCell->inventoryType));
        oldCell->removeOnly = false;
    }
    // Uses the saved cell, as AttachTo then points originalParent at the target.
    oldCell->LoseChild();
    AttachTo(target, true, true);
}

// Exchanges two whole stacks and both entries' cells. A half has no stack of its own to exchange,
// so it is turned away.
void InventoryUIItem::SwapWith(ItemCell& cell) {
    if (IsSplitHalf()) return;
    InventoryUIItem* other = In(cell);
    if (other == nullptr || other == this) return;
    const ItemStack mine = data();
    const ItemStack theirs = other->data();
    // A refusal comes before any entry or cell has changed, so nothing has to be undone.
    if (!InventoryModel::SwapStacks(Place(), other->Place())) return;
    // The entries follow their content.
    std::swap(inventoryIndex, other->inventoryIndex);
    // With index and kind exchanged, entries at 2 and 5 of one kind end at 5 and 2, where their
    // contents now lie.
    std::swap(inventoryType, other->inventoryType);
    theirs->visuals = this;
    mine->visuals = other;
    // Saved because originalParent is overwritten before the other entry is sent to the old cell.
    ItemCell* myCell = originalParent;
    cell.attachedChild = this;
    originalParent = &cell;
    if (myCell != nullptr) {
        myCell->attachedChild = other;
        other->originalParent = myCell;
    }
}

// Picks the rule by the target's kind. A plain return means the drop is refused and the entry
// stays in its cell; DropOnGrid still ends the carry.
void InventoryUIItem::DropOnSpecialGrid(ItemCell& target) {
    const InventorySlotKind kind = target.inventoryType;
    const ItemStack stack = data();
    if (kind == InventorySlotKind::Chest) return DropIntoChest(target);
    if (IsArmourSlot(kind)) {
        ArmourManager* armour = ArmourManager::Instance;
        // An armour slot takes only a whole stack, and only while empty; the next test also
        // demands the slot's own item group.
        if (stack == nullptr || armour == nullptr || IsSplitHalf() || target.attachedChild != nullptr) return;
        if (stack->group != ArmourManager::SlotGroup(kind)) return;
        armour->EquipStack(stack, ArmourManager::InventoryToArmourType(kind));
        MoveIntoArmourSlot(target);
        return;
    }
    if (kind == InventorySlotKind::FurnaceInput || kind == InventorySlotKind::FurnaceFuel) {
        // The move is the last operand, so it is tried only for a whole stack from another kind of
        // place, and the links below change only if it succeeds.
        if (IsSplitHalf() || inventoryType == kind || !InventoryModel::MoveIntoFurnace(Place(), kind, this))
            return;
        if (originalParent != nullptr) originalParent->LoseChild();
        inventoryType = kind;
        // Each furnace cell is a kind of its own, so its index is 0.
        inventoryIndex = 0;
        target.attachedChild = this;
        originalParent = &target;
        return;
    }
    if (kind == InventorySlotKind::CraftingGrid || kind == InventorySlotKind::AlchemyGrid) {
        // A whole stack from outside the main cells and quick bar is not copied into a grid. The
        // one move allowed is between two crafting cells, which exchange their places.
        if (originalParent != nullptr && !originalParent->OnMainOrQuickbar() && !IsSplitHalf()) {
            if (kind == InventorySlotKind::CraftingGrid && IsGrid(originalParent, kind) &&
                Crafting::Instance != nullptr)
                Crafting::Instance->SwapCells(originalParent->gridIndex, target.gridIndex);
            return;
        }
        if (target.attachedChild != nullptr) return;
        // The dragged entry keeps its inventory cell; the grid gets a second entry. The panel
        // learns of the stack inside this call, before ItemDropped tells it of the drop.
        InventoryUIItem* copy = CreateGridCopy(target);
        if (copy == nullptr) return;
        if (kind == InventorySlotKind::CraftingGrid && Crafting::Instance != nullptr)
            Crafting::Instance->ItemDropped(target.gridIndex);
        if (kind == InventorySlotKind::AlchemyGrid && Alchemy::Instance != nullptr)
            Alchemy::Instance->ItemDropped(target.gridIndex);
    }
}

// Makes a grid entry that refers to an inventory stack without moving it. Returns null, with no
// entry taken from the pool, when there is no pool, source or stack.
InventoryUIItem* InventoryUIItem::CreateGridCopy(ItemCell& target) {
    InventoryEntries* pool = InventoryEntries::Instance();
    if (pool == nullptr) return nullptr;
    InventoryUIItem* shownBy = this;
    if (IsSplitHalf()) {
        // The grid refers to the whole source stack; the half goes away.
        InventoryUIItem* source = pool->FindItem(splitParentInventoryIndex, inventoryType);
        // The source is looked up before the split is cancelled, while the half's parent index is
        // still valid.
        if (source == nullptr) return nullptr;
        CancelSplittingStack();
        shownBy = source;
    }
    const ItemStack stack = shownBy->data();
    if (stack == nullptr) return nullptr;
    InventoryUIItem& copy = pool->Get();
    copy.Reset(stack->type, stack->blockType);
    copy.UpdateCountLabel(stack->count);
    copy.inventoryType = target.inventoryType;
    copy.inventoryIndex = target.gridIndex;
    copy.originalParent = &target;
    target.attachedChild = &copy;
    if (target.inventoryType == InventorySlotKind::CraftingGrid && Crafting::Instance != nullptr)
        Crafting::Instance->SetGridStack(target.gridIndex, stack);
    if (target.inventoryType == InventorySlotKind::AlchemyGrid && Alchemy::Instance != nullptr)
        Alchemy::Instance->SetGridStack(target.gridIndex, stack);
    // The inventory entry remains the stack's view; the copy is never put in its place.
    if (stack->visuals == nullptr) stack->visuals = shownBy;
    shownBy->inUse = true;
    return &copy;
}

// Relinks the cells and marks the stack as worn, but leaves inventoryType and inventoryIndex as
// they are, so data() goes on reading the same place.
void InventoryUIItem::MoveIntoArmourSlot(ItemCell& target) {
    target.attachedChild = this;
    target.removeOnly = true;
    if (target.lostChildEvent) target.lostChildEvent();
    originalParent = &target;
    if (ItemStack stack = data()) stack->isEquipedArmour = true;
}

// Needs an open chest and the item database. There are three cases: placing a half, moving within
// the chest, and bringing a stack in from outside.
void InventoryUIItem::DropIntoChest(ItemCell& target) {
    ChestManager* chests = ChestManager::Instance;
    ItemDatabase* database = ItemDatabase::Instance;
    if (chests == nullptr || database == nullptr || chests->CurrentChest() == nullptr) return;
    const std::int32_t slot = target.gridIndex;
    InventoryUIItem* occupant = In(target);
    if (IsSplitHalf()) {
        InventoryEntries* pool = InventoryEntries::Instance();
        InventoryUIItem* source = pool ? pool->FindItem(splitParentInventoryIndex, inventoryType) : nullptr;
        // A half goes only into an empty slot; otherwise the split is cancelled.
        if (source == nullptr || occupant != nullptr) return CancelSplittingStack();
        const ItemStack from = source->data();
        if (from == nullptr) return CancelSplittingStack();
        const ItemStack content = from->Clone();
        // Resolved only after the last check that could refuse, so the source is not split for a
        // drop that then fails.
        content->count = source->ResolveSplit();
        content->visuals = this;
        content->gridIndex.clear();
        splitParentInventoryIndex = -1;
        inventoryType = InventorySlotKind::Chest;
        inventoryIndex = slot;
        chests->ItemChanged(slot, content);
        target.attachedChild = this;
        originalParent = &target;
        return;
    }
    const ItemStack stack = data();
    if (stack == nullptr) return;
    if (inventoryType == InventorySlotKind::Chest) {
        if (inventoryIndex == slot) return;
        const std::int32_t from = inventoryIndex;
        chests->MoveItem(*stack, from, slot);
        // Within the chest an occupied slot means a swap: moving from slot 3 to 7 sends the
        // occupant to 3 and into the old cell. Only without an occupant does the old cell lose its
        // child.
        if (occupant != nullptr) {
            occupant->inventoryIndex = from;
            if (originalParent != nullptr) {
                originalParent->attachedChild = occupant;
                occupant->originalParent = originalParent;
            }
        } else if (originalParent != nullptr) {
            originalParent->LoseChild();
        }
        inventoryIndex = slot;
        target.attachedChild = this;
        originalParent = &target;
        chests->SaveCurrentChest();
        return;
    }
    if (occupant != nullptr) {
        // A stack from outside is never swapped with the occupant: it merges or stays where it
        // was.
        if (!occupant->CanCombine(*this)) return;
        InventoryModel::Merge(Place(), occupant->Place());
        if (ItemStack into = occupant->data()) occupant->UpdateCountLabel(into->count);
        if (originalParent != nullptr) originalParent->LoseChild();
        ReturnToPool();
        return;
    }
    // As in the furnace case, the links change only after the model has accepted the move.
    if (!InventoryModel::MoveIntoChest(Place(), slot, this)) return;
    if (originalParent != nullptr) originalParent->LoseChild();
    inventoryType = InventorySlotKind::Chest;
    inventoryIndex = slot;
    target.attachedChild = this;
    originalParent = &target;
}

// Target may be null. Without a current recipe nothing is taken and the product stays in its cell.
void InventoryUIItem::TakeCraftedOutput(ItemCell* target) {
    Crafting* crafting = Crafting::Instance;
    if (crafting == nullptr || ItemDatabase::Instance == nullptr || crafting->currentRecipe == nullptr)
        return;
    // Off the output cell first, so that re-matching after the crafts cannot hand this entry out.
    if (originalParent != nullptr && originalParent->attachedChild == this)
        originalParent->attachedChild = nullptr;
    originalParent = nullptr;
    if (crafting->outputItem == this) crafting->outputItem = nullptr;
    // An unsuitable target is passed on as no place at all, which leaves the choice to the model.
    InventoryModel::DeliverCrafted(
        target != nullptr && target->OnMainOrQuickbar() && target->attachedChild == nullptr
            ? std::optional<InventoryPlace>(InventoryPlace{target->inventoryType, target->gridIndex})
            : std::nullopt);
    ReturnToPool();
    // The crafts have changed the stacks, so the grid is matched again; -1 names no particular
    // cell.
    crafting->ItemDropped(-1);
}

void InventoryUIItem::DropItemIntoWorld() {
    Crafting* crafting = Crafting::Instance;
    // The entry is only a grid copy, so the cell is cleared and no stack is thrown.
    if (IsGrid(originalParent, InventorySlotKind::CraftingGrid)) {
        if (crafting != nullptr)
            crafting->ClearGridItem(originalParent->gridIndex);
        else
            ReturnToPool();
        return;
    }
    if (inventoryType == InventorySlotKind::CraftingOutput) {
        if (crafting != nullptr) crafting->ShowItemDroppedIntoWorld();
        ReturnToPool();
        return;
    }
    // A half is not thrown; its split is cancelled, and the source's stack stays in the inventory.
    if (IsSplitHalf()) return CancelSplittingStack();
    if (InventoryModel::ThrowIntoWorld(Place())) {
        // A worn piece frees its slot, which would otherwise stay removeOnly and refuse the next
        // one.
        if (originalParent != nullptr && IsArmourSlot(originalParent->inventoryType)) {
            originalParent->removeOnly = false;
            originalParent->LoseChild();
        }
        DeleteSaveData();
    }
    if (crafting != nullptr) crafting->ItemDropped(-1);
    ReturnToPool();
}

// Picking a stack up does not move it in the model, so a whole stack needs no undoing:
// originalParent still names its cell, and only a split has to be cancelled.
void InventoryUIItem::SnapBack() {
    CancelSplittingStack();
}

void InventoryUIItem::DragEnded(ItemCell* cell) {
    if (cell == nullptr)
        SnapBack();
    else
        DropOnGrid(*cell);
    // SnapBack does not reset the state itself, so it is done here for both paths.
    state = DragState::None;
}

}  // namespace Kestrovan::Screens
