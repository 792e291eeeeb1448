// Entries and cells: counts, splitting, merging and every kind of move between cells.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include "tests/ui/EntriesWorld.h"

#include "engine/core/Debug.h"

namespace KestrovanTest {
namespace {

using namespace Kestrovan::Screens;

// The inventory starts empty, so the first Put creates stack 0, the next stack 1, and so on. The
// tests depend on that numbering when they call Count(n) or read inventory[n].
class EntriesTest : public ::testing::Test {
protected:
    EntriesTest() { world.Items().inventory.clear(); }

    // A main stack at a new index, shown in the main cell of the same number.
    InventoryUIItem& Put(ItemType type, std::int32_t count, BlockType block = BlockType::Uncalculated,
                         std::vector<BuffType> buffs = {}) {
        // Even a second stack of the same type gets its own index here instead of joining the
        // first, which the merging tests need.
        const std::int32_t i =
            world.Items().GetItem(InventorySlotKind::Main, type, block, count, true, buffs);
        return world.Show(InventorySlotKind::Main, i);
    }
    DropGridItem& MainCell(std::int32_t n) { return world.Cell(InventorySlotKind::Main, n); }

    EntriesWorld world;
};

// A single item shows no number, while zero is spelled out as x0.
TEST_F(EntriesTest, CountLabels) {
    InventoryUIItem& e = Put(ItemType::Coal, 1);
    EXPECT_EQ(e.countLabel, "");
    e.UpdateCountLabel(2);
    EXPECT_EQ(e.countLabel, "x2");
    e.UpdateCountLabel(0);
    EXPECT_EQ(e.countLabel, "x0");
}

TEST_F(EntriesTest, UpdateCountToZeroLeavesAReusedHoleAndBelowZeroIsRefused) {
    InventoryUIItem& e = Put(ItemType::Coal, 3);
    // Writes the keys of stack 0 to the store, so that their absence below proves a deletion and
    // not that they were never written.
    e.SaveCurrent();
    // 3 - 4 would be -1, so the change is refused as a whole and the count stays 3.
    EXPECT_FALSE(e.UpdateCount(-4, true));
    EXPECT_EQ(world.Count(0), 3);
    EXPECT_TRUE(e.UpdateCount(-3, true));
    EXPECT_TRUE(e.inPool);
    // The emptied place becomes null and is not erased, so the indices other entries hold keep
    // pointing at their own stacks.
    EXPECT_EQ(world.Items().inventory[0], nullptr);
    for (const char* key : {"count0", "type0", "subType0", "gridIndex0"})
        EXPECT_FALSE(world.store->HasKey(key)) << key;
    // The hole is reused; a save and load does not bring the emptied stack back.
    EXPECT_EQ(world.Items().GetItem(ItemType::Apple, 1), 0);
    world.Restart();
    EXPECT_EQ(world.Items().inventory.size(), 1u);
    EXPECT_EQ(world.Items().inventory[0]->type, ItemType::Apple);
}

TEST_F(EntriesTest, SplittingFiveLeavesTwoAndThree) {
    InventoryUIItem& e = Put(ItemType::Coal, 5);
    // The source keeps the smaller part: 5 splits into 2 that stay and 3 that are carried. Only
    // the labels show this at first; the carried half gets a stack of its own when it is dropped.
    InventoryUIItem* half = e.QuickAction();
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(e.countLabel, "x2");
    EXPECT_EQ(half->countLabel, "x3");
    half->DropOnGrid(MainCell(7));
    EXPECT_EQ(world.Count(0), 2);
    EXPECT_EQ(world.Total(ItemType::Coal), 5);
    EXPECT_EQ(world.Items().inventory.size(), 2u);
    EXPECT_EQ(world.Count(1), 3);
    InventoryUIItem& one = Put(ItemType::Apple, 1);
    // One item cannot be divided, so callers have to expect a null half.
    EXPECT_EQ(one.QuickAction(), nullptr);

    // A half put back (the pointer carrier's snap) returns to the pool; its source keeps all.
    const std::int32_t inUse = InventoryEntries::Instance()->InUse();
    InventoryUIItem* back = InventoryUIItem::In(MainCell(7))->QuickAction();
    ASSERT_NE(back, nullptr);
    back->CancelSplittingStack();
    EXPECT_FALSE(back->IsSplitHalf());
    // The same number of entries as before the split shows that the cancelled half was given back
    // and not leaked.
    EXPECT_EQ(InventoryEntries::Instance()->InUse(), inUse);
    EXPECT_EQ(InventoryUIItem::In(MainCell(7))->countLabel, "x3");
    EXPECT_EQ(world.Count(1), 3);
}

TEST_F(EntriesTest, AHalfOnAnotherItemIsAbandonedAndOnTheSameItemMerges) {
    InventoryUIItem& coal = Put(ItemType::Coal, 5);
    InventoryUIItem& stone = Put(ItemType::Block, 4, BlockType::Stone);
    InventoryUIItem& more = Put(ItemType::Coal, 10);
    InventoryUIItem* half = coal.QuickAction();
    // The target holds another item, so the carried 3 go back: the coal label returns to x5 and
    // neither stack changes.
    half->DropOnGrid(*stone.originalParent);
    EXPECT_EQ(coal.countLabel, "x5");
    EXPECT_EQ(world.Count(0), 5);
    EXPECT_EQ(world.Count(1), 4);
    half = coal.QuickAction();
    half->DropOnGrid(*more.originalParent);
    // This time the 3 join the 10, which makes 13, and the source is left with 2.
    EXPECT_EQ(world.Count(2), 13);
    EXPECT_EQ(world.Count(0), 2);
}

TEST_F(EntriesTest, MergingIsWholeOnly) {
    struct Case {
        std::int32_t a, b, limit;
        bool merges;
    };
    // 40 + 30 = 70 is over a limit of 64, so nothing moves, although 34 would still have fitted.
    // Exactly reaching the limit is allowed, as 70 of 70 and 1 + 63 = 64 show.
    for (const Case c : {Case{40, 30, 64, false}, Case{40, 30, 70, true}, Case{1, 63, 64, true}}) {
        world.Items().inventory.clear();
        InventoryUIItem& dragged = Put(ItemType::Coal, c.a);
        InventoryUIItem& target = Put(ItemType::Coal, c.b);
        // The limit is kept on each stack, so both get the value of the case.
        world.Items().inventory[0]->maxStackCount = c.limit;
        world.Items().inventory[1]->maxStackCount = c.limit;
        // Keeps a refused merge from becoming an exchange of the two stacks, so the counts can be
        // checked by index.
        dragged.swapWithTarget = false;
        // Fetched before the drop, because after a merge the dragged entry takes the target's
        // place in this cell.
        ItemCell& targetCell = *target.originalParent;
        dragged.DropOnGrid(targetCell);
        EXPECT_EQ(world.Total(ItemType::Coal), c.a + c.b);
        if (c.merges) {
            EXPECT_EQ(world.Count(1), c.a + c.b);
            EXPECT_EQ(targetCell.attachedChild, &dragged);
            EXPECT_EQ(dragged.countLabel, fmt::format("x{}", c.a + c.b));
        } else {
            EXPECT_EQ(world.Count(0), c.a);
            EXPECT_EQ(world.Count(1), c.b);
        }
    }
}

TEST_F(EntriesTest, MainToMainMovesReuseThePlaceAndNeverLeaveDeadStacks) {
    InventoryUIItem& e = Put(ItemType::Coal, 5);
    for (int step = 0; step < 20; ++step) e.DropOnGrid(MainCell(10 + step));
    EXPECT_EQ(world.Total(ItemType::Coal), 5);
    // The list may hold one hole besides the stack, but it must not grow with each of the 20
    // moves.
    EXPECT_LE(world.Items().inventory.size(), 2u);
    world.Restart();
    EXPECT_EQ(world.Total(ItemType::Coal), 5);
    // StackCount leaves holes out, so 1 means no dead stack was saved and loaded again.
    EXPECT_EQ(world.Items().StackCount(), 1);
}

TEST_F(EntriesTest, BuffsTravelWithMovesSwapsSplitsAndTheQuickBar) {
    const std::vector<BuffType> strong{BuffType::DoubleStrength};
    const std::vector<BuffType> jump{BuffType::BaseSuperJump};
    // Both stacks are potions and differ only in their buffs, so the later drop of one on the
    // other must swap them and not merge them.
    InventoryUIItem& potions = Put(ItemType::Potion, 4, BlockType::Uncalculated, strong);
    InventoryUIItem& other = Put(ItemType::Potion, 1, BlockType::Uncalculated, jump);
    // Move onto the quick bar.
    potions.DropOnGrid(world.Cell(InventorySlotKind::QuickBar, 3));
    ASSERT_EQ(potions.inventoryType, InventorySlotKind::QuickBar);
    EXPECT_EQ(world.Items().quickbarInventory[3]->buffs, strong);
    // Swap with the other potion: each keeps its own buffs.
    other.DropOnGrid(*potions.originalParent);
    EXPECT_EQ(world.Items().quickbarInventory[3]->buffs, jump);
    // Read through the entry, since the swap has given this stack a new place and its old index no
    // longer applies.
    ItemStack back = potions.data();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->buffs, strong);
    EXPECT_EQ(back->count, 4);
    // A split half takes the buffs along.
    InventoryUIItem* half = potions.QuickAction();
    ASSERT_NE(half, nullptr);
    half->DropOnGrid(MainCell(30));
    ItemStack placed = half->data();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->buffs, strong);
    // An even count splits equally, 4 into 2 and 2.
    EXPECT_EQ(placed->count, 2);
    // A refilled quick-bar slot does not keep the old content's buffs.
    world.Items().UpdateQuickBarInventory(3, ItemData(AuthoredTables().items[7], BlockType::Uncalculated, 2));
    EXPECT_TRUE(world.Items().quickbarInventory[3]->buffs.empty());
    world.Restart();
    // The fifth potion was in the slot that was overwritten, so 2 + 2 = 4 remain after the load.
    EXPECT_EQ(world.Total(ItemType::Potion), 4);
}

