#pragma once
// The pool of entries (the inventory screen's icon pool): entries are handed out and taken back,
// never freed while the pool lives. The pool is the model's StackViewPool, installed as its
// Current by whoever owns it; Instance() is that pool. Main thread only.
#include <cstdint>
#include <deque>
#include <memory>

#include "items/StackViewPool.h"
#include "screens/InventoryUIItem.h"

namespace Kestrovan::Screens {

class InventoryEntries final : public StackViewPool {
public:
    // The installed pool (every StackViewPool is one of these).
    static InventoryEntries* Instance() { return static_cast<InventoryEntries*>(Current); }

    InventoryEntries() = default;
    // Stacks and the crafting panels stop naming the entries that go with the pool.
    ~InventoryEntries();
    InventoryEntries(const InventoryEntries&) = delete;
    InventoryEntries& operator=(const InventoryEntries&) = delete;

    InventoryUIItem& Get();
    void Return(InventoryUIItem& entry);
    std::int32_t InUse() const;
    // The source entry of a split half: the entry showing (index, kind).
    InventoryUIItem* FindItem(std::int32_t index, InventorySlotKind kind) const;
    // Every entry out of the pool, oldest first; fn may return entries to the pool.
    template <class Fn>
    void ForEachInUse(Fn&& fn) {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (!entries[i]->inPool) fn(*entries[i]);
    }
    std::size_t Created() const { return entries.size(); }

    StackView& ShowInCell(ItemCell& cell, InventoryPlace place, ItemType type, BlockType blockType,
                          std::int32_t count) override;

private:
    std::deque<std::unique_ptr<InventoryUIItem>> entries;
};

}  // namespace Kestrovan::Screens
