/*
 * Keeps the player's stacks in two index-addressed lists, writes them to a key store and moves
 * dropped items from the world into them. Start builds the empty quick bar, then hands out the
 * starting items or calls Load; until it has run, Save does nothing. Additions go through AddItem,
 * which merges, fills a hole or appends, while DeleteData leaves a hole so that the other indices
 * stay put. UpdatePickUps advances the pooled drops and passes collected ones to PickUpItem, which
 * leads back to AddItem.
 */
#include "items/ItemDatabase.h"

#include <algorithm>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/Debug.h"
#include "items/ArmourManager.h"
#include "items/ChestManager.h"
#include "items/ItemsPlayer.h"
#include "items/crafting/AlchemyManager.h"
#include "items/crafting/FurnaceManager.h"
#include "saving/GameData.h"
#include "saving/Saving.h"

namespace Kestrovan {

namespace {
// A stored "itemCount" above this is damage, not an inventory: reading on would only walk keys
// that cannot exist.
constexpr std::int32_t MaxStoredStacks = 1 << 16;
}  // namespace

ItemDatabase::ItemDatabase(ItemTables loaded) : tables(std::move(loaded)) {}

ItemDatabase::~ItemDatabase() {
    // Another database may have become Instance in the meantime, and that one must stay
    // registered.
    if (Instance == this) Instance = nullptr;
}

const ItemData& ItemDatabase::Definition(ItemType type) const {
    // A negative number wraps to a huge std::size_t, so the single comparison covers both ends of
    // the range.
    const auto i = static_cast<std::size_t>(type);
    return i < tables.items.size() ? tables.items[i] : ItemData::Empty();
}

ItemCategory ItemDatabase::SuperGroupOf(ItemGroup group) const {
    const auto i = static_cast<std::size_t>(group);
    return i < tables.superGroups.size() ? tables.superGroups[i] : ItemCategory::None;
}

// When store is null, Saving::Instance must already exist: Load, Save and the quick-bar branch of
// AddItem all come through here.
Saving& ItemDatabase::Store() const {
    return store != nullptr ? *store : *Saving::Instance;
}

void ItemDatabase::Start(bool newSave) {
    inventory.clear();
    quickbarInventory.clear();
    for (std::int32_t i = 0; i < tables.quickBarSize; ++i)
        quickbarInventory.push_back(std::make_shared<ItemData>());
    // Must precede the branch below: AddStartingItems ends in Save, which returns at once while
    // this is false and would leave the main stacks unstored.
    started = true;
    // A store that already holds an inventory is never new for the items: the world's "new
    // save" flag follows the player's stored position, which a world can lack.
    if (newSave && !Store().HasKey(ItemData::ItemCountTag))
        AddStartingItems();
    else
        Load();
}

void ItemDatabase::AddStartingItems() {
    // newStack is true, so equal entries stay apart: two entries of 10 coal become two stacks, not
    // one of 20.
    for (const ItemData& entry : tables.startingInventory)
        GetItem(InventorySlotKind::Main, entry.type, entry.blockType, entry.count, true);
    // The shorter list decides: with 9 slots and 3 entries, slots 3 to 8 stay empty; surplus
    // entries are ignored.
    const std::size_t slots = std::min(tables.startingQuickbar.size(), quickbarInventory.size());
    for (std::size_t i = 0; i < slots; ++i) {
        const ItemData& entry = tables.startingQuickbar[i];
        ItemData& slot = *quickbarInventory[i];
        slot.CopyDefinition(Definition(entry.type), entry.blockType, entry.count);
        slot.SaveData(Store(), static_cast<std::int32_t>(i), InventorySlotKind::QuickBar);
    }
    Save();
}

// QuickBar and None first look for a quick-bar stack that can take the whole count. After that
// Main and None walk the main list, while the other kinds append to it. maxInventorySize is not
// consulted, so a caller that must respect it asks HasFreeInventorySpace first.
ItemDatabase::Place ItemDatabase::AddItem(InventorySlotKind kind, ItemType type, BlockType blockType,
                                          std::int32_t count, bool newStack,
                                          const std::vector<BuffType>& buffs) {
    const auto makeStack = [&] {
        auto stack = std::make_shared<ItemData>(Definition(type), blockType, count);
        stack->buffs = buffs;
        return stack;
    };
    if (kind == InventorySlotKind::QuickBar || kind == InventorySlotKind::None) {
        for (std::size_t i = 0; i < quickbarInventory.size(); ++i) {
            ItemData* slot = quickbarInventory[i].get();
            // Empty slots are skipped, so this pass tops up stacks but never starts one. With 5
            // places free, adding 6 moves on to the next slot.
            if (slot == nullptr || slot->count < 1 || !slot->SameContent(type, blockType, buffs) ||
                slot->FreeSlots() < count)
                continue;
            slot->count += count;
            if (slot->visuals != nullptr) slot->visuals->ShowCount(slot->count);
            // Quick-bar changes are stored at once; changes to the main list below wait for the
            // next Save.
            slot->SaveData(Store(), static_cast<std::int32_t>(i), InventorySlotKind::QuickBar);
            return {InventorySlotKind::QuickBar, static_cast<std::int32_t>(i)};
        }
    }
    // QuickBar without a match also ends here, and appends even if the main list has holes.
    if (kind != InventorySlotKind::Main && kind != InventorySlotKind::None) {
        inventory.push_back(makeStack());
        return {InventorySlotKind::Main, static_cast<std::int32_t>(inventory.size() - 1)};
    }
    // First fit in index order: a hole at index 1 is taken before a matching stack at index 2 is
    // looked at. newStack rules out the merge, not the hole.
    for (std::size_t i = 0; i < inventory.size(); ++i) {
        ItemStack& stack = inventory[i];
        if (stack == nullptr) {
            stack = makeStack();
            return {InventorySlotKind::Main, static_cast<std::int32_t>(i)};
        }
        if (!newStack && stack->SameContent(type, blockType, buffs) && stack->FreeSlots() >= count) {
            stack->count += count;
            return {InventorySlotKind::Main, static_cast<std::int32_t>(i)};
        }
    }
    inventory.push_back(makeStack());
    return {InventorySlotKind::Main, static_cast<std::int32_t>(inventory.size() - 1)};
}

ItemDatabase::Place ItemDatabase::Locate(const ItemData* stack) const {
    // Holes are null elements, so a null argument would otherwise match the first one. The search
    // compares addresses, so a copy of a stack is not found.
    if (stack == nullptr) return {};
    for (std::size_t i = 0; i < inventory.size(); ++i)
        if (inventory[i].get() == stack) return {InventorySlotKind::Main, static_cast<std::int32_t>(i)};
    for (std::size_t i = 0; i < quickbarInventory.size(); ++i)
        if (quickbarInventory[i].get() == stack)
            return {InventorySlotKind::QuickBar, static_cast<std::int32_t>(i)};
    return {};
}

// Finds the smallest grid position that no main stack uses in the given view. Sorted positions 0,
// 1, 1, 3 move the candidate to 1, then 2; the duplicate 1 lies below it and is passed over, 3
// lies above it and ends the walk, so the answer is 2.
std::int32_t ItemDatabase::GetFreeVisualIndex(std::int32_t view) const {
    if (view < 0) return 0;
    std::vector<std::int32_t> used;
    for (const ItemStack& stack : inventory)
        if (stack != nullptr && static_cast<std::int32_t>(stack->gridIndex.size()) > view)
            used.push_back(stack->gridIndex[static_cast<std::size_t>(view)]);
    if (used.empty()) return 0;
    std::sort(used.begin(), used.end());
    std::int32_t candidate = 0;
    for (const std::int32_t u : used) {
        if (u == candidate)
            ++candidate;
        else if (u > candidate)
            break;
    }
    return std::min(candidate, static_cast<std::int32_t>(used.size()));
}

void ItemDatabase::UpdateQuickBarInventory(std::int32_t index, const ItemData& content) {
    if (index < 0 || index >= static_cast<std::int32_t>(quickbarInventory.size())) return;
    ItemStack& slot = quickbarInventory[static_cast<std::size_t>(index)];
    if (slot == nullptr) slot = std::make_shared<ItemData>();
    // The view belongs to the slot, not to the copied content, so the pointer is kept across
    // CopyFrom. Nothing here refreshes the view or writes the store.
    StackView* shown = slot->visuals;
    slot->CopyFrom(content);
    slot->visuals = shown;
}

bool ItemDatabase::HasFreeInventorySpace(const Item& pickUp) const {
    if (pickUp.type == ItemType::Experience) return true;
    // The size includes holes, so a list at its full length can still have room and goes through
    // the loop.
    if (static_cast<std::int32_t>(inventory.size()) < tables.maxInventorySize) return true;
    for (const ItemStack& stack : inventory) {
        // A hole is a free place: GetItem fills it first.
        if (stack == nullptr) return true;
        if (stack->SameContent(pickUp.type, pickUp.blockType, pickUp.buffs) &&
            stack->FreeSlots() >= pickUp.count)
            return true;
    }
    return false;
}

ItemStack ItemDatabase::MainStack(std::int32_t index) const {
    if (index < 0 || index >= static_cast<std::int32_t>(inventory.size())) return nullptr;
    return inventory[static_cast<std::size_t>(index)];
}

ItemStack ItemDatabase::QuickBarStack(std::int32_t index) const {
    if (index < 0 || index >= static_cast<std::int32_t>(quickbarInventory.size())) return nullptr;
    return quickbarInventory[static_cast<std::size_t>(index)];
}

void ItemDatabase::DeleteData(std::int32_t index, InventorySlotKind kind) {
    switch (kind) {
        case InventorySlotKind::Main: {
            // Keys go first, so a slot that is already a hole loses them too. The stored count
            // stays as it is; Load turns the missing keys back into a hole.
            ItemData::DeleteKeys(Store(), index, kind);
            ItemStack stack = MainStack(index);
            if (stack == nullptr) return;
            // Must come before Clear, while the stack still carries its contents.
            if (stack->isEquipedArmour && ArmourManager::Instance != nullptr)
                ArmourManager::Instance->StackLeft(*stack);
            stack->Clear();
            // The place becomes a hole that the next addition reuses.
            inventory[static_cast<std::size_t>(index)] = nullptr;
            return;
        }
        case InventorySlotKind::QuickBar: {
            ItemData::DeleteKeys(Store(), index, kind);
            // Unlike a main slot, a quick-bar slot keeps its object and is only emptied.
            if (ItemStack stack = QuickBarStack(index)) stack->Clear();
            return;
        }
        case InventorySlotKind::FurnaceFuel:
        case InventorySlotKind::FurnaceInput:
        case InventorySlotKind::FurnaceOutput:
            if (FurnaceManager::Instance != nullptr) FurnaceManager::Instance->ClearSlot(kind);
            return;
        case InventorySlotKind::CraftingOutput:
            return;
        case InventorySlotKind::Chest:
            if (ChestManager::Instance != nullptr) ChestManager::Instance->ItemChanged(index, nullptr);
            return;
        case InventorySlotKind::AlchemyOutput:
            if (AlchemyManager::Instance != nullptr) AlchemyManager::Instance->output = nullptr;
            return;
        default:
            engine::Debug::LogError(fmt::format("Error deleting: {}", InventorySlotKindNames.ToString(kind)));
    }
}

void ItemDatabase::Load() {
    Saving& s = Store();
    const std::string countKey(ItemData::ItemCountTag);
    if (!s.HasKey(countKey)) return;
    std::int32_t stored = s.GetInt(countKey);
    if (stored < 0 || stored > MaxStoredStacks) {
        engine::Debug::LogWarning(
            fmt::format("Inventory: stored {} = {} is not a stack count; loading up to {}", countKey, stored,
                        stored < 0 ? 0 : MaxStoredStacks));
        stored = stored < 0 ? 0 : MaxStoredStacks;
    }
    inventory.clear();
    for (std::int32_t i = 0; i < stored; ++i) {
        // A missing or unreadable slot still takes its place as null, so stack i keeps index i: a
        // count of 3 with keys for 0 and 2 gives stack, hole, stack.
        if (!s.HasKey(SlotKey(ItemData::CountTag, i))) {
            inventory.push_back(nullptr);
            continue;
        }
        auto stack = std::make_shared<ItemData>();
        if (stack->LoadData(s, i, InventorySlotKind::Main))
            inventory.push_back(stack);
        else
            inventory.push_back(nullptr);
    }
    // The length set by Start is the limit; a slot without a stored count keeps its present stack.
    for (std::size_t i = 0; i < quickbarInventory.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        if (!s.HasKey(SlotKey(ItemData::QuickBarCountTag, index))) continue;
        auto stack = std::make_shared<ItemData>();
        if (stack->LoadData(s, index, InventorySlotKind::QuickBar))
            quickbarInventory[i] = stack;
        else
            quickbarInventory[i] = std::make_shared<ItemData>();
    }
    if (ArmourManager::Instance != nullptr) ArmourManager::Instance->EquipStoredPieces();
}

void ItemDatabase::Save() {
    if (!started) return;
    Saving& s = Store();
    // Holes count too: stack, hole, stack is stored as 3, otherwise Load would stop before the
    // last one.
    s.SetInt(ItemData::ItemCountTag, static_cast<std::int32_t>(inventory.size()));
    for (std::size_t i = 0; i < inventory.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        // An empty stack is stored like a hole, so keys left by an earlier stack at this index
        // cannot bring it back.
        if (inventory[i] != nullptr && inventory[i]->count >= 1)
            inventory[i]->SaveData(s, index, InventorySlotKind::Main);
        else
            ItemData::DeleteKeys(s, index, InventorySlotKind::Main);
    }
    for (std::size_t i = 0; i < quickbarInventory.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        const ItemStack& stack = quickbarInventory[i];
        if (stack != nullptr && stack->count >= 1)
            stack->SaveData(s, index, InventorySlotKind::QuickBar);
        else
            ItemData::DeleteKeys(s, index, InventorySlotKind::QuickBar);
    }
}

std::int32_t ItemDatabase::StackCount() const {
    return static_cast<std::int32_t>(std::count_if(inventory.begin(), inventory.end(),
                                                   [](const ItemStack& s) { return s && s->count > 0; }));
}

// Reuses the first inactive pick-up, else grows the pool by one. Nothing is removed from the pool,
// so poolIndex stays right. The result is not marked as taken: until it becomes active, a second
// call returns the same one.
Item& ItemDatabase::TakeFreePickUp() {
    for (auto& p : pickUps)
        if (!p->active) return *p;
    pickUps.push_back(std::make_unique<Item>());
    pickUps.back()->poolIndex = static_cast<std::int32_t>(pickUps.size() - 1);
    return *pickUps.back();
}

Item* ItemDatabase::SpawnPickUp(ItemType type, BlockType blockType, std::int32_t count, glm::vec3 position,
                                bool scatter, bool blockProximity, const std::vector<BuffType>& buffs) {
    if (count < 1 || type == ItemType::None) return nullptr;
    if (scatter) {
        // On each axis one draw picks the sign and another the size; height is untouched. r1 = 0.7
        // with r2 = 0.4 shifts x by +0.2, r3 = 0.2 with r4 = 0.6 shifts z by -0.3.
        const float r1 = GameData::mainThreadRandom.NextFloat();
        const float r2 = GameData::mainThreadRandom.NextFloat();
        const float r3 = GameData::mainThreadRandom.NextFloat();
        const float r4 = GameData::mainThreadRandom.NextFloat();
        position.z += r3 > 0.5f ? 0.5f * r4 : -0.5f * r4;
        position.x += r1 > 0.5f ? 0.5f * r2 : -0.5f * r2;
    }
    Item& item = TakeFreePickUp();
    item.position = position;
    item.Initialise(type, blockType, count, blockProximity);
    // Assigned even when empty, so a reused pick-up does not keep the buffs of its last life.
    item.buffs = buffs;
    return &item;
}

void ItemDatabase::ReleasePickUp(Item& item) {
    item.active = false;
    item.collecting = false;
    item.colliderEnabled = false;
}

std::int32_t ItemDatabase::ActivePickUps() const {
    return static_cast<std::int32_t>(
        std::count_if(pickUps.begin(), pickUps.end(), [](const auto& p) { return p->active; }));
}

// Experience is dropped when there is no current player. Other items go in as None, which tries to
// top up a quick-bar stack before the main list. Releasing the pick-up is left to the caller.
void ItemDatabase::PickUpItem(const Item& item) {
    if (item.type == ItemType::Experience) {
        if (ItemsPlayer::Current != nullptr)
            ItemsPlayer::Current->AddExperience(static_cast<float>(item.count));
        return;
    }
    GetItem(InventorySlotKind::None, item.type, item.blockType, item.count, false, item.buffs);
}

void ItemDatabase::UpdatePickUps(float dt) {
    const ItemsPlayer* player = ItemsPlayer::Current;
    // Index walk: collecting may add pick-ups nowhere, but keep it safe against growth.
    for (std::size_t i = 0; i < pickUps.size(); ++i) {
        Item& item = *pickUps[i];
        if (!item.active) continue;
        // The items were handed over when collecting began; from then on only the animation time
        // runs.
        if (item.collecting) {
            item.collectTimer += dt;
            // The animation has ended: back to the pool, once.
            if (item.collectTimer >= Item::CollectDuration) ReleasePickUp(item);
            continue;
        }
        // Below height 0 the pick-up is lost and nothing is handed over.
        if (item.position.y < 0.0f) {
            ReleasePickUp(item);
            continue;
        }
        if (item.pickUpBlockedTimer > 0.0f) item.pickUpBlockedTimer -= dt;
        item.age += dt;
        // The delayed path checks neither distance nor free space; the proximity path needs both.
        // Squared lengths are compared, so a reach of 3 is stored as 9.
        bool collect = item.delayedCollection && item.age >= item.pickUpDelay;
        if (!collect && item.colliderEnabled && item.pickUpBlockedTimer <= 0.0f && player != nullptr &&
            HasFreeInventorySpace(item)) {
            const glm::vec3 d = item.position - player->Position();
            collect = glm::dot(d, d) < item.pickUpDistanceSquared;
        }
        if (!collect) continue;
        // Proximity and the delayed routine both end here; the flag makes the first one win.
        item.collecting = true;
        item.colliderEnabled = false;
        item.delayedCollection = false;
        // Added at once, not when the animation ends, so the next pick-up in this pass checks an
        // inventory that already holds these items.
        PickUpItem(item);
    }
}

}  // namespace Kestrovan