TEST_F(EntriesTest, GroupMismatchChangesNothing) {
    InventoryUIItem& e = Put(ItemType::Coal, 5);
    e.groupIndex = 7;
    // The cell is made with group 3 while the entry carries 7, so the drop is refused and the
    // entry keeps its index and its stack.
    DropGridItem& cell = world.Cell(InventorySlotKind::Main, 20, 3);
    e.DropOnGrid(cell);
    EXPECT_EQ(cell.attachedChild, nullptr);
    EXPECT_EQ(e.inventoryIndex, 0);
    EXPECT_EQ(world.Count(0), 5);
}

// Wearing a piece only marks its stack: it stays in the main inventory with isEquipedArmour set,
// and the entry's kind stays Main although it is shown in an armour cell.
TEST_F(EntriesTest, ArmourSlotsTakeOnlyTheirGroupAndTheWornStackStaysInTheInventory) {
    InventoryUIItem& helmet = Put(ItemType::Helmet, 1);
    InventoryUIItem& gloves = Put(ItemType::LeatherGloves, 1);
    DropGridItem& boots = world.Cell(InventorySlotKind::Boots, 0);
    DropGridItem& head = world.Cell(InventorySlotKind::Helmet, 0);
    DropGridItem& hands = world.Cell(InventorySlotKind::Hands, 0);
    helmet.DropOnGrid(boots);
    EXPECT_EQ(boots.attachedChild, nullptr);
    EXPECT_FALSE(world.Items().inventory[0]->isEquipedArmour);
    helmet.DropOnGrid(head);
    EXPECT_EQ(head.attachedChild, &helmet);
    // The cell is removeOnly while a piece is worn in it, and is released again when the piece
    // moves back to a main cell.
    EXPECT_TRUE(head.removeOnly);
    EXPECT_TRUE(world.Items().inventory[0]->isEquipedArmour);
    EXPECT_EQ(helmet.inventoryType, InventorySlotKind::Main);
    gloves.DropOnGrid(hands);
    // The helmet counts 3 and the gloves 1, which the next steps confirm as the total falls from 4
    // to 3 and then to 0.
    EXPECT_EQ(world.player.maxArmour, 4.0f);
    // Thrown out, a worn piece is worn no more.
    gloves.DropItemIntoWorld();
    EXPECT_EQ(world.player.maxArmour, 3.0f);
    EXPECT_EQ(ArmourManager::Instance->WornStack(ArmourType::Gloves), nullptr);
    // Moved back to a main cell it is taken off.
    helmet.DropOnGrid(MainCell(15));
    EXPECT_EQ(world.player.maxArmour, 0.0f);
    EXPECT_EQ(world.Total(ItemType::Helmet), 1);
    EXPECT_FALSE(head.removeOnly);
}

