/*
 * Ties an on-screen entry to the stack it shows and carries out label changes, splits, merges and
 * saves on that stack. An entry holds a container kind and an index rather than the stack: data()
 * looks it up afresh, and the stack points back through visuals, which is how FindItem gets from a
 * place to its entry. A split starts as labels only; the counts move when ResolveSplit or
 * CombineObjects settles it. Entries are pooled, so ReturnToPool must cut the links from stack,
 * cell and lastClicked.
 */
#include "items/InventoryUIItem.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "items/ArmourManager.h"
#include "items/ChestManager.h"
#include "items/ItemDatabase.h"
#include "items/ToolManager.h"
#include "items/crafting/Alchemy.h"
#include "items/crafting/Crafting.h"
#include "items/crafting/FurnaceManager.h"

namespace Kestrovan {

// The index is checked before the kind, so index -1 means no stack even for kinds that ignore the
// index, such as the furnace slots. A manager that does not exist also gives null, so callers must
// test the result.
ItemStack InventoryUIItem::data() const {
    if (inventoryIndex < 0) return nullptr;
    ItemDatabase* database = ItemDatabase::Instance;
    switch (inventoryType) {
    case InventorySlotKind::Main:
        return database ? database->MainStack(inventoryIndex) : nullptr;
    case InventorySlotKind::QuickBar:
        return database ? database->QuickBarStack(inventoryIndex) : nullptr;
    case InventorySlotKind::FurnaceFuel:
    case InventorySlotKind::FurnaceInput:
    case InventorySlotKind::FurnaceOutput:
        return FurnaceManager::Instance ? FurnaceManager::Instance->CurrentStack(inventoryType) : nullptr;
    case InventorySlotKind::CraftingGrid:
        return Crafting::Instance ? Crafting::Instance->GridStack(inventoryIndex) : nullptr;
    case InventorySlotKind::CraftingOutput:
        return Crafting::Instance ? Crafting::Instance->craftingOutputData : nullptr;
    case InventorySlotKind::Chest:
        return ChestManager::Instance ? ChestManager::Instance->CurrentSlot(inventoryIndex) : nullptr;
    case InventorySlotKind::AlchemyGrid:
        return Alchemy::Instance ? Alchemy::Instance->GridStack(inventoryIndex) : nullptr;
    case InventorySlotKind::AlchemyOutput:
        return Alchemy::Instance ? Alchemy::Instance->craftingOutputData : nullptr;
    case InventorySlotKind::Vial:
        return Alchemy::Instance ? Alchemy::Instance->vialData : nullptr;
    case InventorySlotKind::Boots:
    case InventorySlotKind::Helmet:
    case InventorySlotKind::Legs:
    case InventorySlotKind::ChestPiece:
    case InventorySlotKind::Hands:
        return ArmourManager::Instance ? ArmourManager::Instance->WornStack(ArmourManager::InventoryToArmourType(inventoryType))
                                       : nullptr;
    default:
        return nullptr;
    }
}

// Writes a stack, or null to empty the place, into the container the entry names. Crafting,
// alchemy and armour kinds are logged and store nothing. A null stack also makes the entry forget
// its index, whatever the kind.
void InventoryUIItem::SetData(ItemStack stack) {
    ItemDatabase* database = ItemDatabase::Instance;
    const bool clear = stack == nullptr;
    switch (inventoryType) {
    case InventorySlotKind::Main:
        if (database != nullptr && inventoryIndex >= 0) {
            // The main list grows on demand: writing index 5 into a list of 3 makes it 6 long,
            // with null holes at 3 and 4.
            if (inventoryIndex >= static_cast<std::int32_t>(database->inventory.size()))
                database->inventory.resize(static_cast<std::size_t>(inventoryIndex) + 1);
            database->inventory[static_cast<std::size_t>(inventoryIndex)] = stack;
        }
        break;
    case InventorySlotKind::QuickBar:
        // The quick bar is not grown, so an index past its end is ignored, and an emptied slot
        // gets a blank record instead of null.
        if (database != nullptr && inventoryIndex >= 0 &&
            inventoryIndex < static_cast<std::int32_t>(database->quickbarInventory.size()))
            database->quickbarInventory[static_cast<std::size_t>(inventoryIndex)] =
                stack ? stack : std::make_shared<ItemData>();
        break;
    case InventorySlotKind::FurnaceFuel:
    case InventorySlotKind::FurnaceInput:
    case InventorySlotKind::FurnaceOutput:
        if (FurnaceManager::Instance != nullptr) FurnaceManager::Instance->SetCurrentStack(inventoryType, stack);
        break;
    case InventorySlotKind::Chest:
        if (ChestManager::Instance != nullptr) ChestManager::Instance->SetCurrentSlot(inventoryIndex, stack);
        break;
    default:
        engine::Debug::LogError(fmt::format("Tried setting an inventory type that hasn't been coded! Type: {}",
                                            InventorySlotKindNames.ToString(inventoryType)));
        break;
    }
    if (clear) inventoryIndex = -1;
}

void InventoryUIItem::Reset(ItemType type, BlockType blockType) {
    inventoryIndex = -1;
    visualIndex = -1;
    splitParentInventoryIndex = -1;
    SetSpriteIcon(type, blockType);
}

// Index and view are set before UpdateGridIndex, which needs both to find the stack and record the
// cell in it. That call also sets the kind to Main, which the data() lookup after it depends on.
void InventoryUIItem::Reset(std::int32_t cellNumber, std::int32_t index, std::int32_t view) {
    inventoryIndex = index;
    visualIndex = view;
    splitParentInventoryIndex = -1;
    UpdateGridIndex(cellNumber, InventorySlotKind::Main);
    if (ItemStack stack = data()) SetSpriteIcon(stack->type, stack->blockType);
}

void InventoryUIItem::SetSpriteIcon(ItemType type, BlockType blockType) {
    shownType = type;
    shownBlock = blockType;
}

void InventoryUIItem::UpdateDurability(const Armour& piece) {
    durabilityFraction = piece.maxDurability > 0
                             ? static_cast<float>(piece.currentDurability) / static_cast<float>(piece.maxDurability)
                             : 1.0f;
}

// A tool without a maximum keeps the fraction it had. Otherwise 30 uses left of 120 give 0.25, and
// results outside the range are held at 0 or 1.
void InventoryUIItem::UpdateDurability(const Tools& tool, std::int32_t left) {
    if (tool.maxDurability <= 0) return;
    durabilityFraction = std::clamp(static_cast<float>(left) / static_cast<float>(tool.maxDurability), 0.0f, 1.0f);
}

void InventoryUIItem::UpdateCountLabel(std::int32_t n) {
    countLabel = n == 1 ? std::string() : fmt::format("x{}", n);
}

// Adds delta, which may be negative. From a count of 10, -11 is refused with nothing changed,
// while -10 deletes the place, whatever save says, and returns the entry to the pool, so a caller
// must not treat it as live afterwards. No upper limit is applied; CombineObjects checks
// MaxStackCount beforehand.
bool InventoryUIItem::UpdateCount(std::int32_t delta, bool save) {
    ItemStack stack = data();
    if (stack == nullptr) return false;
    if (stack->count + delta < 0) {
        engine::Debug::LogWarning(fmt::format("Refused to take {} items from a stack of {}", -delta, stack->count));
        return false;
    }
    stack->count += delta;
    if (stack->count == 0) {
        // Copied first: DeleteData may turn the place into a hole and the entry forgets it.
        const std::int32_t index = inventoryIndex;
        const InventorySlotKind kind = inventoryType;
        if (ItemDatabase::Instance != nullptr) ItemDatabase::Instance->DeleteData(index, kind);
        stack->Clear();
        stack->visuals = nullptr;
        ReturnToPool();
        return true;
    }
    UpdateCountLabel(stack->count);
    if (save) SaveCurrent();
    return true;
}

void InventoryUIItem::SaveCurrent() {
    ItemStack stack = data();
    if (stack == nullptr || ItemDatabase::Instance == nullptr) return;
    switch (inventoryType) {
    case InventorySlotKind::Main:
    case InventorySlotKind::QuickBar:
        stack->SaveData(ItemDatabase::Instance->Store(), inventoryIndex, inventoryType);
        break;
    // Other containers keep their own keys; writing the main keys here would overwrite the
    // inventory stack that shares the index.
    case InventorySlotKind::Chest:
        if (ChestManager::Instance != nullptr) ChestManager::Instance->SaveCurrentChest();
        break;
    case InventorySlotKind::FurnaceFuel:
    case InventorySlotKind::FurnaceInput:
    case InventorySlotKind::FurnaceOutput:
        if (FurnaceManager::Instance != nullptr) FurnaceManager::Instance->SaveCurrentData();
        break;
    default:
        break;
    }
}

void InventoryUIItem::DeleteSaveData() {
    if (ItemDatabase::Instance != nullptr) ItemDatabase::Instance->DeleteData(inventoryIndex, inventoryType);
}

// Takes the larger half off the stack and returns its size: 7 leaves 3 and returns 4. A stack of 1
// is taken whole, which sends this entry to the pool inside UpdateCount.
std::int32_t InventoryUIItem::ResolveSplit() {
    ItemStack stack = data();
    if (stack == nullptr) return 0;
    const std::int32_t c = stack->count;
    const std::int32_t h = c / 2;
    UpdateCount(h - c, true);
    return c - h;
}

void InventoryUIItem::CancelSplittingStack() {
    if (!IsSplitHalf()) return;
    InventoryEntries* pool = InventoryEntries::Instance;
    if (InventoryUIItem* source = pool ? pool->FindItem(splitParentInventoryIndex, inventoryType) : nullptr)
        if (ItemStack s = source->data()) source->UpdateCountLabel(s->count);
    splitParentInventoryIndex = -1;
    ReturnToPool();
}

bool InventoryUIItem::CanCombine(const InventoryUIItem& other) const {
    const ItemStack a = data();
    const ItemStack b = other.data();
    if (a == nullptr || b == nullptr) return false;
    return a->SameContent(*b) && a->MaxStackCount() >= a->count + b->count;
}

void InventoryUIItem::ReturnToPool() {
    // A stack must not go on naming an entry that the pool will hand out for something else.
    if (ItemStack shown = data(); shown != nullptr && shown->visuals == this) shown->visuals = nullptr;
    // QuickAction gives a split half its source's cell without attaching it there, so this test
    // keeps the cell's link to the source when the half goes.
    if (originalParent != nullptr && originalParent->attachedChild == this) originalParent->attachedChild = nullptr;
    originalParent = nullptr;
    if (lastClicked == this) lastClicked = nullptr;
    if (InventoryEntries::Instance != nullptr) InventoryEntries::Instance->Return(*this);
}

// Merges two entries' stacks and returns true only when items moved. In the plain case this entry
// takes over o's place and o goes to the pool; a split half on either side is itself pooled, and
// an entry on the crafting grid stays and absorbs o. An empty target gives false.
bool InventoryUIItem::CombineObjects(InventoryUIItem* o, bool keepCrafting) {
    if (o == nullptr || o == this) return false;
    if (o->originalParent != nullptr && o->originalParent->inventoryType == InventorySlotKind::CraftingGrid) return false;
    if (o->inventoryIndex == inventoryIndex && o->inventoryType == inventoryType && !IsSplitHalf() && !o->IsSplitHalf())
        return false;
    InventoryEntries* pool = InventoryEntries::Instance;
    // Counts come from the source at this moment, not from the labels. With 7 in the source and 10
    // in the receiver, 4 move, leaving 3 and 14. Content and room are checked before either
    // UpdateCount, so a refusal changes neither stack.
    const auto mergeHalf = [&](InventoryUIItem& half, InventoryUIItem& receiver) {
        InventoryUIItem* source = pool ? pool->FindItem(half.splitParentInventoryIndex, half.inventoryType) : nullptr;
        if (source == nullptr) return false;
        const ItemStack from = source->data();
        const ItemStack into = receiver.data();
        if (from == nullptr || into == nullptr || into->count < 1) return false;
        const std::int32_t c = from->count;
        const std::int32_t h = c / 2;
        if (!into->SameContent(*from) || into->MaxStackCount() < into->count + (c - h)) return false;
        source->UpdateCount(h - c, true);
        receiver.UpdateCount(c - h, true);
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
        if (!mine->SameContent(*theirs) || mine->MaxStackCount() < mine->count + theirs->count) return false;
        if (originalParent != nullptr && originalParent->inventoryType == InventorySlotKind::CraftingGrid) {
            mine->count += theirs->count;
            UpdateCountLabel(mine->count);
            SaveCurrent();
            o->DeleteSaveData();
            return true;
        }
        theirs->count += mine->count;
        o->SaveCurrent();
        const bool fromOutput = inventoryType == InventorySlotKind::CraftingOutput;
        // Must run before this entry takes over o's index and kind, or it would delete the merged
        // stack. A crafting output is skipped; CraftItem runs for it further down unless
        // keepCrafting is set.
        if (!fromOutput) DeleteSaveData();
        inventoryIndex = o->inventoryIndex;
        inventoryType = o->inventoryType;
        // Set before o returns to the pool, because ReturnToPool clears visuals only while it
        // still names o.
        theirs->visuals = this;
        UpdateCountLabel(theirs->count);
        if (fromOutput && Crafting::Instance != nullptr && !keepCrafting) Crafting::Instance->CraftItem();
        o->ReturnToPool();
        return true;
    }
    return false;
}

// Moves the entry to cell n. Furnace, crafting and chest kinds return early and leave the old cell
// and kind in place; going from the crafting grid or output to another kind tells Crafting with
// -1.
void InventoryUIItem::UpdateGridIndex(std::int32_t n, InventorySlotKind k) {
    const InventorySlotKind oldKind = inventoryType;
    if (k == InventorySlotKind::Main || k == InventorySlotKind::QuickBar) {
        previousGridIndex = gridIndex;
        gridIndex = n;
        inventoryType = k;
    }
    if (k == InventorySlotKind::FurnaceFuel || k == InventorySlotKind::FurnaceInput ||
        k == InventorySlotKind::FurnaceOutput || k == InventorySlotKind::CraftingGrid ||
        k == InventorySlotKind::CraftingOutput || k == InventorySlotKind::Chest)
        return;
    if ((oldKind == InventorySlotKind::CraftingGrid || oldKind == InventorySlotKind::CraftingOutput) &&
        Crafting::Instance != nullptr)
        Crafting::Instance->ItemDropped(-1);
    ItemStack stack = data();
    // Each view has its own position in the stack's gridIndex, so a short list is padded with -1:
    // for view 2 an empty list becomes -1, -1, cell.
    if (visualIndex >= 0 && k == InventorySlotKind::Main && stack != nullptr) {
        while (static_cast<std::int32_t>(stack->gridIndex.size()) <= visualIndex) stack->gridIndex.push_back(-1);
        stack->gridIndex[static_cast<std::size_t>(visualIndex)] = gridIndex;
        SaveCurrent();
    }
}

void InventoryUIItem::UnequipArmour(bool returnToPool) {
    if (originalParent != nullptr) {
        DropGridItem* cell = originalParent;
        // Cleared before the event, so its handler already finds the cell empty; removeOnly is
        // lowered only after it.
        cell->attachedChild = nullptr;
        if (cell->lostChildEvent) cell->lostChildEvent();
        cell->removeOnly = false;
    }
    if (ItemStack stack = data()) stack->isEquipedArmour = false;
    if (returnToPool) ReturnToPool();
}

// Clears a crafting grid cell, takes a crafting output, or splits another stack. Splitting needs
// at least 2 items and nothing held in lastClicked; it returns the half that follows the mouse,
// and the other cases return null.
InventoryUIItem* InventoryUIItem::QuickAction() {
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
    if (inPool || stack == nullptr || stack->count < 2 || lastClicked != nullptr || InventoryEntries::Instance == nullptr)
        return nullptr;
    // Reset leaves the half with index -1, so splitParentInventoryIndex is what leads back to the
    // source. The stack's count is untouched: 7 is merely labelled x3 here and x4 on the half.
    InventoryUIItem& half = InventoryEntries::Instance->Get();
    half.Reset(stack->type, stack->blockType);
    half.groupIndex = groupIndex;
    half.gridIndex = gridIndex;
    half.visualIndex = visualIndex;
    half.inventoryType = inventoryType;
    half.splitParentInventoryIndex = inventoryIndex;
    UpdateCountLabel(stack->count / 2);
    half.UpdateCountLabel(stack->count - stack->count / 2);
    half.originalParent = originalParent;
    half.state = DragState::FollowingMouse;
    lastClicked = &half;
    return &half;
}

void InventoryUIItem::QuickActionAll() {
    if (inventoryType == InventorySlotKind::CraftingOutput && Crafting::Instance != nullptr) {
        // Both amounts go up before the output is taken; DeliverCrafted reads currentAmountToCraft
        // and sets both back to 1.
        Crafting::Instance->amountToCraft = Crafting::Instance->maxCraftCount;
        Crafting::Instance->currentAmountToCraft = Crafting::Instance->amountToCraft;
    }
    QuickAction();
}

// Reuses the first pooled entry, wiped to defaults so that no index or parent survives from its
// last use. Entries are held by unique_ptr, so adding one leaves pointers to the others valid.
InventoryUIItem& InventoryEntries::Get() {
    for (auto& e : entries) {
        if (e->inPool) {
            *e = InventoryUIItem{};
            return *e;
        }
    }
    entries.push_back(std::make_unique<InventoryUIItem>());
    return *entries.back();
}

void InventoryEntries::Return(InventoryUIItem& entry) {
    if (ItemStack shown = entry.data(); shown != nullptr && shown->visuals == &entry) shown->visuals = nullptr;
    entry.inPool = true;
    entry.originalParent = nullptr;
}

std::int32_t InventoryEntries::InUse() const {
    return static_cast<std::int32_t>(
        std::count_if(entries.begin(), entries.end(), [](const auto& e) { return !e->inPool; }));
}

// A throwaway probe reuses the lookup in data(). The result is null for an empty place or a stack
// that nothing shows.
InventoryUIItem* InventoryEntries::FindItem(std::int32_t index, InventorySlotKind kind) const {
    InventoryUIItem probe;
    probe.inventoryIndex = index;
    probe.inventoryType = kind;
    const ItemStack stack = probe.data();
    return stack != nullptr ? stack->visuals : nullptr;
}

}  // namespace Kestrovan
