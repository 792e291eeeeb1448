#pragma once
// A place on screen that holds at most one entry: a main or quick-bar cell, a chest, furnace,
// crafting, alchemy or armour cell, or the area outside the windows. Model only.
#include <cstdint>
#include <functional>

#include "items/ItemEnums.h"

namespace Kestrovan {

class InventoryUIItem;

class DropGridItem {
public:
    InventorySlotKind inventoryType = InventorySlotKind::Main;
    std::int32_t groupIndex = -1;
    // The cell's number in its view; the slot for the quick bar, crafting and chest grids.
    std::int32_t gridIndex = 0;
    bool removeOnly = false;
    InventoryUIItem* attachedChild = nullptr;
    std::function<void()> postDropEvent;
    std::function<void()> lostChildEvent;

    bool OnMainOrQuickbar() const {
        return inventoryType == InventorySlotKind::Main || inventoryType == InventorySlotKind::QuickBar;
    }
    // Places the entry here; an entry already here goes to e's old cell unless noSwap.
    void AttachChild(InventoryUIItem& e, bool clearOldCell, bool placeAtOnce, bool noSwap);
    // The entry here returns to the pool.
    void DetachChild();
    void LoseChild();
};

}  // namespace Kestrovan