TEST_F(EntriesTest, DroppingIntoTheWorldSpawnsOnePickUpInFrontOfThePlayer) {
    InventoryUIItem& e = Put(ItemType::Coal, 7);
    // Dropping on this cell throws out the whole stack: all 7 go into a single pick-up, and index
    // 0 becomes a hole.
    e.DropOnGrid(world.Cell(InventorySlotKind::DropIntoWorld, 0));
    EXPECT_EQ(world.Items().inventory[0], nullptr);
    ASSERT_EQ(world.Items().ActivePickUps(), 1);
    world.Items().ForEachActivePickUp([&](Item& p) {
        EXPECT_EQ(p.count, 7);
        EXPECT_EQ(p.position, world.player.position + world.player.forward);
        EXPECT_GT(p.pickUpBlockedTimer, 0.0f);
    });
}

TEST_F(EntriesTest, WritingDataOfAKindWithoutAContainerIsLogged) {
    InventoryUIItem& e = Put(ItemType::Coal, 1);
    // The kind is set by hand to one that has no container, so SetData has nowhere to write. It
    // must log the error by the kind's name and leave index -1, for which data() gives null.
    e.inventoryType = InventorySlotKind::Vial;
    engine::LogCapture log;
    e.SetData(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Tried setting an inventory type that hasn't been coded! Type: Vial"));
    EXPECT_EQ(e.inventoryIndex, -1);
    EXPECT_EQ(e.data(), nullptr);
}

TEST_F(EntriesTest, DeletingAKindWithoutStoredStateIsLogged) {
    engine::LogCapture log;
    // Worn boots would stay in the main inventory, so this kind has no stored state of its own to
    // delete.
    world.Items().DeleteData(0, InventorySlotKind::Boots);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error deleting: Boots"));
}

}  // namespace
}  // namespace KestrovanTest
