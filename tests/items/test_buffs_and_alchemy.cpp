// Buffs in force, and the remembered alchemy pairs.
#include <gtest/gtest.h>

#include "ItemsWorld.h"
#include "engine/core/Debug.h"

namespace KestrovanTest {
namespace {

// The strength group's place in the player's multiplier array.
constexpr int Strength = static_cast<int>(BuffGroup::StrengthBuffs);

class BuffTest : public ::testing::Test {
protected:
    ItemsWorld world;
    BuffManager& buffs = *BuffManager::Instance;
    // The buff type is the index into the base values. Expectations read from there stay right
    // when the authored numbers change.
    const Buff& Of(BuffType t) { return buffs.buffBaseValues[static_cast<std::size_t>(t)]; }
};

// Ten seconds are used up before the second dose. The single entry is then back at its full
// duration, and the multiplier is the buff's value once, not twice.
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

// From a multiplier of 1 the buff's value replaces it, as the tests above show, but from 1.5 it is
// added on top. Expiry goes back to 1, not to the 1.5 from before.
TEST_F(BuffTest, AppliedOnAChangedMultiplierItAddsAndExpiryRestoresOne) {
    world.player.multipliers[Strength] = 1.5f;
    buffs.ApplyBuff(BuffType::DoubleStrength);
    EXPECT_FLOAT_EQ(world.player.multipliers[Strength], 1.5f + Of(BuffType::DoubleStrength).buffValue);
    buffs.Update(Of(BuffType::DoubleStrength).duration + 0.1f);
    EXPECT_TRUE(buffs.activeBuffs.empty());
    EXPECT_FLOAT_EQ(world.player.multipliers[Strength], 1.0f);
}

// The maximum is the player's base breath time of 10 times the buff's value, and expiry returns it
// to that base.
TEST_F(BuffTest, BreathingRaisesTheOxygenMaximumUntilItExpires) {
    buffs.ApplyBuff(BuffType::MinorWaterBreathing);
    EXPECT_FLOAT_EQ(world.player.oxygenMaximum, 10.0f * Of(BuffType::MinorWaterBreathing).buffValue);
    buffs.Update(Of(BuffType::MinorWaterBreathing).duration + 1.0f);
    EXPECT_FLOAT_EQ(world.player.oxygenMaximum, 10.0f);
}

// 0.1 lies under the lowest step and gives None, 1.0 gives the base jump buff, and 1.25 already
// gives the major one.
TEST_F(BuffTest, StrengthBelowEveryThresholdGivesNone) {
    EXPECT_EQ(buffs.GetBuffFromGroup(BuffGroup::JumpBuffs, 0.1f), BuffType::None);
    EXPECT_EQ(buffs.GetBuffFromGroup(BuffGroup::JumpBuffs, 1.0f), BuffType::BaseSuperJump);
    EXPECT_EQ(buffs.GetBuffFromGroup(BuffGroup::JumpBuffs, 1.25f), BuffType::MajorSuperJump);
}

TEST_F(BuffTest, AGroupWithoutEffectIsLoggedAndNothingApplies) {
    // Entry 1 has to be that of the buff applied below, so that ApplyBuff meets a group it has no
    // effect for.
    buffs.buffBaseValues[1].group = BuffGroup::Defence;
    engine::LogCapture log;
    buffs.ApplyBuff(BuffType::MinorWaterBreathing);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Your buff has not been coded"));
    EXPECT_TRUE(buffs.activeBuffs.empty());
}

TEST(AlchemyPairs, BadRememberedPairsAreSkipped) {
    ItemsWorld world;
    // -5 and 9999 are no item types and are dropped with a warning; 20 is Wheat and is kept.
    world.store->SetIntArray("ingredientComboData0", std::vector<std::int32_t>{-5, 9999, 20});
    engine::LogCapture log;
    world.Reload();
    EXPECT_EQ(AlchemyManager::Instance->ingredients[0].combinedWith, (std::set<ItemType>{ItemType::Wheat}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ingredientComboData0"));
}

}  // namespace
}  // namespace KestrovanTest
