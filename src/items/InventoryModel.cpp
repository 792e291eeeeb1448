/*
 * Applies the inventory's rules to stacks addressed by kind and index. StackAt resolves such a
 * place to the stack object held by its container, and the other methods edit that shared object
 * directly, so the container sees the change at once. Storage is a separate step: Save writes a
 * place's state and Forget deletes it. Moves and swaps work from clones, because the source may be
 * emptied or overwritten before its content has been written to the target.
 */
#include "items/InventoryModel.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "items/ArmourManager.h"
#include "items/ChestManager.h"
#include "items/ItemDatabase.h"
#include "items/crafting/Alchemy.h"
#include "items/crafting/Crafting.h"
#include "items/crafting/FurnaceManager.h"

namespace Kestrovan {

namespace {

// Main and quick-bar places keep their stacks under the inventory's keys; other containers save
// themselves as a whole.
void SaveMainPlace(const ItemData& stack, InventoryPlace place) {
    if (ItemDatabase::Instance == nullptr) return;
    if (place.kind == InventorySlotKind::Main || place.kind == InventorySlotKind::QuickBar)
        stack.SaveData(ItemDatabase::Instance->Store(), place.index, place.kind);
}

}  // namespace

// The index check covers every kind, so places that ignore the index, such as outputs and worn
// armour, also need one of 0 or more. A manager that does not exist gives an empty result.
ItemStack InventoryModel::StackAt(InventoryPlace place) {
    if (place.index < 0) return nullptr;
    ItemDatabase* database = ItemDatabase::Instance;
    switch (place.kind) {
        case InventorySlotKind::Main:
            return database ? database->MainStack(place.index) : nullptr;
        case InventorySlotKind::QuickBar:
            return database ? database->QuickBarStack(place.index) : nullptr;
        case InventorySlotKind::FurnaceFuel:
        case InventorySlotKind::FurnaceInput:
        case InventorySlotKind::FurnaceOutput:
            return FurnaceManager::Instance ? FurnaceManager::Instance->CurrentStack(place.kind) : nullptr;
        case InventorySlotKind::CraftingGrid:
            return Crafting::Instance ? Crafting::Instance->GridStack(place.index) : nullptr;
        case InventorySlotKind::CraftingOutput:
            return Crafting::Instance ? Crafting::Instance->craftingOutputData : nullptr;
        case InventorySlotKind::Chest:
            return ChestManager::Instance ? ChestManager::Instance->CurrentSlot(place.index) : nullptr;
        case InventorySlotKind::AlchemyGrid:
            return Alchemy::Instance ? Alchemy::Instance->GridStack(place.index) : nullptr;
        case InventorySlotKind::AlchemyOutput:
            return Alchemy::Instance ? Alchemy::Instance->craftingOutputData : nullptr;
        case InventorySlotKind::Vial:
            return Alchemy::Instance ? Alchemy::Instance->vialData : nullptr;
        case InventorySlotKind::Boots:
        case InventorySlotKind::Helmet:
        case InventorySlotKind::Legs:
        case InventorySlotKind::ChestPiece:
        case InventorySlotKind::Hands:
            return ArmourManager::Instance
                       ? ArmourManager::Instance->WornStack(ArmourManager::InventoryToArmourType(place.kind))
                       : nullptr;
        default:
            return nullptr;
    }
}

// For main and quick-bar places this changes memory only; Save writes them to storage. Kinds
// without a case, such as crafting, alchemy and armour, are logged and left unchanged.
void InventoryModel::Store(InventoryPlace place, ItemStack stack) {
    ItemDatabase* database = ItemDatabase::Instance;
    switch (place.kind) {
        case InventorySlotKind::Main:
            if (database != nullptr && place.index >= 0) {
                // The main inventory grows to reach the index: storing at 12 in a list of 10 makes
                // it 13 long, with 10 and 11 left empty.
                if (place.index >= static_cast<std::int32_t>(database->inventory.size()))
                    database->inventory.resize(static_cast<std::size_t>(place.index) + 1);
                database->inventory[static_cast<std::size_t>(place.index)] = stack;
            }
            break;
        case InventorySlotKind::QuickBar:
            if (database != nullptr && place.index >= 0 &&
                place.index < static_cast<std::int32_t>(database->quickbarInventory.size()))
                database->quickbarInventory[static_cast<std::size_t>(place.index)] =
                    stack ? stack : std::make_shared<ItemData>();
            break;
        case InventorySlotKind::FurnaceFuel:
        case InventorySlotKind::FurnaceInput:
        case InventorySlotKind::FurnaceOutput:
            if (FurnaceManager::Instance != nullptr)
                FurnaceManager::Instance->SetCurrentStack(place.kind, stack);
            break;
        case InventorySlotKind::Chest:
            if (ChestManager::Instance != nullptr) ChestManager::Instance->SetCurrentSlot(place.index, stack);
            break;
        default:
            engine::Debug::LogError(
                fmt::format("Tried setting an inventory type that hasn't been coded! Type: {}",
                            InventorySlotKindNames.ToString(place.kind)));
            break;
    }
}

InventoryModel::CountChange InventoryModel::ChangeCount(InventoryPlace place, std::int32_t delta, bool save) {
    // This local pointer shares ownership, so the stack stays usable below even if DeleteData
    // drops it from its container.
    const ItemStack stack = StackAt(place);
    if (stack == nullptr) return CountChange::Refused;
    // From a stack of 3, a delta of -4 is refused with the count untouched, while -3 goes on to
    // empty it.
    if (stack->count + delta < 0) {
        engine::Debug::LogWarning(
            fmt::format("Refused to take {} items from a stack of {}", -delta, stack->count));
        return CountChange::Refused;
    }
    stack->count += delta;
    if (stack->count == 0) {
        // Reaching zero deletes the stored state whatever `save` says; the flag matters only while
        // items remain.
        if (ItemDatabase::Instance != nullptr) ItemDatabase::Instance->DeleteData(place.index, place.kind);
        stack->Clear();
        stack->visuals = nullptr;
        return CountChange::Emptied;
    }
    if (save) Save(place);
    return CountChange::Changed;
}

bool InventoryModel::ChangeStackCount(const ItemStack& stack, std::int32_t delta) {
    if (stack == nullptr) return false;
    // The view is kept in a local because ChangeCount clears stack->visuals when the stack
    // empties, and ShowEmptied still has to be called after that.
    if (StackView* view = stack->visuals) {
        const InventoryPlace place = view->ShownPlace();
        // A view may by now show a place that holds another stack. Only when the place really
        // holds this one is the change made through it; otherwise the search below decides.
        if (StackAt(place) == stack) {
            switch (ChangeCount(place, delta, true)) {
                case CountChange::Refused:
                    return false;
                case CountChange::Emptied:
                    view->ShowEmptied();
                    return true;
                case CountChange::Changed:
                    view->ShowCount(stack->count);
                    return true;
            }
        }
    }
    if (stack->count + delta < 0) return false;
    stack->count += delta;
    ItemDatabase* database = ItemDatabase::Instance;
    // The branches below check only place.index before using database, so a default InventoryPlace
    // has to count as not found. A stack found in no place still changes its count, but nothing is
    // written.
    const InventoryPlace place = database != nullptr ? database->Locate(stack.get()) : InventoryPlace{};
    if (stack->count == 0) {
        if (place.index >= 0) database->DeleteData(place.index, place.kind);
        stack->Clear();
    } else if (place.index >= 0) {
        stack->SaveData(database->Store(), place.index, place.kind);
    }
    return true;
}

void InventoryModel::Save(InventoryPlace place) {
    const ItemStack stack = StackAt(place);
    // An empty place writes nothing, and without an ItemDatabase even the chest and furnace cases
    // are skipped.
    if (stack == nullptr || ItemDatabase::Instance == nullptr) return;
    switch (place.kind) {
        case InventorySlotKind::Main:
        case InventorySlotKind::QuickBar:
            stack->SaveData(ItemDatabase::Instance->Store(), place.index, place.kind);
            break;
        // Other containers keep their own keys; writing the main keys here would overwrite the
        // inventory stack that shares the index.
        case InventorySlotKind::Chest:
            // The open chest is saved as a whole, so the slot index plays no part here.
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

void InventoryModel::Forget(InventoryPlace place) {
    if (ItemDatabase::Instance != nullptr) ItemDatabase::Instance->DeleteData(place.index, place.kind);
}

bool InventoryModel::CanMerge(const ItemData& into, const ItemData& from, std::int32_t count) {
    // All or nothing: with a limit of 64 and 60 on the target, 4 more fit and 5 do not.
    return into.SameContent(from) && into.MaxStackCount() >= into.count + count;
}

void InventoryModel::Merge(InventoryPlace from, InventoryPlace into) {
    const ItemStack source = StackAt(from);
    const ItemStack target = StackAt(into);
    if (source == nullptr || target == nullptr) return;
    target->count += source->count;
    // The target is saved with the combined count before the source's stored state is deleted.
    Save(into);
    // The crafted product has no stored state of its own.
    if (from.kind != InventorySlotKind::CraftingOutput) Forget(from);
}

// Places the items, deletes the source's data, then writes the full content over the placed stack.
// The last step matters for main places, since GetItem receives only type, block type, count and
// buffs, and other content such as durability would be lost.
std::optional<InventoryPlace> InventoryModel::MoveStack(InventoryPlace from, InventoryPlace to) {
    ItemDatabase* database = ItemDatabase::Instance;
    const ItemStack source = StackAt(from);
    if (source == nullptr || database == nullptr) return std::nullopt;
    // The clone keeps the content available after DeleteData has dealt with the source.
    const ItemStack content = source->Clone();
    InventoryPlace placed{to.kind, to.index};
    if (to.kind == InventorySlotKind::QuickBar) {
        database->UpdateQuickBarInventory(placed.index, *content);
    } else {
        // The inventory chooses the main place, so the index it returns replaces the caller's.
        placed.index = database->GetItem(InventorySlotKind::Main, content->type, content->blockType,
                                         content->count, true, content->buffs);
    }
    // Emptied after the copy: the source's place must not keep the items.
    database->DeleteData(from.index, from.kind);
    if (ItemStack stack = StackAt(placed)) {
        stack->CopyFrom(*content);
        // The copy brought the source's gridIndex along, so it is cleared before the stack is
        // saved in its new place.
        stack->gridIndex.clear();
        SaveMainPlace(*stack, placed);
    }
    return placed;
}

// Unlike MoveStack this has no source to empty; taking the items off the original stack is left to
// the caller.
std::optional<InventoryPlace> InventoryModel::PlaceStack(const ItemData& content, InventoryPlace to) {
    ItemDatabase* database = ItemDatabase::Instance;
    if (database == nullptr) return std::nullopt;
    InventoryPlace placed{to.kind, to.index};
    if (to.kind == InventorySlotKind::QuickBar) {
        database->UpdateQuickBarInventory(placed.index, content);
    } else {
        placed.index = database->GetItem(InventorySlotKind::Main, content.type, content.blockType,
                                         content.count, true, content.buffs);
    }
    if (ItemStack stack = StackAt(placed)) {
        // GetItem is not given the durability, so it is set here and saved with the stack.
        stack->durability = content.durability;
        SaveMainPlace(*stack, placed);
    }
    return placed;
}

bool InventoryModel::SwapStacks(InventoryPlace a, InventoryPlace b) {
    const ItemStack first = StackAt(a);
    const ItemStack second = StackAt(b);
    if (first == nullptr || second == nullptr) return false;
    // Both contents are cloned before either stack is written, since the first CopyFrom would
    // otherwise destroy what the second needs. The stack objects stay in their containers and only
    // their content changes sides.
    const ItemStack firstContent = first->Clone();
    const ItemStack secondContent = second->Clone();
    second->CopyFrom(*firstContent);
    first->CopyFrom(*secondContent);
    // Each stack is saved under its own place, now with the other's content; places outside the
    // main inventory and quick bar are not written here.
    SaveMainPlace(*second, b);
    SaveMainPlace(*first, a);
    return true;
}

}  // namespace Kestrovan
