#pragma once
// Marks an interface object as the icon of an inventory entry, so that whoever moves the object
// (the pointer carrier) reaches the entry. The entry comes from the entry pool, which outlives
// its icons. Main thread only.
#include "engine/core/Component.h"

namespace Kestrovan {

// What the carrier asks of the entry it puts back.
class CarriedEntry {
public:
    // A carried half stack goes back to its source; a whole one stays as it is.
    virtual void CancelSplittingStack() = 0;

protected:
    ~CarriedEntry() = default;
};

class InventoryEntryLink : public engine::Cloneable<InventoryEntryLink> {
public:
    CarriedEntry* entry = nullptr;

    InventoryEntryLink() = default;
    InventoryEntryLink(const InventoryEntryLink&) = default;
};

}  // namespace Kestrovan
