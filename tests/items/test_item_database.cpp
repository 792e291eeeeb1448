// Adding items whole, free space, grid positions, and the inventory's keys in the slot store.
#include <gtest/gtest.h>

#include "ItemsWorld.h"
#include "engine/core/Debug.h"

namespace KestrovanTest {
namespace {

// Checks how ItemDatabase places new items, judges free space, hands out grid cells and turns its
// slots into keys and back. The fixture tests put stacks straight into the slots and call one
// method, while most load tests write raw keys first and then call Reload. GetItem answers with
// the index of the slot that took the items, in the quick bar or in the inventory. Stored keys end
// in the slot's index, and quick bar keys carry their own prefix, so the two containers never
// share a key.
ItemStack Stack(ItemType type, std::int32_t count, BlockType block = BlockType::Uncalculated) {
    auto s = std::make_shared<ItemData>(AuthoredTables().items[static_cast<std::size_t>(type)], block, count);
    return s;
}

class ItemDatabaseTest : public ::testing::Test {
protected:
    ItemsWorld world;
    ItemDatabase& items = world.Items();
};

TEST_F(ItemDatabaseTest, GetItemSkipsAQuickBarStackWithoutRoomAndNeverSplits) {
    items.quickbarInventory[0] = Stack(ItemType::OakStick, 60);  // 4 free
    items.inventory = {Stack(ItemType::OakStick, 54)};           // 10 free
    // The quick bar would reach 60 + 5 = 65, over the limit of 64, so the inventory stack takes
    // all five and its index 0 is returned.
    EXPECT_EQ(items.GetItem(ItemType::OakStick, 5), 0);
    EXPECT_EQ(items.quickbarInventory[0]->count, 60);
    EXPECT_EQ(items.inventory[0]->count, 59);
    // Too many for any stack: a new one, not a split.
    EXPECT_EQ(items.GetItem(ItemType::OakStick, 6), 1);
    // 59 + 6 would be 65 and the quick bar has room for 4, so the six go whole into a new slot at
    // index 1.
    EXPECT_EQ(items.inventory[0]->count, 59);
    EXPECT_EQ(items.inventory[1]->count, 6);
}

TEST_F(ItemDatabaseTest, AHoleBeforeAFittingStackTakesTheItems) {
    items.inventory = {Stack(ItemType::Block, 64, BlockType::Stone), nullptr,
                       Stack(ItemType::Block, 3, BlockType::Stone)};
    // The slots are tried from the front: the 64 at index 0 is full, and the hole at index 1 comes
    // before the stack of 3, although that one has room.
    EXPECT_EQ(items.GetItem(InventorySlotKind::None, ItemType::Block, BlockType::Stone, 5, false), 1);
    EXPECT_EQ(items.inventory[1]->count, 5);
    EXPECT_EQ(items.inventory[2]->count, 3);
}

TEST_F(ItemDatabaseTest, QuickBarStackJoinsFirstAndIsSaved) {
    items.quickbarInventory[2] = Stack(ItemType::Coal, 10);
    // The returned 2 is a quick bar index here; the number alone does not say which container took
    // the items. The key is already up to date without a call to Save.
    EXPECT_EQ(items.GetItem(ItemType::Coal, 5), 2);
    EXPECT_EQ(items.quickbarInventory[2]->count, 15);
    EXPECT_EQ(world.store->GetInt("quickbarcount2"), 15);
}

TEST_F(ItemDatabaseTest, NewStackNeverMergesAndBlockLimitComesFromTheBlock) {
    items.inventory.clear();
    // The last argument asks for a new stack. Without it the second coal would join the first, as
    // 1 + 1 is far below the limit.
    items.GetItem(InventorySlotKind::Main, ItemType::Coal, BlockType::Uncalculated, 1, true);
    items.GetItem(InventorySlotKind::Main, ItemType::Coal, BlockType::Uncalculated, 1, true);
    EXPECT_EQ(items.inventory.size(), 2u);
    ItemData block(AuthoredTables().items[5], BlockType::Torch, 1);
    // The field is given a value of its own, so MaxStackCount has to answer from the block's
    // definition and not from the item's field.
    block.maxStackCount = 3;
    EXPECT_EQ(block.MaxStackCount(), BlockDatabase::Definition(BlockType::Torch).maxStackCount);
}

TEST_F(ItemDatabaseTest, OnlyEqualBuffsMerge) {
    items.inventory = {Stack(ItemType::Potion, 1)};
    items.inventory[0]->buffs = {BuffType::DoubleStrength};
    EXPECT_EQ(items.GetItem(InventorySlotKind::None, ItemType::Potion, BlockType::Uncalculated, 1, false,
                            {BuffType::BaseSuperJump}),
              1);
    // By now index 1 holds the potion with the other buff, so the result 0 shows that the buffs
    // decide which stack is joined.
    EXPECT_EQ(items.GetItem(InventorySlotKind::None, ItemType::Potion, BlockType::Uncalculated, 1, false,
                            {BuffType::DoubleStrength}),
              0);
    EXPECT_EQ(items.inventory[0]->count, 2);
}

TEST_F(ItemDatabaseTest, FreeSpaceForPickUps) {
    Item stone;
    stone.type = ItemType::Block;
    stone.blockType = BlockType::Stone;
    stone.count = 5;
    Item orb;
    orb.type = ItemType::Experience;
    orb.count = 1;
    items.inventory.clear();
    EXPECT_TRUE(items.HasFreeInventorySpace(stone));
    // Every slot is taken by a full stack, so there is neither a free slot nor room to join.
    // Experience is still accepted below, which means it needs no slot.
    for (int i = 0; i < items.tables.maxInventorySize; ++i)
        items.inventory.push_back(Stack(ItemType::Coal, 64));
    EXPECT_FALSE(items.HasFreeInventorySpace(stone));
    EXPECT_TRUE(items.HasFreeInventorySpace(orb));
    items.inventory[3] = Stack(ItemType::Block, 60, BlockType::Stone);
    EXPECT_FALSE(items.HasFreeInventorySpace(stone));
    // 60 + 5 = 65 was refused, while 59 + 5 = 64 fills the stack exactly and is allowed.
    items.inventory[3]->count = 59;
    EXPECT_TRUE(items.HasFreeInventorySpace(stone));
    items.inventory[3] = nullptr;  // a hole is room
    EXPECT_TRUE(items.HasFreeInventorySpace(stone));
}

TEST_F(ItemDatabaseTest, FreeVisualIndexIsTheSmallestUnusedCell) {
    items.inventory = {Stack(ItemType::Coal, 1), Stack(ItemType::Coal, 1), Stack(ItemType::Coal, 1)};
    EXPECT_EQ(items.GetFreeVisualIndex(0), 0);
    items.inventory[0]->gridIndex = {0};
    items.inventory[1]->gridIndex = {2};
    // The argument of GetFreeVisualIndex picks the position within each gridIndex. Position 0
    // holds 0, 2 and 1, so 3 is the first free cell; position 1 is present only here and holds 0,
    // which leaves 1.
    items.inventory[2]->gridIndex = {1, 0};
    EXPECT_EQ(items.GetFreeVisualIndex(0), 3);
    EXPECT_EQ(items.GetFreeVisualIndex(1), 1);  // bounded by the one collected
}

TEST_F(ItemDatabaseTest, SaveWritesTheTabledKeys) {
    items.inventory = {Stack(ItemType::Coal, 3), nullptr, Stack(ItemType::Potion, 1)};
    items.inventory[0]->gridIndex = {2, -1};
    items.inventory[2]->buffs = {BuffType::DoubleStrength, BuffType::BaseSuperJump};
    items.Save();
    Saving& s = *world.store;
    // itemCount counts slots, holes included. The hole at index 1 writes no keys, and the load
    // needs the full number to reach index 2.
    EXPECT_EQ(s.GetInt("itemCount"), 3);
    EXPECT_EQ(s.GetInt("count0"), 3);
    EXPECT_EQ(s.GetInt("type0"), static_cast<int>(ItemType::Coal));
    EXPECT_EQ(s.GetInt("subType0"), 0);
    EXPECT_EQ(s.GetString("gridIndex0"), "2,-1");
    EXPECT_FALSE(s.HasKey("buffTypes0"));
    EXPECT_FALSE(s.HasKey("count1"));
    // Buffs are stored as their enum numbers in the order they are held, so renumbering BuffType
    // would change the meaning of existing saves.
    EXPECT_EQ(s.GetIntArray("buffTypes2"), (std::vector<std::int32_t>{2, 3}));
}

TEST(ItemDataGridIndex, TextSplitsWithEmptyPiecesAsMinusOne) {
    EXPECT_EQ(ItemData::SplitGridIndex(""), (std::vector<std::int32_t>{-1}));
    // An empty piece still uses up its position, which keeps the 1 third.
    EXPECT_EQ(ItemData::SplitGridIndex("4,,1"), (std::vector<std::int32_t>{4, -1, 1}));
    EXPECT_EQ(ItemData::SplitGridIndex("2,-1"), (std::vector<std::int32_t>{2, -1}));
    EXPECT_EQ(ItemData::JoinGridIndex({2, -1}), "2,-1");
}

TEST(ItemDatabaseLoad, NothingLoadsWithoutItemCount) {
    ItemsWorld world;
    world.store->SetInt("quickbarcount0", 5);
    world.store->SetInt("quickbartype0", static_cast<int>(ItemType::Coal));
    world.store->SetInt("quickbarsubType0", 0);
    world.Reload();
    // An unused quick bar slot holds a stack with count 0 here, while an inventory hole is null.
    EXPECT_EQ(world.Items().quickbarInventory[0]->count, 0);
}

TEST(ItemDatabaseLoad, InventoryAndQuickBarSurviveARestart) {
    ItemsWorld world(true);
    ItemDatabase& items = world.Items();
    const std::size_t starting = items.inventory.size();
    // Later checks count from this size, so a mismatch stops the test.
    ASSERT_EQ(starting, AuthoredTables().startingInventory.size());
    EXPECT_EQ(items.quickbarInventory[1]->blockType, BlockType::Torch);
    items.GetItem(InventorySlotKind::None, ItemType::Potion, BlockType::Uncalculated, 1, false,
                  {BuffType::TripleStrength});
    world.Restart();
    // Fetched again so that the checks read the database as it stands after the restart.
    ItemDatabase& again = world.Items();
    ASSERT_EQ(again.inventory.size(), starting + 1);
    EXPECT_EQ(again.inventory.back()->buffs, (std::vector<BuffType>{BuffType::TripleStrength}));
    // The stack was never given a cell, and it comes back with the single entry -1.
    EXPECT_EQ(again.inventory.back()->gridIndex, (std::vector<std::int32_t>{-1}));
    EXPECT_EQ(again.quickbarInventory[1]->count, 16);
    EXPECT_EQ(again.quickbarInventory[1]->maxStackCount,
              BlockDatabase::Definition(BlockType::Torch).maxStackCount);
}

// One key and the bad value written to it. The name becomes part of the test's name, so it must be
// unique and hold no spaces or punctuation.
struct BadStoredStack {
    const char* name;
    const char* key;
    std::int32_t value;
};

class ItemDatabaseBadStack : public ::testing::TestWithParam<BadStoredStack> {};

// Each bad stored value empties only its own slot, with a line that names the key.
TEST_P(ItemDatabaseBadStack, LoadsAsAHoleAndIsLogged) {
    ItemsWorld world;
    Saving& s = *world.store;
    s.SetInt("itemCount", 2);
    // Both slots start out valid with 4 coal, so slot 1 shows that the damage does not spread.
    for (int i = 0; i < 2; ++i) {
        s.SetInt("count" + std::to_string(i), 4);
        s.SetInt("type" + std::to_string(i), static_cast<int>(ItemType::Coal));
        s.SetInt("subType" + std::to_string(i), 0);
    }
    // Has to come after the loop, which would otherwise write over the bad value.
    s.SetInt(GetParam().key, GetParam().value);
    // Created before the reload so that it is listening when the warning is logged.
    engine::LogCapture log;
    world.Reload();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, GetParam().key));
    EXPECT_EQ(world.Items().inventory.size(), 2u);
    EXPECT_EQ(world.Items().inventory[0], nullptr);
    ASSERT_NE(world.Items().inventory[1], nullptr);
    EXPECT_EQ(world.Items().inventory[1]->count, 4);
}

