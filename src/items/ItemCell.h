#pragma once
// A place that shows at most one stack view: a main or quick-bar cell, a chest, furnace,
// crafting, alchemy or armour cell, or the area outside the windows. The crafting and alchemy
// panels own theirs; the screens' cells are these with their drops. Model only. Main thread only.
#include <cstdint>
#include <functional>

#include "items/ItemEnums.h"
#include "items/StackView.h"

namespace Kestrovan {

class ItemCell {
public:
    InventorySlotKind inventoryType = InventorySlotKind::Main;
    std::int32_t groupIndex = -1;
    // The cell's number in its view; the slot for the quick bar, crafting and chest grids.
    std::int32_t gridIndex = 0;
    bool removeOnly = false;
    StackView* attachedChild = nullptr;
    // What the screen runs after a drop here, and after the view left.
    std::function<void()> postDropEvent;
    std::function<void()> lostChildEvent;

    bool OnMainOrQuickbar() const {
        return inventoryType == InventorySlotKind::Main || inventoryType == InventorySlotKind::QuickBar;
    }
    // The view here lets its stack go and returns to its pool.
    void DetachChild();
    // The view left for another cell.
    void LoseChild();
};

}  // namespace Kestrovan
