// Chests: identity, slot changes and moves, storage and removal.
#include <gtest/gtest.h>

#include "ContainerTestWorlds.h"
#include "ItemsWorld.h"
#include "engine/core/Debug.h"
#include "fixtures/ChunkWorld.h"

namespace KestrovanTest {
namespace {

// Makes a stack that lies in no inventory, with the type as index into the authored items.
ItemStack Stack(ItemType type, std::int32_t count, BlockType block = BlockType::Uncalculated) {
    return std::make_shared<ItemData>(AuthoredTables().items[static_cast<std::size_t>(type)], block, count);
}

// Registration order gives chest `a` index 0 and chest `b` index 1.
class ChestTest : public TwoChestsTest<ItemsWorld> {};

// Both chests have the same block position, so only the chunk tells them apart. Opening, filling
// and closing one must leave the other's block state and slots alone.
TEST_F(ChestTest, TwoChestsAtTheSamePlaceInTwoChunksAreTwoChests) {
    EXPECT_EQ(chests().chests[0].slotStacks.size(), 27u);
    chests().OpenChest(b);
    EXPECT_EQ(chests().currentChestIndex, 1);
    EXPECT_EQ(b.GetBlockState(), 1);
    EXPECT_EQ(a.GetBlockState(), 0);
    chests().ItemChanged(3, Stack(ItemType::Coal, 9));
    EXPECT_EQ(chests().GetContents(a)->slotStacks[3], nullptr);
    EXPECT_EQ(chests().GetContents(b)->slotStacks[3]->count, 9);
    // The default hook finds no chunk, and CloseChest needs one to set the block state back to 0.
    chests().findChunk = [&](const BlockPosition&, const BlockPosition&) { return &chunks.At(1, 0); };
    chests().CloseChest();
    EXPECT_EQ(b.GetBlockState(), 0);
    // The open chest moves from index 1 to 0 when the one before it goes, and currentChestIndex
    // has to move with it.
    chests().DeleteChest(a);
    ASSERT_EQ(chests().chests.size(), 1u);
    EXPECT_EQ(chests().chests[0].chunkIndex, chunks.At(1, 0).chunkIndex);
    EXPECT_EQ(chests().currentChestIndex, 0);
}

// The store is read straight after ItemChanged, without a save, so the slot change itself must
// write the arrays. All three are indexed by slot, which is why empty slots need their zeros.
TEST_F(ChestTest, EveryArrayHoldsOneValuePerSlotWithZerosForEmptySlots) {
    chests().OpenChest(a);
    chests().ItemChanged(2, Stack(ItemType::Block, 5, BlockType::Dirt));
    const auto types = world.store->GetIntArray("chest0types");
    const auto blocks = world.store->GetIntArray("chest0blockTypes");
    const auto counts = world.store->GetIntArray("chest0counts");
    ASSERT_EQ(types.size(), 27u);
    ASSERT_EQ(counts.size(), 27u);
    EXPECT_EQ(types[2], static_cast<int>(ItemType::Block));
    EXPECT_EQ(blocks[2], static_cast<int>(BlockType::Dirt));
    EXPECT_EQ(counts[2], 5);
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(world.store->GetIndex("chestChunk0"), chunks.At(0, 0).chunkIndex);
}

// The potion goes from slot 0 to 1 and the four coal from 1 to 0. The restart then shows that
// buffs are stored per slot and follow the swap.
TEST_F(ChestTest, MovingOntoAnOccupiedSlotSwapsAndBuffsTravel) {
    chests().OpenChest(a);
    ItemStack potion = Stack(ItemType::Potion, 1);
    potion->buffs = {BuffType::TripleStrength};
    chests().ItemChanged(0, potion);
    chests().ItemChanged(1, Stack(ItemType::Coal, 4));
    chests().MoveItem(*chests().CurrentSlot(0), 0, 1);
    EXPECT_EQ(chests().CurrentSlot(1)->buffs, (std::vector<BuffType>{BuffType::TripleStrength}));
    EXPECT_EQ(chests().CurrentSlot(0)->type, ItemType::Coal);
    chests().SaveCurrentChest();
    world.Restart();
    // CurrentSlot reads from the chest this index names, so it is set by hand after the restart.
    world.Chests().currentChestIndex = 0;
    EXPECT_EQ(world.Chests().CurrentSlot(1)->buffs, (std::vector<BuffType>{BuffType::TripleStrength}));
    EXPECT_EQ(world.Chests().CurrentSlot(0)->count, 4);
}

TEST_F(ChestTest, AnEmptiedSlotKeepsTheChestAndItsOtherSlotsOverARestart) {
    chests().OpenChest(a);
    chests().ItemChanged(0, Stack(ItemType::Coal, 4));
    chests().ItemChanged(1, Stack(ItemType::Apple, 2));
    // A null stack empties the slot. Slot 0 loads as a hole, and the two apples stay in slot 1
    // instead of moving up.
    chests().ItemChanged(0, nullptr);
    world.Restart();
    ASSERT_EQ(world.Chests().chests.size(), 2u);
    EXPECT_EQ(SlotCount(0, 0), 0);
    EXPECT_EQ(SlotCount(0, 1), 2);
}

TEST_F(ChestTest, DestroyingDropsEachSlotAsOnePickUpAndLaterChestsMoveDown) {
    chests().OpenChest(a);
    chests().ItemChanged(0, Stack(ItemType::Coal, 40));
    chests().ItemChanged(5, Stack(ItemType::Apple, 3));
    chests().OpenChest(b);
    chests().ItemChanged(7, Stack(ItemType::Banana, 2));
    // The 40 coal and 3 apples become two pick-ups carrying 43 items. The bananas in the other
    // chest must not drop.
    chests().DropContentsAndDelete(a);
    EXPECT_EQ(world.Items().ActivePickUps(), 2);
    std::int32_t carried = 0;
    world.Items().ForEachActivePickUp([&](Item& p) { carried += p.count; });
    EXPECT_EQ(carried, 43);
    // The second chest is now record 0. Its old keys must be gone, or the next load could find a
    // chest that no longer exists.
    EXPECT_FALSE(world.store->HasIndex("chest1"));
    // Reload rather than Restart: the store has to be right after the deletion itself, without
    // another save of all managers.
    world.Reload();
    ASSERT_EQ(world.Chests().chests.size(), 1u);
    EXPECT_EQ(SlotCount(0, 7), 2);
}

TEST_F(ChestTest, BadStoredValuesLoadEmptyAndAreLogged) {
    chests().OpenChest(a);
    chests().ItemChanged(0, Stack(ItemType::Coal, 4));
    chests().ItemChanged(1, Stack(ItemType::Coal, 4));
    std::vector<std::int32_t> counts = world.store->GetIntArray("chest0counts");
    // One bad count spoils just its own slot; slot 1 holds the same coal and must still load its
    // 4.
    counts[0] = -3;
    world.store->SetIntArray("chest0counts", counts);
    // A capacity out of range falls back to the normal 27 slots, and the chest itself is kept.
    world.store->SetInt("chest1capacity", 99999999);
    engine::LogCapture log;
    world.Reload();
    ASSERT_EQ(world.Chests().chests.size(), 2u);
    EXPECT_EQ(SlotCount(0, 0), 0);
    EXPECT_EQ(SlotCount(0, 1), 4);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "chest0counts"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "chest1capacity"));
    EXPECT_EQ(world.Chests().chests[1].slotStacks.size(), 27u);
}

}  // namespace
}  // namespace KestrovanTest
