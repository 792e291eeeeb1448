/*
 * Hands out inventory entries and takes them back for reuse. The inPool flag marks a free entry:
 * Return sets it, and Get wipes the first free one or grows the pool. Stacks point to their entry
 * through visuals, and FindItem follows that link back, so Return and the destructor clear it
 * where it still names the entry leaving.
 */
#include "screens/InventoryEntries.h"

#include <algorithm>

#include "items/InventoryModel.h"
#include "items/crafting/Alchemy.h"
#include "items/crafting/Crafting.h"

namespace Kestrovan::Screens {

namespace {

// A cell of the panels that outlive the pool, let go of an entry of it.
void Forget(ItemCell& cell, const InventoryUIItem& entry) {
    if (cell.attachedChild == &entry) cell.attachedChild = nullptr;
}

}  // namespace

InventoryEntries::~InventoryEntries() {
    // A pool installed later in its place stays current.
    if (Current == this) Current = nullptr;
    for (const auto& e : entries) {
        // The stack may by now name another entry as its view, and that link must survive.
        if (ItemStack shown = e->data(); shown != nullptr && shown->visuals == e.get())
            shown->visuals = nullptr;
        if (Crafting* crafting = Crafting::Instance) {
            for (ItemCell& cell : crafting->craftingGrid) Forget(cell, *e);
            Forget(crafting->outputPosition, *e);
            if (crafting->outputItem == e.get()) crafting->outputItem = nullptr;
        }
        if (Alchemy* alchemy = Alchemy::Instance) {
            for (ItemCell& cell : alchemy->craftingGrid) Forget(cell, *e);
            Forget(alchemy->outputPosition, *e);
            if (alchemy->outputItem == e.get()) alchemy->outputItem = nullptr;
        }
        if (InventoryUIItem::lastClicked == e.get()) InventoryUIItem::lastClicked = nullptr;
    }
}

InventoryUIItem& InventoryEntries::Get() {
    for (auto& e : entries) {
        // The wipe assigns in place, so the entry's address, the key of its icon in IconView,
        // stays the same.
        if (e->inPool) {
            *e = InventoryUIItem{};
            return *e;
        }
    }
    entries.push_back(std::make_unique<InventoryUIItem>());
    return *entries.back();
}

void InventoryEntries::Return(InventoryUIItem& entry) {
    if (ItemStack shown = entry.data(); shown != nullptr && shown->visuals == &entry)
        shown->visuals = nullptr;
    // The flag makes the next Refresh park the icon; the remaining fields keep their old values
    // until Get wipes them.
    entry.inPool = true;
    entry.originalParent = nullptr;
}

std::int32_t InventoryEntries::InUse() const {
    return static_cast<std::int32_t>(
        std::count_if(entries.begin(), entries.end(), [](const auto& e) { return !e->inPool; }));
}

InventoryUIItem* InventoryEntries::FindItem(std::int32_t index, InventorySlotKind kind) const {
    // Null for an empty place, and also for a stack whose view is not an entry of this pool.
    const ItemStack stack = InventoryModel::StackAt({kind, index});
    if (stack == nullptr || stack->visuals == nullptr) return nullptr;
    // The pool's entry that the stack names as its view.
    for (const auto& e : entries)
        if (static_cast<StackView*>(e.get()) == stack->visuals) return e.get();
    return nullptr;
}

StackView& InventoryEntries::ShowInCell(ItemCell& cell, InventoryPlace place, ItemType type,
                                        BlockType blockType, std::int32_t count) {
    InventoryUIItem& entry = Get();
    entry.Reset(type, blockType);
    entry.UpdateCountLabel(count);
    entry.inventoryType = place.kind;
    entry.inventoryIndex = place.index;
    // Cell and entry name each other; the stack's visuals is not set here, but the view is
    // returned to the caller.
    entry.originalParent = &cell;
    cell.attachedChild = &entry;
    return entry;
}

}  // namespace Kestrovan::Screens
