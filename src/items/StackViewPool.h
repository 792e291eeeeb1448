#pragma once
// Where the crafting and alchemy panels get the view of the product they offer: the screens'
// pool of entries installs itself as Current. With none, a product has no view. Main thread only.
#include <cstdint>

#include "blocks/BlockType.h"
#include "items/ItemEnums.h"
#include "items/StackView.h"

namespace Kestrovan {

class ItemCell;

class StackViewPool {
public:
    static inline StackViewPool* Current = nullptr;

    // A view of `count` of the content, lying at `place` and shown in `cell`.
    virtual StackView& ShowInCell(ItemCell& cell, InventoryPlace place, ItemType type, BlockType blockType,
                                  std::int32_t count) = 0;

protected:
    ~StackViewPool() = default;
};

}  // namespace Kestrovan
