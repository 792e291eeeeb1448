/*
 * Keeps the placed furnaces, works out what they smelt and burn, and stores them under numbered
 * keys. Nothing ticks: a record holds the start times of its smelting and its fuel, and Advance
 * replays what has finished since then. That happens each Update for the open furnace, and for the
 * others when they are opened or saved while active. The slot methods work on the open furnace
 * through currentFurnaceIndex, and CheckIfCanSmelt then decides whether it may start. The list
 * position is also the save index, so the keys must stay without gaps.
 */
#include "items/crafting/FurnaceManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "blocks/Block.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "items/ItemDatabase.h"
#include "items/StackView.h"
#include "saving/Saving.h"
#include "streaming/ChunkManager.h"
#include "world/Chunk.h"

namespace Kestrovan {

namespace {

// The due time of a timer that is not running. It is later than any clock reading, so it never
// wins the comparison in Advance.
constexpr double Never = std::numeric_limits<double>::infinity();

// Builds the key of one field, for example "furnace2inputType" for furnace 2.
std::string Key(std::int32_t i, std::string_view field) {
    return fmt::format("furnace{}{}", i, field);
}

// A stack with a count of 0 counts as none. CreateOutput relies on this, since its fresh product
// stack starts at 0.
bool Holds(const ItemStack& s) {
    return s != nullptr && s->count >= 1;
}

// A shared group is enough by itself. If the groups differ, the row can still match by item type,
// and blocks must then agree in block type too.
bool RowMatches(ItemGroup group, ItemType type, BlockType block, const ItemData& stack) {
    if (group != ItemGroup::None && group == stack.group) return true;
    return type == stack.type && (type != ItemType::Block || block == stack.blockType);
}

void ShowCount(const ItemStack& s) {
    if (s != nullptr && s->visuals != nullptr) s->visuals->ShowCount(s->count);
}

}  // namespace

FurnaceManager::FurnaceManager(std::vector<HeatSourceData> fuels, std::vector<SmeltingData> inputs)
    : heatSourceData(std::move(fuels)), smeltingData(std::move(inputs)) {
    // The default way to show a furnace lit or unlit in the world; UpdateFurnaceBlock calls
    // whatever showBlock holds. Without a ChunkManager it does nothing.
    showBlock = [](const FurnaceData& record, BlockType type) {
        ChunkManager* manager = ChunkManager::Instance();
        if (manager == nullptr) return;
        bool notFound = false;
        Chunk* chunk = manager->GetChunk(record.regionIndex, record.chunkIndex, notFound);
        const BlockPosition& b = record.blockIndex;
        // A parked record would wait for a terrain step a generated chunk never runs again, so
        // only a chunk still to be generated takes the change as a record.
        if (manager->ParkBlockUnlessGenerated(notFound ? nullptr : chunk, record.regionIndex,
                                              record.chunkIndex, b.x(), b.y(), b.z(), type, true))
            return;
        chunk->SetBlock(b.x(), b.y(), b.z(), type, {.updateMesh = true, .overwrite = true});
    };
}

FurnaceManager::~FurnaceManager() {
    if (Instance == this) Instance = nullptr;
}

Saving& FurnaceManager::Store() const {
    return store != nullptr ? *store : *Saving::Instance;
}

double FurnaceManager::Now() const {
    // An installed clock replaces the engine's time. Start times are readings of this clock, so it
    // must not be switched while furnaces are running.
    return clock ? clock() : engine::Time::realtimeSinceStartup();
}

// Returns null when no furnace is open. The pointer leads into the furnaces vector, so it must not
// be kept across RegisterFurnace, DeleteFurnace or LoadData.
FurnaceData* FurnaceManager::CurrentForge() {
    if (currentFurnaceIndex < 0 || currentFurnaceIndex >= static_cast<std::int32_t>(furnaces.size()))
        return nullptr;
    return &furnaces[static_cast<std::size_t>(currentFurnaceIndex)];
}

// Any kind other than input and fuel becomes Output. Callers that must refuse foreign slots check
// for that themselves, as ClearSlot does.
FurnaceSlot FurnaceManager::SlotOf(InventorySlotKind kind) {
    return kind == InventorySlotKind::FurnaceInput  ? FurnaceSlot::Input
           : kind == InventorySlotKind::FurnaceFuel ? FurnaceSlot::Fuel
                                                    : FurnaceSlot::Output;
}

void FurnaceManager::RegisterFurnace(BlockRef block, bool placed) {
    if (!placed || block.chunk == nullptr) return;
    FurnaceData record;
    record.blockIndex = block.position;
    record.chunkIndex = block.chunk->chunkIndex;
    record.regionIndex = block.chunk->regionIndex;
    std::int32_t i = IndexOf(block);
    // A furnace already known at this place is reset to an empty record instead of being listed
    // twice, because lookups stop at the first match.
    if (i >= 0) {
        furnaces[static_cast<std::size_t>(i)] = record;
    } else {
        furnaces.push_back(record);
        i = static_cast<std::int32_t>(furnaces.size() - 1);
    }
    SaveData(i);
}

std::int32_t FurnaceManager::IndexOf(const BlockRef& block) const {
    if (block.chunk == nullptr) return -1;
    for (std::size_t i = 0; i < furnaces.size(); ++i) {
        const FurnaceData& record = furnaces[i];
        if (record.blockIndex == block.position && record.chunkIndex == block.chunk->chunkIndex &&
            record.regionIndex == block.chunk->regionIndex)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

bool FurnaceManager::OpenFurnace(BlockRef block) {
    const std::int32_t i = IndexOf(block);
    if (i < 0) {
        engine::Debug::LogError("Failed to find furnace data");
        return false;
    }
    currentFurnaceIndex = i;
    // Catches up on the time since this furnace was last advanced, so the panel opens with current
    // counts.
    Advance(furnaces[static_cast<std::size_t>(i)]);
    return true;
}

void FurnaceManager::DeleteFurnace(BlockRef block) {
    if (block.chunk == nullptr) return;
    const auto before = static_cast<std::int32_t>(furnaces.size());
    std::int32_t lowest = before;
    const glm::vec3 at = block.GetWorldVector();
    // Runs backwards so that an erase moves only records already visited. When the loop ends,
    // lowest is the first position whose content changed.
    for (std::int32_t i = before - 1; i >= 0; --i) {
        FurnaceData& record = furnaces[static_cast<std::size_t>(i)];
        if (record.regionIndex != block.chunk->regionIndex || record.chunkIndex != block.chunk->chunkIndex ||
            record.blockIndex != block.position)
            continue;
        if (ItemDatabase* database = ItemDatabase::Instance) {
            for (const ItemStack& s : {record.inputStack, record.outputStack, record.fuelStack})
                if (Holds(s))
                    database->SpawnPickUp(s->type, s->blockType, s->count, at, true, false, s->buffs);
        }
        furnaces.erase(furnaces.begin() + i);
        lowest = i;
        // Keeps the open furnace open when an earlier one goes: with index 3 open, erasing 1 makes
        // it 2. Erasing the open one closes it.
        if (currentFurnaceIndex == i)
            currentFurnaceIndex = -1;
        else if (currentFurnaceIndex > i)
            --currentFurnaceIndex;
    }
    if (lowest == before) return;
    // Later furnaces move down; their keys move with them, and the old last place goes.
    const auto after = static_cast<std::int32_t>(furnaces.size());
    // Example: erasing position 1 of 4 rewrites 1 and 2 and deletes the keys of 3.
    for (std::int32_t i = lowest; i < after; ++i) SaveData(i);
    for (std::int32_t i = after; i < before; ++i) DeleteKeys(i);
}

void FurnaceManager::ItemDropped(FurnaceSlot slot, const ItemStack& stack) {
    FurnaceData* record = CurrentForge();
    if (record == nullptr || slot == FurnaceSlot::Output) return;
    // The record shares the caller's stack object, so items that Advance uses up vanish from that
    // same object.
    record->Slot(slot) = stack;
    CheckIfCanSmelt();
    SaveCurrentData();
}

// Takes the whole stack or nothing: with 4 free places, a stack of 5 is refused and both sides
// stay unchanged. An empty slot adopts the object itself. A merge only adds the count and leaves
// the given stack as it was, so the caller has to dispose of it after true.
bool FurnaceManager::AcceptStack(InventorySlotKind kind, const ItemStack& stack) {
    FurnaceData* record = CurrentForge();
    const FurnaceSlot slot = SlotOf(kind);
    if (record == nullptr || stack == nullptr || slot == FurnaceSlot::Output) return false;
    ItemStack& place = record->Slot(slot);
    if (!Holds(place)) {
        place = stack;
    } else if (place->SameContent(*stack) && place->FreeSlots() >= stack->count) {
        place->count += stack->count;
        ShowCount(place);
    } else {
        return false;
    }
    CheckIfCanSmelt();
    return true;
}

// Completes what OnDragStarted began: smelting was paused there, and the check here resumes it if
// the remaining stacks still allow it.
void FurnaceManager::OnDraggedAway(FurnaceSlot slot) {
    FurnaceData* record = CurrentForge();
    if (record == nullptr) return;
    record->Slot(slot) = nullptr;
    CheckIfCanSmelt();
}

void FurnaceManager::OnDragStarted() {
    if (FurnaceData* record = CurrentForge()) SetSmelting(*record, false);
}

// Can only start smelting, never stop it. The order of the tests matters: IsValidInput copies the
// matched row into the record, and CanProduceMoreOutput reads the batch size from that row.
// Passing restarts both timers through StartSmelting.
void FurnaceManager::CheckIfCanSmelt() {
    FurnaceData* record = CurrentForge();
    if (record == nullptr) return;
    if (IsValidHeatSource(*record, record->fuelStack.get()) &&
        IsValidInput(*record, record->inputStack.get()) && CanProduceMoreOutput(*record))
        SetSmelting(*record, true);
}

// Besides testing the stack, this copies the first matching row into the record, where BurnTime
// and SmeltTime read it. Without a match the earlier row stays.
bool FurnaceManager::IsValidHeatSource(FurnaceData& record, const ItemData* stack) const {
    if (stack == nullptr || stack->count < 1) return false;
    for (const HeatSourceData& row : heatSourceData) {
        if (!RowMatches(row.groupType, row.itemType, row.blockType, *stack)) continue;
        record.heatSource = row;
        return true;
    }
    return false;
}

// Fills record.smelting in the same way; the product, batch size and smelting time come from
// there.
bool FurnaceManager::IsValidInput(FurnaceData& record, const ItemData* stack) const {
    if (stack == nullptr) return false;
    for (const SmeltingData& row : smeltingData) {
        if (!RowMatches(row.groupType, row.itemType, row.blockType, *stack)) continue;
        record.smelting = row;
        return true;
    }
    return false;
}

// With a limit of 64 and batches of 3, a stack of 61 still takes one and a stack of 62 does not.
bool FurnaceManager::CanProduceMoreOutput(const FurnaceData& record) const {
    if (!Holds(record.outputStack)) return true;
    // Only a whole batch of products may go in: the stack never passes its limit.
    return record.outputStack->count + record.smelting.outputCount <= record.outputStack->MaxStackCount();
}

bool FurnaceManager::StartSmelting(FurnaceData& record) {
    // A different product still lying in the output blocks the start, and timers and flags stay
    // untouched. A used-up stack is dropped so that CreateOutput can make one for the new product.
    if (Holds(record.outputStack)) {
        const ItemData& out = *record.outputStack;
        if (out.type != record.smelting.outputType ||
            (out.type == ItemType::Block && out.blockType != record.smelting.outputBlockType))
            return false;
    } else {
        record.outputStack = nullptr;
    }
    record.isBurning = true;
    record.smeltingStartTime = Now();
    record.burningStartTime = record.smeltingStartTime;
    CreateOutput(record);
    return true;
}

void FurnaceManager::CreateOutput(FurnaceData& record) {
    if (record.outputStack != nullptr) return;
    const ItemData& definition = ItemDatabase::Instance
                                     ? ItemDatabase::Instance->Definition(record.smelting.outputType)
                                     : ItemData::Empty();
    // Starts with no items, because Advance needs an existing stack to add to. The type is set
    // again below so that it is right even when the Empty definition was used.
    record.outputStack = std::make_shared<ItemData>(definition, record.smelting.outputBlockType, 0);
    record.outputStack->type = record.smelting.outputType;
}

// Asking for on can still end in off, since StartSmelting decides. Switching off leaves isBurning
// alone: fuel already lit burns on.
void FurnaceManager::SetSmelting(FurnaceData& record, bool on) {
    record.isSmelting = on ? StartSmelting(record) : false;
    UpdateFurnaceBlock(record);
}

void FurnaceManager::UpdateFurnaceBlock(FurnaceData& record) {
    const BlockType type = record.isSmelting ? BlockType::FurnaceLit : BlockType::Furnace;
    // The block is changed only when its look changes. A new record holds Uncalculated, so its
    // first call gets through.
    if (record.shownBlock == type) return;
    record.shownBlock = type;
    if (showBlock) showBlock(record, type);
}

// Replays finished items and burnt fuel in time order up to now, so a long absence gives the same
// result as many short steps. With a smelting time of 10 and enough fuel, 25 seconds finish two
// items and leave the third 5 seconds in.
void FurnaceManager::Advance(FurnaceData& record) {
    const double now = Now();
    while (true) {
        const bool canSmelt = record.isSmelting && Holds(record.inputStack) && record.outputStack != nullptr;
        const double smeltAt = canSmelt ? record.smeltingStartTime + record.SmeltTime() : Never;
        const double burnAt = record.isBurning ? record.burningStartTime + record.BurnTime() : Never;
        const double next = std::min(smeltAt, burnAt);
        if (!(next <= now)) break;
        // On a tie the item comes first: with a smelting time of 10 and a burn time of 80, one
        // fuel item finishes eight, the last exactly as it burns out.
        if (smeltAt <= burnAt) {
            // An item finishes while its fuel still burns.
            ItemData& input = *record.inputStack;
            ItemData& output = *record.outputStack;
            if (output.count + record.smelting.outputCount <= output.MaxStackCount()) {
                input.count -= 1;
                output.count += record.smelting.outputCount;
                ShowCount(record.inputStack);
                ShowCount(record.outputStack);
            }
            // Continues from the moment the item was due, not from now, so the time left over
            // counts towards the next one.
            record.smeltingStartTime = smeltAt;
            // The reset may free the stack, so input must not be used after this line.
            if (input.count < 1) record.inputStack = nullptr;
            if (!Holds(record.inputStack) || !CanProduceMoreOutput(record)) SetSmelting(record, false);
            continue;
        }
        // The current fuel item burns out: it is the record's own stack that pays.
        if (Holds(record.fuelStack)) {
            record.fuelStack->count -= 1;
            ShowCount(record.fuelStack);
            record.burningStartTime = burnAt;
            if (!record.isSmelting) record.isBurning = false;
        }
        if (!Holds(record.fuelStack)) {
            record.fuelStack = nullptr;
            SetSmelting(record, false);
            record.isBurning = false;
        }
    }
}

void FurnaceManager::Update() {
    if (FurnaceData* record = CurrentForge()) Advance(*record);
}

// Takes one fuel item from the open furnace without touching the burn timer, and reports whether
// it is still smelting afterwards.
bool FurnaceManager::ConsumeFuel() {
    FurnaceData* record = CurrentForge();
    if (record == nullptr) return false;
    if (Holds(record->fuelStack)) {
        record->fuelStack->count -= 1;
        ShowCount(record->fuelStack);
    }
    if (!Holds(record->fuelStack)) {
        record->fuelStack = nullptr;
        SetSmelting(*record, false);
    }
    return record->isSmelting;
}

void FurnaceManager::CloseGUI() {
    // The item in progress starts over from here. The index stays set, so Update goes on advancing
    // this furnace.
    if (FurnaceData* record = CurrentForge()) record->smeltingStartTime = Now();
}

ItemStack FurnaceManager::CurrentStack(InventorySlotKind kind) {
    FurnaceData* record = CurrentForge();
    return record != nullptr ? record->Slot(SlotOf(kind)) : nullptr;
}

// Replaces the reference only: it neither rechecks smelting nor saves.
void FurnaceManager::SetCurrentStack(InventorySlotKind kind, const ItemStack& stack) {
    if (FurnaceData* record = CurrentForge()) record->Slot(SlotOf(kind)) = stack;
}

void FurnaceManager::ClearSlot(InventorySlotKind kind) {
    FurnaceData* record = CurrentForge();
    // The kind is checked first because SlotOf would turn a foreign slot into Output and empty the
    // product.
    if (record == nullptr || !IsFurnaceSlot(kind)) return;
    const FurnaceSlot slot = SlotOf(kind);
    record->Slot(slot) = nullptr;
    if (slot == FurnaceSlot::Fuel) record->isBurning = false;
    if (slot != FurnaceSlot::Output && record->isSmelting) SetSmelting(*record, false);
    SaveCurrentData();
}

void FurnaceManager::SaveData() {
    // Before LoadData the list does not reflect the store. With an empty list the DeleteKeys below
    // would remove furnace 0, and loading stops at the first missing index.
    if (!loaded) return;
    for (std::size_t i = 0; i < furnaces.size(); ++i) {
        FurnaceData& record = furnaces[i];
        // Brings active furnaces up to date first, so the stored counts and elapsed times belong
        // to the same moment.
        if (record.isSmelting || record.isBurning) Advance(record);
        SaveData(static_cast<std::int32_t>(i));
    }
    // Leaves a gap right after the last furnace, which is where LoadData stops.
    DeleteKeys(static_cast<std::int32_t>(furnaces.size()));
}

void FurnaceManager::SaveCurrentData() {
    SaveData(currentFurnaceIndex);
}

void FurnaceManager::SaveData(std::int32_t i) {
    // Also covers SaveCurrentData with no furnace open, where the index is -1.
    if (i < 0 || i >= static_cast<std::int32_t>(furnaces.size())) return;
    Saving& s = Store();
    const FurnaceData& record = furnaces[static_cast<std::size_t>(i)];
    const double now = Now();
    s.SetIndex(fmt::format("furnace{}", i), record.blockIndex);
    s.SetIndex(fmt::format("furnaceChunk{}", i), record.chunkIndex);
    s.SetIndex(fmt::format("furnaceRegion{}", i), record.regionIndex);
    // Writes one slot, or deletes its three keys when it is empty so that an old stack does not
    // come back on loading. The result tells whether a timer belongs with it.
    const auto put = [&](const ItemStack& stack, const char* type, const char* sub, const char* count) {
        if (!Holds(stack)) {
            for (const char* k : {type, sub, count}) s.DeleteKey(Key(i, k));
            return false;
        }
        s.SetInt(Key(i, type), static_cast<std::int32_t>(stack->type));
        s.SetInt(Key(i, sub), static_cast<std::int32_t>(stack->blockType));
        s.SetInt(Key(i, count), stack->count);
        return true;
    };
    put(record.outputStack, "outputType", "outputSubType", "outputCount");
    if (put(record.inputStack, "inputType", "inputSubType", "inputCount"))
        s.SetInt(Key(i, "smeltingTime"), static_cast<std::int32_t>((now - record.smeltingStartTime) * 100.0));
    else
        s.DeleteKey(Key(i, "smeltingTime"));
    if (put(record.fuelStack, "heatItemType", "heatBlockType", "heatSourceCount") && record.isBurning)
        s.SetInt(Key(i, "burningTime"), static_cast<std::int32_t>((now - record.burningStartTime) * 100.0));
    else
        s.DeleteKey(Key(i, "burningTime"));
}

// The field list has to match what SaveData writes; a field missing here would pass to the next
// furnace stored at this index.
void FurnaceManager::DeleteKeys(std::int32_t i) {
    Saving& s = Store();
    s.DeleteIndex(fmt::format("furnace{}", i));
    s.DeleteIndex(fmt::format("furnaceChunk{}", i));
    s.DeleteIndex(fmt::format("furnaceRegion{}", i));
    for (const char* k :
         {"outputType", "outputSubType", "outputCount", "inputType", "inputSubType", "inputCount",
          "smeltingTime", "heatItemType", "heatBlockType", "heatSourceCount", "burningTime"})
        s.DeleteKey(Key(i, k));
}

void FurnaceManager::LoadData() {
    Saving& s = Store();
    furnaces.clear();
    loaded = true;
    // Read once, so that all furnaces are restored against the same moment.
    const double now = Now();
    for (std::int32_t i = 0; s.HasIndex(fmt::format("furnace{}", i)); ++i) {
        FurnaceData record;
        record.blockIndex = s.GetIndex(fmt::format("furnace{}", i));
        record.chunkIndex = s.GetIndex(fmt::format("furnaceChunk{}", i));
        record.regionIndex = s.GetIndex(fmt::format("furnaceRegion{}", i));
        // Builds a stack from three stored numbers. Values that do not form a real stack, such as
        // a count of 0 or a block item of an empty block type, are logged and give an empty slot.
        const auto read = [&](const char* type, const char* sub, const char* count) -> ItemStack {
            if (!s.HasKey(Key(i, type))) return nullptr;
            const std::int32_t t = s.GetInt(Key(i, type));
            const std::int32_t b = s.GetInt(Key(i, sub));
            const std::int32_t n = s.GetInt(Key(i, count));
            const bool block = t == static_cast<std::int32_t>(ItemType::Block);
            if (!ItemData::ValidType(t) || !ItemData::ValidBlockType(b) ||
                (block && Block::IsEmptyType(static_cast<BlockType>(b))) || n < 1) {
                engine::Debug::LogWarning(fmt::format(
                    "Furnace {}: stored {}/{}/{} = {}, {}, {} is not a stack; the slot loads empty", i,
                    Key(i, type), Key(i, sub), Key(i, count), t, b, n));
                return nullptr;
            }
            const ItemData& definition = ItemDatabase::Instance
                                             ? ItemDatabase::Instance->Definition(static_cast<ItemType>(t))
                                             : ItemData::Empty();
            auto stack = std::make_shared<ItemData>(definition, static_cast<BlockType>(b), n);
            stack->type = static_cast<ItemType>(t);
            return stack;
        };
        // Converts hundredths back to seconds, so 725 gives 7.25. A missing key or a negative
        // value gives 0.
        const auto elapsed = [&](const char* field) {
            const std::int32_t stored = s.GetInt(Key(i, field));
            if (!s.HasKey(Key(i, field))) return 0.0;
            if (stored < 0) {
                engine::Debug::LogWarning(fmt::format("Furnace {}: stored {} = {} is negative; reading 0", i,
                                                      Key(i, field), stored));
                return 0.0;
            }
            return stored / 100.0;
        };
        record.inputStack = read("inputType", "inputSubType", "inputCount");
        const double smeltingElapsed = record.inputStack ? elapsed("smeltingTime") : 0.0;
        // Called for its side effect: it restores the smelting row even if the furnace cannot run.
        if (record.inputStack) IsValidInput(record, record.inputStack.get());
        record.smeltingStartTime = now - smeltingElapsed;
        record.outputStack = read("outputType", "outputSubType", "outputCount");
        record.fuelStack = read("heatItemType", "heatBlockType", "heatSourceCount");
        const double burningElapsed = record.fuelStack ? elapsed("burningTime") : 0.0;
        if (burningElapsed > 0.0) record.burningStartTime = now - burningElapsed;
        const bool fuel = IsValidHeatSource(record, record.fuelStack.get());
        // Sets the flags directly instead of calling SetSmelting, because StartSmelting would
        // restart both timers. Subtracting the elapsed times from now keeps the progress and
        // leaves out the time between the runs.
        if (fuel && IsValidInput(record, record.inputStack.get()) && CanProduceMoreOutput(record)) {
            record.isSmelting = true;
            record.isBurning = true;
            record.smeltingStartTime = now - smeltingElapsed;
            record.burningStartTime = now - burningElapsed;
            CreateOutput(record);
        }
        // Fuel that was lit with nothing to smelt goes on burning for its remaining time.
        if (burningElapsed > 0.0 && fuel && !record.isSmelting) record.isBurning = true;
        // Has to come before the push_back, which copies the record: the stored copy then knows
        // which block was shown.
        UpdateFurnaceBlock(record);
        furnaces.push_back(record);
    }
    // The list has been rebuilt, so an earlier index could name another furnace.
    currentFurnaceIndex = -1;
}

}  // namespace Kestrovan
