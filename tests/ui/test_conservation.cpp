// Seeded random sequences of moves, splits, merges, swaps, chest moves, drops with pick-up and
// restarts: no operation makes or loses items, buffs included.
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "tests/ui/EntriesWorld.h"

namespace KestrovanTest {
namespace {

using namespace Kestrovan::Screens;

using Key = std::tuple<ItemType, BlockType, std::vector<BuffType>>;
using Totals = std::map<Key, std::int32_t>;

// Plays random inventory operations on an item world and tallies the items, so a lost or doubled
// item shows at the step that caused it. The constructor stocks the inventory, opens a chest and
// saves. Step shows fresh entries for the stacks and applies one operation to a random entry;
// Count then sums the containers and the pick-ups on the ground. The seed drives the choice of
// operations and the game's own random numbers, so a failing run can be repeated.
class Conservation {
public:
    explicit Conservation(std::uint64_t seed) : random(static_cast<std::int32_t>(seed)) {
        // This generator is static, so each run seeds it anew instead of carrying on from the test
        // before. Seed + 1 keeps it from drawing the same numbers as the choices made here.
        GameData::mainThreadRandom = GameRandom(static_cast<std::int32_t>(seed) + 1);
        ItemDatabase& items = world.Items();
        items.inventory.clear();
        items.GetItem(InventorySlotKind::Main, ItemType::Coal, BlockType::Uncalculated, 30, true);
        // Same key as the 30 above: the tally is 37 coal whether this lot joins that stack or
        // takes a slot of its own.
        items.GetItem(InventorySlotKind::Main, ItemType::Coal, BlockType::Uncalculated, 7, true);
        items.GetItem(InventorySlotKind::Main, ItemType::Block, BlockType::Dirt, 50, true);
        // The two potion lots differ only in their buffs. If buffs were mixed up in a move, there
        // would still be five potions, but the entries of 3 and 2 would change.
        items.GetItem(InventorySlotKind::Main, ItemType::Potion, BlockType::Uncalculated, 3, true,
                      {BuffType::DoubleStrength});
        items.GetItem(InventorySlotKind::Main, ItemType::Potion, BlockType::Uncalculated, 2, true,
                      {BuffType::BaseSuperJump});
        items.GetItem(InventorySlotKind::Main, ItemType::Apple, BlockType::Uncalculated, 9, true);
        OpenChest();
        // A restart can come at any step, so the starting stock is stored first. Later steps do
        // not save from here: the operations or the restart have to keep the stores up to date.
        world.Chests().SaveAll();
        world.Items().Save();
    }

    // Where a stack lies and how it is divided do not matter, only the sum for each key. Buffs
    // compare as an ordered list, so the same buffs in another order make a different key.
    Totals Count() {
        Totals t;
        const auto add = [&](const ItemStack& s) {
            // Empty stacks must not create a key: the maps are compared whole, and an entry of 0
            // differs from a missing one.
            if (s && s->count > 0) t[{s->type, s->blockType, s->buffs}] += s->count;
        };
        for (const auto& s : world.Items().inventory) add(s);
        for (const auto& s : world.Items().quickbarInventory) add(s);
        for (const auto& c : world.Chests().chests)
            for (const auto& s : c.slotStacks) add(s);
        // Items on the ground still count, so a pick-up that has not been collected is not taken
        // for a loss.
        world.Items().ForEachActivePickUp([&](Item& p) { t[{p.type, p.blockType, p.buffs}] += p.count; });
        return t;
    }

    void Step() {
        // Moves and restarts make the entries of the step before stale, so the pointers gathered
        // below are good for this step only.
        Reshow();
        std::vector<InventoryUIItem*> shown;
        for (auto& c : world.cells)
            if (InventoryUIItem* e = InventoryUIItem::In(*c)) shown.push_back(e);
        if (shown.empty()) return;
        InventoryUIItem* e =
            shown[static_cast<std::size_t>(random.Next(static_cast<std::int32_t>(shown.size())))];
        switch (random.Next(8)) {
            case 0:
                e->DropOnGrid(world.Cell(InventorySlotKind::Main, 100 + random.Next(20)));
                break;
            case 1:
                e->DropOnGrid(
                    world.Cell(InventorySlotKind::QuickBar, random.Next(world.Items().tables.quickBarSize)));
                break;
            case 2: {
                // This can be e itself, which tries a drop on the entry's own cell.
                InventoryUIItem* other =
                    shown[static_cast<std::size_t>(random.Next(static_cast<std::int32_t>(shown.size())))];
                e->swapWithTarget = random.Next(2) == 0;
                if (other->originalParent) e->DropOnGrid(*other->originalParent);
                break;
            }
            case 3: {
                if (InventoryUIItem* half = e->QuickAction()) {
                    // Each branch drops the half on a cell or cancels the split, so it is never
                    // simply left in hand. shown[0] may be the entry that was split, which sends
                    // the half back where it came from.
                    const std::int32_t where = random.Next(3);
                    if (where == 0)
                        half->DropOnGrid(world.Cell(InventorySlotKind::Main, 100 + random.Next(20)));
                    else if (where == 1)
                        half->DropOnGrid(world.Cell(InventorySlotKind::Chest, random.Next(27)));
                    else if (shown.size() > 1 && shown[0]->originalParent)
                        half->DropOnGrid(*shown[0]->originalParent);
                    else
                        half->CancelSplittingStack();
                }
                break;
            }
            case 4:
                e->DropOnGrid(world.Cell(InventorySlotKind::Chest, random.Next(27)));
                break;
            case 5:
                e->DropItemIntoWorld();
                Collect();
                break;
            case 6:
                // One step in 8 * 6 = 48 restarts on average, about six times in 300 steps;
                // otherwise this case does nothing.
                if (random.Next(6) == 0) {
                    world.Restart();
                    // Reshow reads chests[0] without a check, so a chest has to be there before
                    // the next step.
                    OpenChest();
                }
                break;
            default:
                e->DropOnGrid(world.Cell(InventorySlotKind::Main, random.Next(4)));
                break;
        }
    }

