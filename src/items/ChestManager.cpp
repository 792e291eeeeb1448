/*
 * Keeps the contents of placed chests in memory and mirrors them to the save store under keys
 * numbered by position in chests. A chest is found by its block, chunk and region index; OpenChest
 * makes it the current one, and the slot methods work on that one. ItemChanged saves at once,
 * while SetCurrentSlot and MoveItem change memory only and need SaveCurrentChest afterwards.
 * SaveAll has no effect until LoadData has run. The numbering must stay without gaps, because
 * loading stops at the first missing number.
 */
#include "items/ChestManager.h"

#include <fmt/format.h>

#include "blocks/Block.h"
#include "engine/core/Debug.h"
#include "items/InventoryModel.h"
#include "items/ItemDatabase.h"
#include "saving/Saving.h"
#include "streaming/ChunkManager.h"
#include "world/Chunk.h"

namespace Kestrovan {

namespace {

// Shared start of a chest's keys: index 3 gives chest3, chest3types and chest3buffs0, but the
// chunk and region keys put the number last.
std::string Prefix(std::int32_t i) {
    return fmt::format("chest{}", i);
}

// ItemChanged empties a slot by clearing its stack in place, so a non-null pointer alone does not
// mean there is an item.
bool HasContent(const ItemStack& s) {
    return s != nullptr && s->type != ItemType::None && s->count > 0;
}

}  // namespace

ChestManager::ChestManager() {
    findChunk = [](const BlockPosition& region, const BlockPosition& index) -> Chunk* {
        if (ChunkManager::Instance() == nullptr) return nullptr;
        bool notFound = false;
        Chunk* chunk = ChunkManager::Instance()->GetChunk(region, index, notFound);
        return notFound ? nullptr : chunk;
    };
}

ChestManager::~ChestManager() {
    if (Instance == this) Instance = nullptr;
}

Saving& ChestManager::Store() const {
    return store != nullptr ? *store : *Saving::Instance;
}

// All three indexes are compared because the same block position can occur in different chunks.
bool ChestManager::Identifies(const ChestData& chest, const BlockRef& block) const {
    return block.chunk != nullptr && chest.blockIndex == block.position &&
           chest.chunkIndex == block.chunk->chunkIndex && chest.regionIndex == block.chunk->regionIndex;
}

std::int32_t ChestManager::IndexOf(const BlockRef& block) const {
    for (std::size_t i = 0; i < chests.size(); ++i)
        if (Identifies(chests[i], block)) return static_cast<std::int32_t>(i);
    return -1;
}

// Pairs the two lists by position and ignores the longer one's tail; an unlisted type gets 0
// slots.
std::int32_t ChestManager::GetChestCapacity(BlockType type) const {
    for (std::size_t i = 0; i < chestCapacityBlockTypes.size() && i < chestCapacities.size(); ++i)
        if (chestCapacityBlockTypes[i] == type) return chestCapacities[i];
    return 0;
}

void ChestManager::RegisterChest(BlockRef block) {
    if (block.chunk == nullptr) return;
    ChestData chest;
    chest.blockIndex = block.position;
    chest.chunkIndex = block.chunk->chunkIndex;
    chest.regionIndex = block.chunk->regionIndex;
    chest.slotStacks.resize(static_cast<std::size_t>(GetChestCapacity(block.GetBlockTypeSimple())));
    // A chest already recorded at this place is overwritten with empty slots under its old number,
    // which keeps one record per place; otherwise it goes at the end, so after 3 chests it is
    // saved as chest3.
    std::int32_t i = IndexOf(block);
    if (i >= 0) {
        chests[static_cast<std::size_t>(i)] = std::move(chest);
    } else {
        chests.push_back(std::move(chest));
        i = static_cast<std::int32_t>(chests.size() - 1);
    }
    SaveData(i);
}

bool ChestManager::OpenChest(BlockRef block) {
    const std::int32_t i = IndexOf(block);
    if (i < 0) return false;
    currentChestIndex = i;
    block.SetBlockState(1);
    return true;
}

// The chunk is looked up again because the record stores only its indexes; if it is not found, the
// block state stays as it is. currentChestIndex is kept.
void ChestManager::CloseChest() {
    ChestData* chest = CurrentChest();
    if (chest == nullptr) return;
    Chunk* chunk = findChunk ? findChunk(chest->regionIndex, chest->chunkIndex) : nullptr;
    if (chunk == nullptr) return;
    BlockRef(chest->blockIndex, chunk).SetBlockState(0);
}

// The pointer goes into chests, so it must not be kept across registering, deleting or loading.
ChestData* ChestManager::CurrentChest() {
    if (currentChestIndex < 0 || currentChestIndex >= static_cast<std::int32_t>(chests.size()))
        return nullptr;
    return &chests[static_cast<std::size_t>(currentChestIndex)];
}

ItemStack ChestManager::CurrentSlot(std::int32_t slot) {
    ChestData* chest = CurrentChest();
    if (chest == nullptr || slot < 0 || slot >= static_cast<std::int32_t>(chest->slotStacks.size()))
        return nullptr;
    const ItemStack& stack = chest->slotStacks[static_cast<std::size_t>(slot)];
    return HasContent(stack) ? stack : nullptr;
}

void ChestManager::SetCurrentSlot(std::int32_t slot, const ItemStack& stack) {
    ChestData* chest = CurrentChest();
    if (chest == nullptr || slot < 0 || slot >= static_cast<std::int32_t>(chest->slotStacks.size())) return;
    chest->slotStacks[static_cast<std::size_t>(slot)] = stack;
}

// Copies the stack into the slot, so the chest and the caller hold separate objects; null empties
// the slot.
void ChestManager::ItemChanged(std::int32_t slot, const ItemStack& stack) {
    ChestData* chest = CurrentChest();
    if (chest == nullptr || slot < 0 || slot >= static_cast<std::int32_t>(chest->slotStacks.size())) return;
    ItemStack& place = chest->slotStacks[static_cast<std::size_t>(slot)];
    if (stack == nullptr) {
        if (place != nullptr) place->Clear();
        SaveCurrentChest();
        return;
    }
    if (place == nullptr) place = std::make_shared<ItemData>();
    place->CopyFrom(*stack);
    StackView* view = stack->visuals;
    if (view != nullptr && view->ShownPlace().kind != InventorySlotKind::Chest) {
        // The old place is forgotten first, while ShownPlace still names it.
        InventoryModel::Forget(view->ShownPlace());
        view->ShowMoved({InventorySlotKind::Chest, slot});
    }
    SaveCurrentChest();
}

// Moving onto an occupied slot swaps: from 2 to 5 puts slot 5's content into 2. The clone of stack
// is taken before source changes, as stack may be the very object source owns. With no current
// chest n is 0 and the range check rejects every index.
void ChestManager::MoveItem(const ItemData& stack, std::int32_t from, std::int32_t to) {
    ChestData* chest = CurrentChest();
    const auto n = chest != nullptr ? static_cast<std::int32_t>(chest->slotStacks.size()) : 0;
    if (from < 0 || to < 0 || from >= n || to >= n || from == to) return;
    ItemStack& source = chest->slotStacks[static_cast<std::size_t>(from)];
    ItemStack& target = chest->slotStacks[static_cast<std::size_t>(to)];
    // Clones carry buffs and wear: the content moves whole.
    const ItemStack moving = stack.Clone();
    if (HasContent(target)) {
        source = target->Clone();
    } else {
        source = nullptr;
    }
    target = moving;
}

ChestData* ChestManager::GetContents(BlockRef block) {
    const std::int32_t i = IndexOf(block);
    return i < 0 ? nullptr : &chests[static_cast<std::size_t>(i)];
}

// The index must be valid. With 4 chests, removing 1 saves the former 2 and 3 as 1 and 2, then
// deletes the record numbered 3; a current chest at 3 becomes 2.
void ChestManager::RemoveRecord(std::int32_t index) {
    const auto n = static_cast<std::int32_t>(chests.size());
    chests.erase(chests.begin() + index);
    // Later chests move down one place; their keys move with them so that loading, which stops
    // at the first gap, finds every chest once.
    for (std::int32_t i = index; i < n - 1; ++i) SaveData(i);
    DeleteChestData(n - 1);
    if (currentChestIndex == index)
        currentChestIndex = -1;
    else if (currentChestIndex > index)
        --currentChestIndex;
}

void ChestManager::DeleteChest(BlockRef block) {
    for (std::int32_t i = static_cast<std::int32_t>(chests.size()) - 1; i >= 0; --i) {
        if (!Identifies(chests[static_cast<std::size_t>(i)], block)) continue;
        RemoveRecord(i);
        return;
    }
}

// The items are spawned before DeleteChest, which erases the record that chest points to. Without
// an item database nothing is spawned, yet the record still goes.
void ChestManager::DropContentsAndDelete(BlockRef block) {
    ChestData* chest = GetContents(block);
    if (chest != nullptr && ItemDatabase::Instance != nullptr && block.chunk != nullptr) {
        const glm::vec3 at = block.GetWorldVector();
        for (const ItemStack& s : chest->slotStacks)
            if (HasContent(s))
                ItemDatabase::Instance->SpawnPickUp(s->type, s->blockType, s->count, at, true, false,
                                                    s->buffs);
    }
    DeleteChest(block);
}

// Gives one value per slot, with 0 for an empty one, so the arrays for types (0), block types (1)
// and counts (any other field) line up. A stack of 5 in the middle of 3 slots gives counts 0, 5,
// 0.
std::vector<std::int32_t> ChestManager::GetContentArray(std::int32_t index, std::int32_t field) const {
    std::vector<std::int32_t> values;
    if (index < 0 || index >= static_cast<std::int32_t>(chests.size())) return values;
    for (const ItemStack& s : chests[static_cast<std::size_t>(index)].slotStacks) {
        if (!HasContent(s)) {
            values.push_back(0);
        } else if (field == 0) {
            values.push_back(static_cast<std::int32_t>(s->type));
        } else if (field == 1) {
            values.push_back(static_cast<std::int32_t>(s->blockType));
        } else {
            values.push_back(s->count);
        }
    }
    return values;
}

void ChestManager::SaveData(std::int32_t index) {
    // Also makes SaveCurrentChest do nothing while currentChestIndex is -1.
    if (index < 0 || index >= static_cast<std::int32_t>(chests.size())) return;
    Saving& s = Store();
    const ChestData& chest = chests[static_cast<std::size_t>(index)];
    const std::string p = Prefix(index);
    s.SetIndex(p, chest.blockIndex);
    s.SetIndex(fmt::format("chestChunk{}", index), chest.chunkIndex);
    s.SetIndex(fmt::format("chestRegion{}", index), chest.regionIndex);
    s.SetInt(p + "capacity", static_cast<std::int32_t>(chest.slotStacks.size()));
    s.SetIntArray(p + "types", GetContentArray(index, 0));
    s.SetIntArray(p + "blockTypes", GetContentArray(index, 1));
    s.SetIntArray(p + "counts", GetContentArray(index, 2));
    // Buffs and wear only where a slot has them: older saves simply lack the keys.
    std::vector<std::int32_t> wear;
    bool anyWear = false;
    for (std::size_t k = 0; k < chest.slotStacks.size(); ++k) {
        const ItemStack& slot = chest.slotStacks[k];
        // A key left from an earlier item would give its buffs to whatever is stored here next.
        const std::string buffKey = fmt::format("{}buffs{}", p, k);
        if (HasContent(slot) && !slot->buffs.empty())
            s.SetIntArray(buffKey, slot->GetBuffTypes());
        else if (s.HasKey(buffKey))
            s.DeleteKey(buffKey);
        // Every slot gets a value, so one worn item writes the whole array and the positions match
        // the slots.
        const std::int32_t w = HasContent(slot) ? slot->durability : ItemData::FullDurability;
        anyWear = anyWear || w != ItemData::FullDurability;
        wear.push_back(w);
    }
    if (anyWear)
        s.SetIntArray(p + "durability", wear);
    else
        s.DeleteKey(p + "durability");
}

void ChestManager::SaveCurrentChest() {
    SaveData(currentChestIndex);
}

void ChestManager::SaveAll() {
    // Before loading, chests may be empty while the store is not; saving then would delete record
    // 0, and loading would find no chests.
    if (!loaded) return;
    for (std::size_t i = 0; i < chests.size(); ++i) SaveData(static_cast<std::int32_t>(i));
    // A stale record just past the end would be read back as a chest.
    DeleteChestData(static_cast<std::int32_t>(chests.size()));
}

void ChestManager::DeleteChestData(std::int32_t index) {
    Saving& s = Store();
    const std::string p = Prefix(index);
    // Read before the capacity key is deleted below; the cap in the loop keeps a bad stored number
    // from making it run far.
    const std::int32_t capacity = s.GetInt(p + "capacity");
    s.DeleteIndex(p);
    s.DeleteIndex(fmt::format("chestChunk{}", index));
    s.DeleteIndex(fmt::format("chestRegion{}", index));
    for (const char* key : {"capacity", "types", "blockTypes", "counts", "durability"}) s.DeleteKey(p + key);
    for (std::int32_t k = 0; k < std::min(capacity, MaxCapacity); ++k)
        s.DeleteKey(fmt::format("{}buffs{}", p, k));
}

void ChestManager::ClearData() {
    for (std::int32_t i = 0; Store().HasIndex(Prefix(i)); ++i) DeleteChestData(i);
}

void ChestManager::LoadData() {
    Saving& s = Store();
    chests.clear();
    loaded = true;
    for (std::int32_t i = 0; s.HasIndex(Prefix(i)); ++i) {
        const std::string p = Prefix(i);
        ChestData chest;
        chest.blockIndex = s.GetIndex(p);
        chest.chunkIndex = s.GetIndex(fmt::format("chestChunk{}", i));
        chest.regionIndex = s.GetIndex(fmt::format("chestRegion{}", i));
        const std::vector<std::int32_t> types = s.GetIntArray(p + "types");
        const std::vector<std::int32_t> blocks = s.GetIntArray(p + "blockTypes");
        const std::vector<std::int32_t> counts = s.GetIntArray(p + "counts");
        const std::vector<std::int32_t> wear = s.GetIntArray(p + "durability");
        std::int32_t capacity = s.GetInt(p + "capacity");
        // Checked before resize, where a negative number would turn into a huge size.
        if (capacity < 0 || capacity > MaxCapacity) {
            engine::Debug::LogWarning(
                fmt::format("Chest {}: stored {}capacity = {} is not a capacity; keeping {} slots", i, p,
                            capacity, std::min<std::size_t>(types.size(), MaxCapacity)));
            capacity = static_cast<std::int32_t>(std::min<std::size_t>(types.size(), MaxCapacity));
        }
        chest.slotStacks.resize(static_cast<std::size_t>(capacity));
        // The shortest array sets the limit: with 27 slots but 20 counts, only slots 0 to 19 are
        // read and the rest stay null.
        const std::size_t filled =
            std::min({static_cast<std::size_t>(capacity), types.size(), blocks.size(), counts.size()});
        for (std::size_t k = 0; k < filled; ++k) {
            // This is how GetContentArray writes an empty slot, so it is skipped without a
            // warning; type 0 with count 3 goes on to the checks.
            if (types[k] == 0 && counts[k] == 0) continue;
            const std::vector<std::int32_t> buffs = s.GetIntArray(fmt::format("{}buffs{}", p, k));
            const bool isBlock = types[k] == static_cast<std::int32_t>(ItemType::Block);
            // ValidBlockType comes before the cast to BlockType. An empty block type is refused
            // only for block items.
            if (!ItemData::ValidType(types[k]) || !ItemData::ValidBlockType(blocks[k]) ||
                (isBlock && Block::IsEmptyType(static_cast<BlockType>(blocks[k]))) || counts[k] < 1 ||
                !ItemData::ValidBuffs(buffs)) {
                engine::Debug::LogWarning(
                    fmt::format("Chest {}: slot {} of {}types/{}blockTypes/{}counts ({}, {}, {}) is not "
                                "usable; the slot loads empty",
                                i, k, p, p, p, types[k], blocks[k], counts[k]));
                continue;
            }
            auto stack = std::make_shared<ItemData>();
            const auto type = static_cast<ItemType>(types[k]);
            if (ItemDatabase::Instance != nullptr)
                stack->CopyDefinition(ItemDatabase::Instance->Definition(type),
                                      static_cast<BlockType>(blocks[k]), counts[k]);
            // Written after the definition so that the stored values win, and set even when there
            // is no database.
            stack->type = type;
            stack->blockType = static_cast<BlockType>(blocks[k]);
            stack->count = counts[k];
            stack->SetBuffTypes(buffs);
            if (k < wear.size()) stack->durability = wear[k];
            chest.slotStacks[k] = stack;
        }
        chests.push_back(std::move(chest));
    }
}

}  // namespace Kestrovan
