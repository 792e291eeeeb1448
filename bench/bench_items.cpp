// Item operations: adding to a full inventory, moves with their key writes, recipe matching,
// an hour of furnace catch-up, and saving the inventory with many chests and furnaces.
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "blocks/BlockDatabase.h"
#include "engine/core/Application.h"
#include "items/ChestManager.h"
#include "items/ItemDatabase.h"
#include "items/ItemTableLoader.h"
#include "items/ItemsService.h"
#include "items/crafting/Crafting.h"
#include "items/crafting/FurnaceManager.h"
#include "saving/Saving.h"
#include "screens/InventoryEntries.h"
#include "screens/InventoryUIItem.h"

namespace {

using namespace Kestrovan;
using namespace Kestrovan::Screens;

// The items on a store in a scratch data folder, with the authored tables.
class Items {
public:
    // The steps depend on their order. The data path and BlockDatabase::Instance are set before
    // the item tables are loaded and the service is built from them. The inventory is cleared
    // after LoadAll, so every benchmark starts from slots it filled itself.
    Items() {
        // The process id in the name keeps two runs at the same time from sharing one folder,
        // which the first to finish would delete under the other.
        folder = std::filesystem::temp_directory_path() / ("kv_bench_items_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        engine::Application::SetPersistentDataPath(folder.string());
        blocks.LoadDefault();
        BlockDatabase::Instance = &blocks;
        store.saveFileNumber(1);
        service.Build(ItemTableLoader::Load(BlockDatabase::AssetsFolder()), &store);
        service.LoadAll(true);
        ItemDatabase::Instance->inventory.clear();
        FurnaceManager::Instance->showBlock = nullptr;
        // Furnace time is read from the member now, so a benchmark can let an hour pass by
        // assigning 3600.0. The lambda holds this, so the object must stay at one address while
        // furnaces ask for the time.
        FurnaceManager::Instance->clock = [this] { return now; };
        StackViewPool::Current = &entries;
    }
    // The destructor body runs before any member is destroyed, so the two global pointers are
    // cleared while entries and blocks still exist.
    ~Items() {
        StackViewPool::Current = nullptr;
        BlockDatabase::Instance = nullptr;
        std::filesystem::remove_all(folder);
    }
    // The returned pointer shares the stack with the inventory: writing its count changes the
    // slot. Callers count on repeated adds of one type opening separate slots.
    // BM_MergeWithKeyWrites adds 40 single coals, which would fit in one stack of 64, and then
    // uses inventory[1].
    ItemStack Add(ItemType type, std::int32_t count, BlockType block = BlockType::Uncalculated) {
        const std::int32_t i =
            ItemDatabase::Instance->GetItem(InventorySlotKind::Main, type, block, count, true);
        return ItemDatabase::Instance->MainStack(i);
    }
    // Ties the three parts together in both directions: the entry knows its slot and cell, the
    // cell knows the entry, and the stack's visuals points at the entry. The cell is kept by
    // address, so it must live as long as the entry is used.
    InventoryUIItem& Show(std::int32_t index, DropGridItem& cell) {
        InventoryUIItem& e = entries.Get();
        e.inventoryType = InventorySlotKind::Main;
        e.inventoryIndex = index;
        e.originalParent = &cell;
        cell.attachedChild = &e;
        // A slot without a stack gives a null pointer here, and the entry is then shown with
        // nothing linked back to it.
        if (ItemStack s = e.data()) s->visuals = &e;
        return e;
    }

    std::filesystem::path folder;
    BlockDatabase blocks;
    // Members are destroyed in reverse order. The service was given the address of store, so store
    // has to be declared before it.
    Saving store;
    ItemsService service;
    InventoryEntries entries;
    double now = 0.0;
};

void BM_GetItemInto256Stacks(benchmark::State& state) {
    Items items;
    // 255 full or foreign stacks, then the one that fits: the walk reads them all.
    for (int i = 0; i < 255; ++i) items.Add(i % 2 ? ItemType::Coal : ItemType::Apple, i % 2 ? 64 : 16);
    const ItemStack last = items.Add(ItemType::IronBar, 1);
    ItemDatabase& database = *ItemDatabase::Instance;
    for (auto _ : state) {
        benchmark::DoNotOptimize(database.GetItem(ItemType::IronBar, 1));
        // Each call raises the count from 1 to 2. Without this reset the stack would fill up, and
        // later iterations would time a different case.
        last->count = 1;
    }
}
BENCHMARK(BM_GetItemInto256Stacks);

void BM_MoveWithKeyWrites(benchmark::State& state) {
    Items items;
    for (int i = 0; i < 40; ++i) items.Add(ItemType::Coal, 10);
    DropGridItem a;
    DropGridItem b;
    a.gridIndex = 0;
    b.gridIndex = 1;
    InventoryUIItem& e = items.Show(5, a);
    bool there = false;
    for (auto _ : state) {
        // The entry starts on a, so the first drop goes to b. Flipping the flag afterwards means
        // the entry is not dropped on the cell it already sits on.
        e.DropOnGrid(there ? a : b);
        there = !there;
    }
}
BENCHMARK(BM_MoveWithKeyWrites);

// Two operations an iteration: half of a stack is split off and placed on an empty cell (a new
// stack), then dropped back on its source (a merge). Time per operation is the "perOperation"
// counter.
void BM_SplitPlaceAndMergeBack(benchmark::State& state) {
    Items items;
    for (int i = 0; i < 40; ++i) items.Add(ItemType::Coal, 10);
    DropGridItem source;
    // A pointer, not a reference, because a different entry stands on the source after each
    // iteration.
    InventoryUIItem* e = &items.Show(3, source);
    // An even count within one stack: 60 splits into 30 and 30 and merges back to 60, so each
    // iteration begins with the same amount.
    ItemDatabase::Instance->MainStack(3)->count = 60;
    DropGridItem target;
    target.gridIndex = 50;
    for (auto _ : state) {
        InventoryUIItem* half = e->QuickAction();
        half->DropOnGrid(target);
        // The same entry is dropped twice in a row, so the flag is put back before the second
        // drop, which is meant to merge and not to swap.
        half->swapWithTarget = false;
        half->DropOnGrid(source);
        // The dropped entry took the source's place; the source's entry went back to the pool.
        e = half;
        // The cell would otherwise still name the entry that now stands on the source, and the
        // next half would not find it empty.
        target.attachedChild = nullptr;
    }
    // Checked once after the loop: an item lost or gained on the way would show in the final
    // count, and the run then reports an error instead of a time.
    if (ItemDatabase::Instance->MainStack(3)->count != 60)
        state.SkipWithError("the stack did not come back whole");
    // The rate is 2 x iterations / time, and kInvert turns it into time per operation. An
    // iteration of 1 microsecond gives 2 million per second, shown as 0.5 microseconds.
    state.counters["perOperation"] =
        benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SplitPlaceAndMergeBack);

void BM_MergeWithKeyWrites(benchmark::State& state) {
    Items items;
    for (int i = 0; i < 40; ++i) items.Add(ItemType::Coal, 1);
    DropGridItem a;
    DropGridItem b;
    InventoryUIItem& from = items.Show(0, a);
    InventoryUIItem& into = items.Show(1, b);
    ItemDatabase& database = *ItemDatabase::Instance;
    for (auto _ : state) {
        // Starts each merge from 1 + 1. Left alone, the target would grow until it was full and
        // the merge would no longer be the same work.
        database.inventory[1]->count = 1;
        benchmark::DoNotOptimize(from.CombineObjects(&into, false));
        // Undo, timed too (pausing costs more than this): the dragged entry took the target's place.
        database.inventory[0] =
            std::make_shared<ItemData>(database.Definition(ItemType::Coal), BlockType::Uncalculated, 1);
        // Slot 0 has a new stack by now, so the links between entries, cell and stacks are written
        // again by hand. Clearing inPool lets the reference taken before the loop go on naming the
        // entry in use.
        from.inventoryIndex = 0;
        into.inPool = false;
        into.inventoryIndex = 1;
        into.originalParent = &b;
        b.attachedChild = &into;
        database.inventory[0]->visuals = &from;
        database.inventory[1]->visuals = &into;
    }
}
BENCHMARK(BM_MergeWithKeyWrites);

void BM_RecipeMatchOverTheTable(benchmark::State& state) {
    Items items;
    Crafting& craft = *Crafting::Instance;
    // A full grid of coal matches no recipe: every recipe is tried.
    const ItemStack coal = items.Add(ItemType::Coal, 64);
    DropGridItem cell;
    InventoryUIItem& e = items.Show(0, cell);
    // All nine cells share one entry and one stack. That is enough here, since the loop only asks
    // for matches and crafts nothing.
    for (std::size_t k = 0; k < 9; ++k) {
        craft.craftingGrid[k].attachedChild = &e;
        craft.craftingGridData[k] = coal;
    }
    for (auto _ : state) {
        const CraftingRecipe* found = nullptr;
        // The walk stops at the first match, so a recipe made of nine coals would shorten it. The
        // time would then no longer cover the whole table counted in "recipes".
        for (const CraftingRecipe& r : craft.recipies)
            if (craft.CheckIfCanCraft(r)) {
                found = &r;
                break;
            }
        benchmark::DoNotOptimize(found);
    }
    state.counters["recipes"] = static_cast<double>(craft.recipies.size());
}
BENCHMARK(BM_RecipeMatchOverTheTable);

void BM_FurnaceCatchUpOneHour(benchmark::State& state) {
    Items items;
    FurnaceManager& furnaces = *FurnaceManager::Instance;
    ItemDatabase& database = *ItemDatabase::Instance;
    furnaces.furnaces.resize(1);
    // CheckIfCanSmelt is called without a record, so the index has to name the one being set up.
    furnaces.currentFurnaceIndex = 0;
    // Room for a whole hour of products: 720 bars and 90 coal at these rates.
    database.tables.items[static_cast<std::size_t>(ItemType::IronBar)].maxStackCount = 999;
    std::int64_t made = 0;
    for (auto _ : state) {
        // The record's set-up is timed too; it is small beside the hour.
        FurnaceData& f = furnaces.furnaces[0];
        f = FurnaceData{};
        // The clock returns to 0 before smelting starts and then jumps to 3600. If it stayed at
        // 3600 from the last iteration, no time would pass and nothing would be made.
        items.now = 0.0;
        // At 720 bars and 90 coal an hour, a bar takes 3600 / 720 = 5 seconds and a coal lasts 720
        // / 90 = 8 bars, so 999 of each outlast the hour.
        f.inputStack = std::make_shared<ItemData>(database.Definition(ItemType::Block), BlockType::Iron, 999);
        f.fuelStack =
            std::make_shared<ItemData>(database.Definition(ItemType::Coal), BlockType::Uncalculated, 999);
        furnaces.CheckIfCanSmelt();
        items.now = 3600.0;
        furnaces.Advance(f);
        made = f.outputStack ? f.outputStack->count : 0;
    }
    state.counters["made"] = static_cast<double>(made);
}
BENCHMARK(BM_FurnaceCatchUpOneHour);

void BM_SaveInventory100ChestsAnd50Furnaces(benchmark::State& state) {
    Items items;
    for (int i = 0; i < 40; ++i) items.Add(i % 3 ? ItemType::Coal : ItemType::Apple, 5);
    ChestManager& chests = *ChestManager::Instance;
    for (int c = 0; c < 100; ++c) {
        ChestData chest;
        // Gives each chest its own position, in rows of 16: chest 99 lands at x = 3, z = 6. The
        // furnaces go one block higher, at 41, so they share no position with a chest.
        chest.blockIndex = BlockPosition(c % 16, 40, c / 16);
        // Even slots stay null and odd ones hold k + 1 coal, so a chest has 13 stacks of 2 to 26
        // and 14 empty slots, and the save meets both kinds.
        for (int k = 0; k < 27; ++k)
            chest.slotStacks.push_back(
                k % 2 ? std::make_shared<ItemData>(ItemDatabase::Instance->Definition(ItemType::Coal),
                                                   BlockType::Uncalculated, k + 1)
                      : nullptr);
        chests.chests.push_back(std::move(chest));
    }
    FurnaceManager& furnaces = *FurnaceManager::Instance;
    for (int f = 0; f < 50; ++f) {
        FurnaceData record;
        record.blockIndex = BlockPosition(f, 41, 0);
        record.inputStack = std::make_shared<ItemData>(ItemDatabase::Instance->Definition(ItemType::Block),
                                                       BlockType::Iron, 10);
        record.fuelStack = std::make_shared<ItemData>(ItemDatabase::Instance->Definition(ItemType::Coal),
                                                      BlockType::Uncalculated, 10);
        furnaces.furnaces.push_back(record);
    }
    for (auto _ : state) items.service.SaveAll();
}
BENCHMARK(BM_SaveInventory100ChestsAnd50Furnaces)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
