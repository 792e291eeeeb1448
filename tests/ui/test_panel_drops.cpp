// Entries dropped on the panels' cells: alchemy ingredients and the potion, a split half and a
// whole stack into a chest, a stack into a furnace and out into the world.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Debug.h"
#include "fixtures/ChunkWorld.h"
#include "tests/items/ContainerTestWorlds.h"
#include "tests/ui/EntriesWorld.h"

namespace KestrovanTest {
namespace {

using namespace Kestrovan::Screens;

class AlchemyTest : public ::testing::Test {
protected:
    AlchemyTest() { world.Items().inventory.clear(); }
    InventoryUIItem& Put(ItemType type, std::int32_t count) {
        const std::int32_t i =
            world.Items().GetItem(InventorySlotKind::Main, type, BlockType::Uncalculated, count, true);
        return world.Show(InventorySlotKind::Main, i);
    }
    EntriesWorld world;
    Alchemy& panel = *Alchemy::Instance;
    AlchemyManager& manager = *AlchemyManager::Instance;
};

TEST_F(AlchemyTest, ASharedGroupGivesTheBuffOfTheSummedStrength) {
    // Apple: strength 0.5, jump 0.25; Banana: jump 0.5 -> jump 0.75.
    Put(ItemType::Apple, 2).DropOnGrid(panel.craftingGrid[0]);
    Put(ItemType::Banana, 2).DropOnGrid(panel.craftingGrid[1]);
    panel.CraftPotion();
    ASSERT_NE(manager.output, nullptr);
    EXPECT_EQ(manager.output->buffs, (std::vector<BuffType>{BuffType::BaseSuperJump}));
    // Taking the potion uses one of each ingredient.
    ASSERT_NE(panel.outputItem, nullptr);
    static_cast<InventoryUIItem*>(panel.outputItem)->DropOnGrid(world.Cell(InventorySlotKind::Main, 5));
    EXPECT_EQ(world.Total(ItemType::Apple), 1);
    EXPECT_EQ(world.Total(ItemType::Banana), 1);
    ASSERT_EQ(world.Total(ItemType::Potion), 1);
    world.Restart();
    bool found = false;
    for (const auto& s : world.Items().inventory)
        found = found || (s && s->type == ItemType::Potion &&
                          s->buffs == std::vector<BuffType>{BuffType::BaseSuperJump});
    EXPECT_TRUE(found);
}

TEST_F(AlchemyTest, TwoSharedGroupsGiveTwoBuffs) {
    // Apple and Watermelon share jump only; Apple with Orange share strength; test two groups.
    manager.ingredients.push_back(
        Ingredient{ItemType::Steak, {{BuffGroup::StrengthBuffs, 1.0f}, {BuffGroup::JumpBuffs, 1.0f}}, {}});
    Put(ItemType::Apple, 1).DropOnGrid(panel.craftingGrid[0]);
    Put(ItemType::Steak, 1).DropOnGrid(panel.craftingGrid[1]);
    panel.CraftPotion();
    ASSERT_NE(manager.output, nullptr);
    EXPECT_EQ(manager.output->buffs.size(), 2u);
}

TEST_F(AlchemyTest, AFailingPairIsRememberedOnceInEachAndSurvivesARestart) {
    Put(ItemType::Orange, 2).DropOnGrid(panel.craftingGrid[0]);
    Put(ItemType::Wheat, 2).DropOnGrid(panel.craftingGrid[1]);
    panel.CraftPotion();
    panel.CraftPotion();
    EXPECT_TRUE(manager.output == nullptr || manager.output->count == 0);
    EXPECT_EQ(panel.outputItem, nullptr);
    EXPECT_EQ(manager.Find(ItemType::Orange)->combinedWith, (std::set<ItemType>{ItemType::Wheat}));
    EXPECT_EQ(manager.Find(ItemType::Wheat)->combinedWith, (std::set<ItemType>{ItemType::Orange}));
    EXPECT_EQ(world.Total(ItemType::Orange), 2);
    world.Restart();
    EXPECT_EQ(AlchemyManager::Instance->Find(ItemType::Wheat)->combinedWith,
              (std::set<ItemType>{ItemType::Orange}));
}

TEST_F(AlchemyTest, OneItemCannotFeedBothCells) {
    InventoryUIItem& apple = Put(ItemType::Apple, 1);
    apple.DropOnGrid(panel.craftingGrid[0]);
    apple.DropOnGrid(panel.craftingGrid[1]);
    EXPECT_NE(panel.craftingGridData[0], nullptr);
    EXPECT_EQ(panel.craftingGridData[1], nullptr);
}

class ChestDrops : public TwoChestsTest<EntriesWorld> {};

// The split half dropped on a chest cell becomes one chest stack of the moved count.
TEST_F(ChestDrops, ASplitHalfOnAChestCellIsOneStackOfTheHalf) {
    chests().OpenChest(a);
    const std::int32_t i =
        world.Items().GetItem(InventorySlotKind::Main, ItemType::Coal, BlockType::Uncalculated, 9, true);
    InventoryUIItem& coal = world.Show(InventorySlotKind::Main, i);
    InventoryUIItem* half = coal.QuickAction();
    ASSERT_NE(half, nullptr);
    half->DropOnGrid(world.Cell(InventorySlotKind::Chest, 4));
    EXPECT_EQ(world.Count(0), 4);
    EXPECT_EQ(SlotCount(0, 4), 5);
    EXPECT_TRUE(ItemData::Empty().IsInvalid());
    EXPECT_EQ(ItemData::Empty().count, 0);
    // And a whole stack moves in and leaves the inventory.
    coal.DropOnGrid(world.Cell(InventorySlotKind::Chest, 6));
    EXPECT_EQ(world.Total(ItemType::Coal), 0);
    EXPECT_EQ(SlotCount(0, 6), 4);
    world.Restart();
    EXPECT_EQ(world.Total(ItemType::Coal), 0);
    EXPECT_EQ(SlotCount(0, 4) + SlotCount(0, 6), 9);
}

// A stack moved into a furnace leaves the inventory; thrown out of the furnace it leaves the
// furnace.
TEST(FurnaceDrops, MovesCopyIntoTheFurnaceAndEmptyTheSource) {
    EntriesWorld world(false, FurnaceTables());
    world.Items().inventory.clear();
    FurnaceManager& furnaces = world.Furnaces();
    furnaces.furnaces.push_back(FurnaceData{});
    furnaces.currentFurnaceIndex = 0;
    const std::int32_t i =
        world.Items().GetItem(InventorySlotKind::Main, ItemType::Coal, BlockType::Uncalculated, 5, true);
    InventoryUIItem& coal = world.Show(InventorySlotKind::Main, i);
    coal.DropOnGrid(world.Cell(InventorySlotKind::FurnaceFuel, 0));
    EXPECT_EQ(world.Total(ItemType::Coal), 0);
    EXPECT_EQ(Count(furnaces.furnaces[0].fuelStack), 5);
    EXPECT_EQ(coal.inventoryType, InventorySlotKind::FurnaceFuel);
    coal.DropItemIntoWorld();
    EXPECT_EQ(furnaces.furnaces[0].fuelStack, nullptr);
    EXPECT_EQ(world.Items().ActivePickUps(), 1);
}

}  // namespace
}  // namespace KestrovanTest
