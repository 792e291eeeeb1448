#pragma once
// The item world with the screens' entry pool and cells, for tests of the entries and their
// moves: a restart or a reload starts with a fresh pool and no cells, as a new start does.
#include <cstdint>
#include <memory>
#include <vector>

#include "fixtures/ItemEntries.h"
#include "tests/items/ItemsWorld.h"

namespace KestrovanTest {

class EntriesWorld : public ItemsWorld {
public:
    using ItemsWorld::ItemsWorld;

    void Restart() {
        entries.Reset();
        ItemsWorld::Restart();
    }
    void Reload() {
        entries.Reset();
        ItemsWorld::Reload();
    }

    Kestrovan::Screens::InventoryUIItem& Show(InventorySlotKind kind, std::int32_t index) {
        return entries.Show(kind, index);
    }
    Kestrovan::Screens::DropGridItem& Cell(InventorySlotKind kind, std::int32_t number,
                                           std::int32_t group = -1) {
        return entries.Cell(kind, number, group);
    }

    ItemEntries entries;
    std::vector<std::unique_ptr<Kestrovan::Screens::DropGridItem>>& cells = entries.cells;
};

}  // namespace KestrovanTest
