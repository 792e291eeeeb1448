// Block damage and healing, armour wear, per-stack tool wear and food.
#include <gtest/gtest.h>

#include "ItemsWorld.h"
#include "fixtures/ChunkWorld.h"

namespace KestrovanTest {
namespace {

// One stone block at (3, 20, 3) is hit and left to heal, with removals recorded instead of going
// through the game's own removal.
class BlockDamageTest : public ::testing::Test {
protected:
    BlockDamageTest() {
        chunks.SetWorldBlock(3, 20, 3, BlockType::Stone);
        // The hook must really set the block to air as well as record it, so that later calls see
        // the place as empty.
        DurabilityManager::Instance->removeBlock = [this](const Block&, BlockRef b) {
            removed.push_back(b.GetWorldPosition());
            b.chunk->SetBlockSimple(b.position, BlockType::Air, true);
        };
        // Fixed here because the times in the healing test are worked out from two seconds per
        // point.
        manager().damageRecoveryTime = 2.0f;
    }
    DurabilityManager& manager() { return *DurabilityManager::Instance; }
    BlockRef At(int x, int y, int z) { return BlockRef(BlockPosition(x, y, z), &chunks.At(0, 0), true); }
    void Hit(float amount) { manager().ChangeDurability(At(3, 20, 3), amount, true); }
    // Update runs before the clock moves, so the last frame lies just below t. FramesUntil(2.05)
    // updates at 0, 0.1 and so on up to about 2.0, and leaves the clock near 2.1. The odd 0.05
    // keeps rounding in the summed steps from dropping the frame at 2.0.
    void FramesUntil(double t) {
        for (; world.now < t; world.now += 0.1) manager().Update();
    }

