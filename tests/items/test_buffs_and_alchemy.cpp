// Buffs in force and alchemy brewing.
#include <gtest/gtest.h>

#include "ItemsWorld.h"
#include "engine/core/Debug.h"

namespace KestrovanTest {
namespace {

constexpr int Strength = static_cast<int>(BuffGroup::StrengthBuffs);

class BuffTest : public ::testing::Test {
protected:
    ItemsWorld world;
    BuffManager& buffs = *BuffManager::Instance;
    const Buff& Of(BuffType t) { return buffs.buffBaseValues[static_cast<std::size_t>(t)]; }
};

TEST_F(BuffTest, OneBuffPerGroupRenewedNotStacked) {
    buffs.ApplyBuff(BuffType::DoubleStrength);
    buffs.Update(10.0f);
    buffs.ApplyBuff(BuffType::DoubleStrength);
    ASSERT_EQ(buffs.activeBuffs.size(), 1u);
    EXPECT_FLOAT_EQ(buffs.activeBuffs[0]->currentTime, Of(BuffType::DoubleStrength).duration);
    EXPECT_FLOAT_EQ(world.player.multipliers[Strength], Of(BuffType::DoubleStrength).buffValue);
}

TEST_F(BuffTest, AReplacingBuffBringsItsOwnValue) {
    buffs.ApplyBuff(BuffType::DoubleStrength);
    buffs.ApplyBuff(BuffType::TripleStrength);
    ASSERT_EQ(buffs.activeBuffs.size(), 1u);
    EXPECT_EQ(buffs.activeBuffs[0]->buffType, BuffType::TripleStrength);
    EXPECT_FLOAT_EQ(world.player.multipliers[Strength], Of(BuffType::TripleStrength).buffValue);
}

TEST_F(BuffTest, AppliedOnAChangedMultiplierItAddsAndExpiryRestoresOne) {
    world.player.multipliers[Strength] = 1.5f;
    buffs.ApplyBuff(BuffType::DoubleStrength);
    EXPECT_FLOAT_EQ(world.player.multipliers[Strength], 1.5f + Of(BuffType::DoubleStrength).buffValue);
    buffs.Update(Of(BuffType::DoubleStrength).duration + 0.1f);
    EXPECT_TRUE(buffs.activeBuffs.empty());
    EXPECT_FLOAT_EQ(world.player.multipliers[Strength], 1.0f);
}

TEST_F(BuffTest, BreathingRaisesTheOxygenMaximumUntilItExpires) {
    buffs.ApplyBuff(BuffType::MinorWaterBreathing);
    EXPECT_FLOAT_EQ(world.player.oxygenMaximum, 10.0f * Of(BuffType::MinorWaterBreathing).buffValue);
    buffs.Update(Of(BuffType::MinorWaterBreathing).duration + 1.0f);
    EXPECT_FLOAT_EQ(world.player.oxygenMaximum, 10.0f);
}

TEST_F(BuffTest, StrengthBelowEveryThresholdGivesNone) {
    EXPECT_EQ(buffs.GetBuffFromGroup(BuffGroup::JumpBuffs, 0.1f), BuffType::None);
    EXPECT_EQ(buffs.GetBuffFromGroup(BuffGroup::JumpBuffs, 1.0f), BuffType::BaseSuperJump);
    EXPECT_EQ(buffs.GetBuffFromGroup(BuffGroup::JumpBuffs, 1.25f), BuffType::MajorSuperJump);
}

TEST_F(BuffTest, AGroupWithoutEffectIsLoggedAndNothingApplies) {
    buffs.buffBaseValues[1].group = BuffGroup::Defence;
    engine::LogCapture log;
    buffs.ApplyBuff(BuffType::MinorWaterBreathing);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Your buff has not been coded"));
    EXPECT_TRUE(buffs.activeBuffs.empty());
}

class AlchemyTest : public ::testing::Test {
protected:
    AlchemyTest() { world.Items().inventory.clear(); }
    InventoryUIItem& Put(ItemType type, std::int32_t count) {
        const std::int32_t i =
            world.Items().GetItem(InventorySlotKind::Main, type, BlockType::Uncalculated, count, true);
        return world.Show(InventorySlotKind::Main, i);
    }
    ItemsWorld world;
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
    panel.outputItem->DropOnGrid(world.Cell(InventorySlotKind::Main, 5));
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

TEST_F(AlchemyTest, BadRememberedPairsAreSkipped) {
    world.store->SetIntArray("ingredientComboData0", std::vector<std::int32_t>{-5, 9999, 20});
    engine::LogCapture log;
    world.Reload();
    EXPECT_EQ(AlchemyManager::Instance->ingredients[0].combinedWith, (std::set<ItemType>{ItemType::Wheat}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ingredientComboData0"));
}

}  // namespace
}  // namespace KestrovanTest
