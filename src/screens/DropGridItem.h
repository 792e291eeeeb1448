#pragma once
// A cell of a screen: the model's cell that an entry is placed in. Main thread only.
#include "items/ItemCell.h"

namespace Kestrovan::Screens {

class InventoryUIItem;

class DropGridItem : public ItemCell {
public:
    // Places the entry here; an entry already here goes to e's old cell unless noSwap.
    void AttachChild(InventoryUIItem& e, bool clearOldCell, bool placeAtOnce, bool noSwap);
};

}  // namespace Kestrovan::Screens