    ChunkWorld chunks;
    ItemsWorld world;
    std::vector<BlockPosition> removed;
};

TEST_F(BlockDamageTest, HitsLeaveARecordThatHealsOnePointPerRecoveryTime) {
    chunks.Definition(BlockType::Stone).durability = 10;
    world.blocks.blocks[static_cast<int>(BlockType::Stone)].durability = 10;
    Hit(4);
    ASSERT_EQ(manager().damagedBlocks.size(), 1u);
    EXPECT_FLOAT_EQ(manager().GetDurability(At(3, 20, 3).GetWorldPosition()), 6.0f);
    // With a durability of 10 the image index equals the points lost: 10 - 6 = 4.
    EXPECT_EQ(manager().damagedBlocks[0].effectImage, 4);
    FramesUntil(2.05);
    EXPECT_FLOAT_EQ(manager().damagedBlocks[0].remainingDurability, 7.0f);
    // Further heals at about 4, 6 and 8 seconds bring 7 back to 10, and a fully healed block loses
    // its record without being removed. The limit of 8.2 leaves room for rounding.
    FramesUntil(8.2);
    EXPECT_TRUE(manager().damagedBlocks.empty());
    EXPECT_TRUE(removed.empty());
}

TEST_F(BlockDamageTest, AHitOfTheWholeDurabilityRemovesAtOnceWithoutARecord) {
    world.blocks.blocks[static_cast<int>(BlockType::Stone)].durability = 10;
    // 10 - 9.5 leaves 0.5, which still counts as standing. The next hit brings it to exactly 0,
    // which counts as broken. Both fractions are exact in a float.
    Hit(9.5f);
    EXPECT_FLOAT_EQ(manager().damagedBlocks.at(0).remainingDurability, 0.5f);
    Hit(0.5f);
    EXPECT_TRUE(manager().damagedBlocks.empty());
    EXPECT_EQ(removed.size(), 1u);
    chunks.SetWorldBlock(3, 20, 3, BlockType::Stone);
    // The same result without an earlier record: a first hit of 10 on a new block removes it and
    // leaves nothing behind.
    Hit(10);
    EXPECT_TRUE(manager().damagedBlocks.empty());
    EXPECT_EQ(removed.size(), 2u);
}

TEST_F(BlockDamageTest, BedrockNeverChanges) {
    chunks.SetWorldBlock(3, 20, 3, BlockType::Bedrock);
    Hit(1000);
    EXPECT_TRUE(removed.empty());
    EXPECT_TRUE(manager().damagedBlocks.empty());
}

// Stone is left with 2 points, so a hit of 3 would break the dirt if it took over that record.
// Instead the dirt starts from its own 10 and ends at 7.
TEST_F(BlockDamageTest, DamageDoesNotCarryOverToABlockPlacedInTheSamePlace) {
    world.blocks.blocks[static_cast<int>(BlockType::Stone)].durability = 10;
    world.blocks.blocks[static_cast<int>(BlockType::Dirt)].durability = 10;
    Hit(8);
    chunks.SetWorldBlock(3, 20, 3, BlockType::Dirt);
    Hit(3);
    EXPECT_TRUE(removed.empty());
    EXPECT_FLOAT_EQ(manager().damagedBlocks.at(0).remainingDurability, 7.0f);
}

// Starts from an empty main inventory, so that totals count just what the test added.
class WearTest : public ::testing::Test {
protected:
    WearTest() { world.Items().inventory.clear(); }
    ItemStack Add(ItemType type, std::int32_t count = 1) {
        // GetItem gives the index of the slot it filled, and MainStack then hands out the stack
        // held there. Changes the managers make to it are therefore visible through the test's
        // pointer.
        const std::int32_t i =
            world.Items().GetItem(InventorySlotKind::Main, type, BlockType::Uncalculated, count, true);
        return world.Items().MainStack(i);
    }
    ItemsWorld world;
    // Bound to the managers of the first start, which is why `world` is declared above. After a
    // Restart a test has to go through Instance again.
    ArmourManager& armour = *ArmourManager::Instance;
    ToolManager& tools = *ToolManager::Instance;
};

// The helmet gives 3 and the boots 2: 5 together, and 2 once the helmet is off.
TEST_F(WearTest, MaxArmourIsTheSumOfTheWornPieces) {
    const ItemStack helmet = Add(ItemType::Helmet);
    const ItemStack boots = Add(ItemType::Boots);
    armour.EquipStack(helmet, ArmourType::Helmet);
    armour.EquipStack(boots, ArmourType::Boots);
    EXPECT_EQ(world.player.maxArmour, 5.0f);
    armour.UnequipArmour(ArmourType::Helmet);
    EXPECT_EQ(world.player.maxArmour, 2.0f);
}

TEST_F(WearTest, EachHitWearsEveryPieceAndABrokenPieceLeavesTheInventory) {
    const ItemStack helmet = Add(ItemType::Helmet);
    const ItemStack boots = Add(ItemType::Boots);
    armour.EquipStack(helmet, ArmourType::Helmet);
    armour.EquipStack(boots, ArmourType::Boots);
    helmet->durability = 1;
    // Equipped again after the durability was set by hand, so that the worn piece starts from 1
    // and breaks on the next hit.
    armour.EquipStack(helmet, ArmourType::Helmet);
    armour.ReduceArmourDurability();
    EXPECT_EQ(armour.Worn(ArmourType::Boots).currentDurability,
              armour.PieceOf(ItemType::Boots).maxDurability - 1);
    EXPECT_TRUE(armour.Worn(ArmourType::Helmet).Empty());
    EXPECT_EQ(world.Total(ItemType::Helmet), 0);
    EXPECT_EQ(world.player.maxArmour, 2.0f);
    armour.ReduceArmourDurability();
    // After the second hit the total is that of the boots alone, two below their maximum; the
    // broken helmet adds nothing.
    EXPECT_EQ(armour.GetTotalCurrentDurability(), armour.PieceOf(ItemType::Boots).maxDurability - 2);
}

TEST_F(WearTest, WornPiecesAndTheirWearSurviveARestart) {
    const ItemStack boots = Add(ItemType::Boots);
    armour.EquipStack(boots, ArmourType::Boots);
    for (int i = 0; i < 5; ++i) armour.ReduceArmourDurability();
    world.Restart();
    ArmourManager& again = *ArmourManager::Instance;
    EXPECT_EQ(again.Worn(ArmourType::Boots).currentDurability,
              again.PieceOf(ItemType::Boots).maxDurability - 5);
    EXPECT_EQ(world.player.maxArmour, 2.0f);
}

// Two picks of the same type are two stacks with separate wear. After full - 1 uses the first has
// 1 left and the second is untouched. One more use takes the first from the inventory and, because
// it is the held stack, out of the player's hand too.
TEST_F(WearTest, ToolsWearPerStackAndABreakTakesOneTool) {
    const ItemStack a = Add(ItemType::StonePickaxe);
    const ItemStack b = Add(ItemType::StonePickaxe);
    const std::int32_t full = tools.GetTool(a.get()).maxDurability;
    ASSERT_GT(full, 2);
    for (int i = 0; i < full - 1; ++i) tools.UseTool(1, a);
    EXPECT_EQ(tools.DurabilityLeft(*a), 1);
    EXPECT_EQ(tools.DurabilityLeft(*b), full);
    world.player.held = a;
    world.player.tool = ToolType::Pickaxe;
    tools.UseTool(1, a);
    EXPECT_EQ(world.Total(ItemType::StonePickaxe), 1);
    EXPECT_EQ(world.player.held, nullptr);
    // The other pick is still new, and its wear is saved with it.
    tools.UseTool(1, b);
    world.Restart();
    ASSERT_EQ(world.Total(ItemType::StonePickaxe), 1);
    // The pointers from before the restart belong to the old inventory, so the remaining pick is
    // looked up by type.
    for (const auto& s : world.Items().inventory) {
        if (s && s->type == ItemType::StonePickaxe) {
            EXPECT_EQ(ToolManager::Instance->DurabilityLeft(*s), full - 1);
        }
    }
}

// FullDurability marks a stack without wear, and a thousand uses must leave that mark and the
// count as they were.
TEST_F(WearTest, AToolWithoutDurabilityNeverWears) {
    const ItemStack bucket = Add(ItemType::Bucket);
    for (int i = 0; i < 1000; ++i) tools.UseTool(1, bucket);
    EXPECT_EQ(bucket->count, 1);
    EXPECT_EQ(bucket->durability, ItemData::FullDurability);
}

TEST_F(WearTest, EatingTakesExactlyOneAndTheRatesArePositive) {
    const ItemStack apples = Add(ItemType::Apple, 3);
    const auto eaten = FoodManager::Instance->EatFrom(apples);
    ASSERT_TRUE(eaten.has_value());
    EXPECT_GT(eaten->hungerGain, 0.0f);
    EXPECT_EQ(apples->count, 2);
    // Coal is no food, so the result is empty rather than a gain of zero.
    EXPECT_FALSE(FoodManager::Instance->EatFrom(Add(ItemType::Coal)).has_value());
    EXPECT_GT(FoodManager::Instance->swimmingDecrease, 0.0f);
    EXPECT_GT(FoodManager::Instance->jumpingDecrease, 0.0f);
    EXPECT_GT(FoodManager::Instance->toolSwingingDecrease, 0.0f);
}

}  // namespace
}  // namespace KestrovanTest
