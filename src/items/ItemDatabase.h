#pragma once
// The authored item definitions, the player's main inventory and quick bar, and the pool of
// dropped pick-ups; loads and saves the player's items in the slot store. Main thread only.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "items/Item.h"
#include "items/ItemData.h"
#include "items/ItemTables.h"
#include "items/StackView.h"

namespace Kestrovan {

class Saving;

class ItemDatabase {
public:
    static inline ItemDatabase* Instance = nullptr;

    ItemTables tables;
    // Element i is main stack i; a null element is a hole left by a removed stack.
    std::vector<ItemStack> inventory;
    std::vector<ItemStack> quickbarInventory;
    // The slot store; Saving::Instance when none is set.
    Saving* store = nullptr;
    // Set by Start: before it nothing is saved, so a store is never overwritten with nothing.
    bool started = false;

    explicit ItemDatabase(ItemTables tables);
    ~ItemDatabase();
    ItemDatabase(const ItemDatabase&) = delete;
    ItemDatabase& operator=(const ItemDatabase&) = delete;

    const ItemData& Definition(ItemType type) const;
    ItemCategory SuperGroupOf(ItemGroup group) const;
    Saving& Store() const;

    // Empty quick bar, then Load on an existing save or the starting items on a new one.
    void Start(bool newSave);

    // Adds count items whole (never split) and returns where they went: a quick-bar index when
    // they joined a quick-bar stack, else an index in inventory. Only stacks of equal buffs merge.
    std::int32_t GetItem(InventorySlotKind kind, ItemType type, BlockType blockType, std::int32_t count,
                         bool newStack, const std::vector<BuffType>& buffs = {}) {
        return AddItem(kind, type, blockType, count, newStack, buffs).index;
    }
    using Place = InventoryPlace;
    // GetItem, also telling whether the index is a quick-bar one.
    Place AddItem(InventorySlotKind kind, ItemType type, BlockType blockType, std::int32_t count,
                  bool newStack, const std::vector<BuffType>& buffs = {});
    std::int32_t GetItem(ItemType type, std::int32_t count) {
        return GetItem(InventorySlotKind::None, type, BlockType::Uncalculated, count, false);
    }
    std::int32_t GetFreeVisualIndex(std::int32_t view) const;
    void UpdateQuickBarInventory(std::int32_t index, const ItemData& content);
    bool HasFreeInventorySpace(const Item& pickUp) const;

    // The stack of a main or quick-bar slot, or none.
    ItemStack MainStack(std::int32_t index) const;
    ItemStack QuickBarStack(std::int32_t index) const;
    // Empties a slot's stored state and its container place: a main slot becomes a hole, a
    // furnace slot of the open furnace loses its stack, a chest slot empties.
    void DeleteData(std::int32_t index, InventorySlotKind kind);
    // Where a stack lives in the main inventory or the quick bar; index -1 when in neither.
    Place Locate(const ItemData* stack) const;

    void Load();
    void Save();

    // Pick-ups (see Item). position is in world space.
    Item* SpawnPickUp(ItemType type, BlockType blockType, std::int32_t count, glm::vec3 position,
                      bool scatter, bool blockProximity, const std::vector<BuffType>& buffs = {});
    // Advances every active pick-up by dt seconds.
    void UpdatePickUps(float dt);
    // Back to the pool; a second return of the same life does nothing.
    void ReleasePickUp(Item& item);
    std::int32_t ActivePickUps() const;
    std::int32_t CreatedPickUps() const { return static_cast<std::int32_t>(pickUps.size()); }
    // The pick-up in a pool slot, active or free; index below CreatedPickUps.
    Item& PickUp(std::int32_t index) { return *pickUps[static_cast<std::size_t>(index)]; }
    template <class Fn>
    void ForEachActivePickUp(Fn&& fn) {
        for (auto& p : pickUps)
            if (p->active) fn(*p);
    }
    // Hands a collected pick-up's items to the inventory (experience to the player).
    void PickUpItem(const Item& item);
    // Main stacks with items.
    std::int32_t StackCount() const;

private:
    void AddStartingItems();
    Item& TakeFreePickUp();

    std::deque<std::unique_ptr<Item>> pickUps;
};

}  // namespace Kestrovan