    void Collect() {
        // 40 updates of 0.1 s give the pick-ups 4 s to be collected.
        for (int i = 0; i < 40; ++i) world.Items().UpdatePickUps(0.1f);
    }

    EntriesWorld world;

private:
    void OpenChest() {
        ChestManager& chests = world.Chests();
        // A chest that is already there keeps its contents, also after a restart. A new one gets
        // 27 slots, the range that the chest moves in Step draw from.
        if (chests.chests.empty()) {
            ChestData chest;
            chest.slotStacks.resize(27);
            chests.chests.push_back(chest);
        }
        chests.currentChestIndex = 0;
    }
    // Fresh entries for every stack of the inventory, the quick bar and the chest.
    void Reshow() {
        // Entries are found through their cells, so they go back to the pool before the cells are
        // cleared.
        for (auto& c : world.cells)
            if (InventoryUIItem* e = InventoryUIItem::In(*c)) InventoryEntries::Instance()->Return(*e);
        world.cells.clear();
        // The stacks still point at the entries just returned, which the pool may hand to other
        // stacks, so the links are cut before anything is shown again.
        const auto forget = [](const ItemStack& s) {
            if (s) s->visuals = nullptr;
        };
        for (const auto& s : world.Items().inventory) forget(s);
        for (const auto& s : world.Items().quickbarInventory) forget(s);
        for (const auto& s : world.Chests().chests[0].slotStacks) forget(s);
        for (std::size_t i = 0; i < world.Items().inventory.size(); ++i)
            if (world.Count(static_cast<std::int32_t>(i)) > 0)
                world.Show(InventorySlotKind::Main, static_cast<std::int32_t>(i));
        for (std::size_t i = 0; i < world.Items().quickbarInventory.size(); ++i) {
            const ItemStack& s = world.Items().quickbarInventory[i];
            if (s && s->count > 0) world.Show(InventorySlotKind::QuickBar, static_cast<std::int32_t>(i));
        }
        for (std::size_t i = 0; i < world.Chests().chests[0].slotStacks.size(); ++i)
            if (world.Chests().CurrentSlot(static_cast<std::int32_t>(i)))
                world.Show(InventorySlotKind::Chest, static_cast<std::int32_t>(i));
    }

    GameRandom random;
};

class ConservationTest : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(ConservationTest, RandomSequencesKeepEveryTotal) {
    Conservation run(GetParam());
    const Totals start = run.Count();
    for (int step = 0; step < 300; ++step) {
        run.Step();
        // ASSERT stops at the first difference, so the step in the message is the one that broke
        // the total.
        ASSERT_EQ(run.Count(), start) << "after step " << step;
    }
    run.Collect();
    // The sequence really spread the items over the containers.
    std::int32_t chestStacks = 0;
    for (const auto& slot : run.world.Chests().chests[0].slotStacks) chestStacks += slot && slot->count > 0;
    std::int32_t quickStacks = 0;
    for (const auto& slot : run.world.Items().quickbarInventory) quickStacks += slot && slot->count > 0;
    // Without this, a run whose moves never left the main inventory would pass as well.
    EXPECT_GT(chestStacks + quickStacks, 0);
    // Restarts inside the loop come by chance; this one makes sure that the final state survives
    // one too.
    run.world.Restart();
    EXPECT_EQ(run.Count(), start);
}

// Fixed seeds make the same five sequences run each time, 1500 steps in all.
INSTANTIATE_TEST_SUITE_P(Seeds, ConservationTest, ::testing::Values(1u, 2u, 3u, 17u, 4242u));

}  // namespace
}  // namespace KestrovanTest