// All keys end in 0, so slot 0 is the one spoiled. Type 0 lies inside the table but still counts
// as no item, unlike 9999, which lies outside it.
INSTANTIATE_TEST_SUITE_P(Values, ItemDatabaseBadStack,
                         ::testing::Values(BadStoredStack{"CountZero", "count0", 0},
                                           BadStoredStack{"CountNegative", "count0", -7},
                                           BadStoredStack{"TypeOutside", "type0", 9999},
                                           BadStoredStack{"TypeNone", "type0", 0},
                                           BadStoredStack{"BlockOutside", "subType0", -2}),
                         [](const auto& info) { return info.param.name; });

TEST(ItemDatabaseLoad, BadValueIsLoggedWithItsKeyAndOverLimitCountsStay) {
    ItemsWorld world;
    Saving& s = *world.store;
    s.SetInt("itemCount", 2);
    s.SetInt("count0", 0);
    s.SetInt("type0", static_cast<int>(ItemType::Coal));
    // 500 is far over coal's limit of 64, but a count that is too high is kept as stored; only the
    // zero above is refused.
    s.SetInt("count1", 500);
    s.SetInt("type1", static_cast<int>(ItemType::Coal));
    s.SetInt("subType1", 0);
    engine::LogCapture log;
    world.Reload();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "count0 = 0"));
    EXPECT_EQ(world.Count(1), 500);
}

TEST(ItemDatabaseLoad, HugeItemCountIsBounded) {
    ItemsWorld world;
    // The number fits an int, so reading it succeeds and the limit has to be applied before the
    // slots are made.
    world.store->SetInt("itemCount", 2000000000);
    engine::LogCapture log;
    world.Reload();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "itemCount"));
    EXPECT_LE(world.Items().inventory.size(), 65536u);
}

}  // namespace
}  // namespace KestrovanTest
