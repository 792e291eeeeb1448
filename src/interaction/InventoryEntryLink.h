#pragma once
// Marks an interface object as the icon of an inventory entry, so that whoever moves the object
// (the pointer carrier) reaches the entry. The entry comes from the entry pool, which outlives
// its icons. Main thread only.
#include "engine/core/Component.h"

namespace Kestrovan {

class InventoryUIItem;

class InventoryEntryLink : public engine::Cloneable<InventoryEntryLink> {
public:
    InventoryUIItem* entry = nullptr;

    InventoryEntryLink() = default;
    InventoryEntryLink(const InventoryEntryLink&) = default;
};

}  // namespace Kestrovan
