#pragma once
// A place of the inventory and what shows the stack there. The rules below the screens reach
// the object that shows a stack (an inventory entry) through this interface only: they tell it
// what changed and never include it.
#include <cstdint>

#include "blocks/BlockType.h"
#include "items/ItemEnums.h"

namespace Kestrovan {

class ItemCell;

// A stack's address: the container kind and the index in it (-1: nowhere).
struct InventoryPlace {
    InventorySlotKind kind = InventorySlotKind::Main;
    std::int32_t index = -1;

    bool operator==(const InventoryPlace&) const = default;
};

class StackView {
public:
    // Where the stack it shows lies.
    virtual InventoryPlace ShownPlace() const = 0;
    virtual void ShowCount(std::int32_t count) = 0;
    // Wear left, 0..1.
    virtual void ShowWear(float fraction) = 0;
    // Whether the stack feeds a crafting or alchemy cell.
    virtual void ShowInUse(bool inUse) = 0;
    virtual void ShowIcon(ItemType type, BlockType blockType) = 0;
    // The stack ran out, or its cell let it go: the view goes back to its pool.
    virtual void ShowEmptied() = 0;
    // The stack went to another place (a chest slot) without the view moving.
    virtual void ShowMoved(InventoryPlace place) = 0;
    // A worn piece broke: the view leaves the armour cell.
    virtual void ShowUnequipped() = 0;
    // The view now sits in another cell of its panel (two cells swapped their content).
    virtual void ShowCell(ItemCell& cell) = 0;

protected:
    ~StackView() = default;
};

}  // namespace Kestrovan
