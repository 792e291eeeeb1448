// Health, armour, hunger, breath, skill, landing and experience rules of the player.
#include <cmath>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "player/ExperienceManager.h"
#include "tests/player/PlayerTestSupport.h"

namespace {

using Kestrovan::HudBar;
using Kestrovan::Player;
using playertest::PlayerTest;

// Calls the player's survival rules directly with chosen numbers and checks the health, hunger,
// skill and experience that come out. SetUp lets the start-up run first, as it would otherwise
// overwrite the values set here, then puts health and hunger at 20. Changes to the bars are
// recorded in bars through the setBar service, in order, so a test can look at the latest one.
// Several tests carry state from one step to the next, so the order of their calls and cases
// matters.
class PlayerSurvival : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        player = &MakePlayer({0.0f, 10.0f, 0.0f});
        // Its start-up runs, and the clock leaves zero (hunger losses wait for a meal's end).
        loop->Step(0.02);
        player->health = 20.0f;
        player->hunger = 20.0f;
        player->services.setBar = [this](HudBar bar, float value) { bars.push_back({bar, value}); };
        // Bars are drawn once the fill-in is over.
        player->statIntroTimer = -1.0f;
    }

    struct Bar {
        HudBar bar;
        float value;
    };
    Player* player = nullptr;
    std::vector<Bar> bars;
};

TEST_F(PlayerSurvival, ArmourSoftensDamageAndNeverTurnsItIntoHealing) {
    struct Case {
        float maxArmour, armour, damage, expectedHealth;
    };
    // Full armour halves the 4 points of damage, so 18 is left; empty armour lets them all
    // through. In the last case armour and ceiling are both zero, a share of 0 / 0, and the hit
    // must still count in full.
    for (const Case& c : {Case{10.0f, 10.0f, -4.0f, 18.0f}, Case{10.0f, 0.0f, -4.0f, 16.0f},
                          Case{0.0f, 0.0f, -4.0f, 16.0f}}) {
        player->health = 20.0f;
        player->SetMaxArmour(c.maxArmour);
        player->armour = c.armour;
        player->UpdateHealth(c.damage);
        EXPECT_FLOAT_EQ(player->health, c.expectedHealth) << c.maxArmour << " " << c.armour;
    }
    // A piece comes off: the ceiling drops under the armour worn, which follows it down.
    player->SetMaxArmour(20.0f);
    player->UpdateArmour(20.0f);
    player->SetMaxArmour(5.0f);
    EXPECT_FLOAT_EQ(player->armour, 5.0f);
    player->health = 20.0f;
    player->UpdateHealth(-4.0f);
    // Armour of 5 under a ceiling of 5 is a full share again, hence 18. Left at 20 it would be
    // four times the ceiling, and a share above one could turn the hit into healing.
    EXPECT_FLOAT_EQ(player->health, 18.0f);
    // No armour at all: the armour bar shows empty, not a division by zero.
    bars.clear();
    // The list was just cleared, so its last entry comes from this call.
    player->SetMaxArmour(0.0f);
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(bars.back().bar, HudBar::Armour);
    EXPECT_EQ(bars.back().value, 0.0f);
}

TEST_F(PlayerSurvival, ALyingPlayerDiesOncePerFallToZero) {
    engine::LogCapture log;
    player->skillValue = 3;
    // With this flag set, a death costs a skill point, which makes deaths countable through
    // skillValue.
    player->diedSinceSkillGain = true;
    // The first hit brings health to zero and costs the point. The other two find it already there
    // and must not count as new deaths.
    for (int i = 0; i < 3; ++i) player->UpdateHealth(-50.0f);
    EXPECT_EQ(player->health, 0.0f);
    EXPECT_EQ(player->skillValue, 2);
    // Rising above zero makes the next fall to zero a second death.
    player->UpdateHealth(5.0f);
    player->UpdateHealth(-50.0f);
    EXPECT_EQ(player->skillValue, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Player Dead"), 2);
}

TEST_F(PlayerSurvival, DrowningTakesTheWholeTickDamage) {
    player->healthLostByDrowning = 0.5f;
    player->takeDamageWhileDrowningTick = 5.0f;
    // Puts the last tick far enough back for the first call to be due at once.
    player->lastHealthTickTime = -100.0f;
    player->UpdateOxygen(31.0f, 0.016f);
    EXPECT_TRUE(player->isDrowning);
    // The loss is the full 0.5 and is not scaled by the 0.016 frame time: 20 - 0.5 = 19.5.
    EXPECT_FLOAT_EQ(player->health, 19.5f);
    // The next tick waits its interval.
    player->UpdateOxygen(31.5f, 0.016f);
    EXPECT_FLOAT_EQ(player->health, 19.5f);
}

TEST_F(PlayerSurvival, SkillShareStaysANumberWithoutACeiling) {
    // A share of a zero ceiling would divide by zero; the result has to be 0, not infinity or NaN.
    player->maxSkillValue = 0;
    player->IncreaseSkill();
    EXPECT_EQ(player->percentageSkill, 0.0f);
    player->maxSkillValue = 4;
    player->IncreaseSkill();
    // One point of four. The call made under the zero ceiling left no point behind.
    EXPECT_FLOAT_EQ(player->percentageSkill, 0.25f);
}

TEST_F(PlayerSurvival, HungerCostsAreTakenOffWhateverTheirSign) {
    player->jumpingDecrease = -0.05f;
    player->OnJump();
    // Both signs mean a cost: 20 falls to 19.95 with the negative setting and to 19.9 with the
    // positive one.
    EXPECT_FLOAT_EQ(player->hunger, 19.95f);
    player->jumpingDecrease = 0.05f;
    player->OnJump();
    EXPECT_FLOAT_EQ(player->hunger, 19.9f);
}

TEST_F(PlayerSurvival, SpeedKeysNeverBringASpeedToZero) {
    for (int i = 0; i < 10; ++i) player->MoveBySpeedKeys(-1.0f);
    const auto& m = motor->movement;
    for (float speed : {m.maxForwardSpeed, m.maxBackwardsSpeed, m.maxSidewaysSpeed, m.maxSprintingSpeed})
        EXPECT_GE(speed, 0.5f);
    const float limit = motor->GetSpeedLimitForDirection({1.0f, 0.0f, 0.0f});
    // Infinity would pass the check for being positive, so finiteness is tested separately.
    EXPECT_TRUE(std::isfinite(limit));
    EXPECT_GT(limit, 0.0f);
}

TEST_F(PlayerSurvival, LandingDamageFollowsTheFallSpeed) {
    player->minFallingDamageSpeed = -10.0f;
    player->maxFallingDamageSpeed = -20.0f;
    player->damageAtMinSpeed = -1.0f;
    player->damageAtMaxSpeed = -9.0f;
    struct Case {
        float speed, damage;
    };
    // Slower than -10 does no harm. Halfway between the bounds, -15 gives -1 + 0.5 * -8 = -5. Past
    // -20 the damage stays at -9.
    for (const Case& c : {Case{-5.0f, 0.0f}, Case{-15.0f, -5.0f}, Case{-30.0f, -9.0f}})
        EXPECT_FLOAT_EQ(player->LandingDamage(c.speed), c.damage) << c.speed;
    // Equal bounds: past them is the full damage, not a division by zero.
    player->maxFallingDamageSpeed = -10.0f;
    EXPECT_FLOAT_EQ(player->LandingDamage(-12.0f), -9.0f);
}

TEST_F(PlayerSurvival, ALandingOnTwoTrianglesHurtsOnce) {
    player->minFallingDamageSpeed = -10.0f;
    player->maxFallingDamageSpeed = -20.0f;
    // Equal damage at both bounds makes a landing cost 2 at any harmful speed, so health counts
    // the landings.
    player->damageAtMinSpeed = -2.0f;
    player->damageAtMaxSpeed = -2.0f;
    motor->SetVelocity({0.0f, -15.0f, 0.0f});
    // Hits that share a move count belong to one landing; raising it to 8 below makes the same
    // contact a new one.
    motor->moveCount = 7;
    engine::ControllerColliderHit hit;
    // Moving down onto a surface that faces up is what makes this contact a landing.
    hit.moveDirection = {0.0f, -1.0f, 0.0f};
    hit.normal = {0.0f, 1.0f, 0.0f};
    player->OnControllerColliderHit(hit);
    player->OnControllerColliderHit(hit);
    EXPECT_FLOAT_EQ(player->health, 18.0f);
    motor->moveCount = 8;
    player->OnControllerColliderHit(hit);
    EXPECT_FLOAT_EQ(player->health, 16.0f);
}

TEST_F(PlayerSurvival, ExperienceRisesOneLevelPerCallPastTheThreshold) {
    player->experienceUntilLevelUp = 1.0f;
    struct Case {
        float add, experience;
        int level;
    };
    // Strictly above the threshold; one level at a time; never below zero.
    for (const Case& c : {Case{1.0f, 1.0f, 1}, Case{0.5f, 0.5f, 2}, Case{3.0f, 2.5f, 3}, Case{0.0f, 1.5f, 4},
                          Case{-5.0f, 0.0f, 4}}) {
        player->AddExperience(c.add);
        EXPECT_FLOAT_EQ(player->currentExperience, c.experience) << c.add;
        EXPECT_EQ(player->currentLevel, c.level) << c.add;
    }
}

TEST_F(PlayerSurvival, TheExperienceServiceSavesThePlayersCounters) {
    worldStore->SetFloat(Player::CurrentExperienceKey, 0.25f);
    worldStore->SetInt(Player::CurrentLevelKey, 3);
    auto& service = engine::GameObject::Create("Experience").AddComponent<Kestrovan::ExperienceManager>();
    loop->Step(0.02);
    player->SetEnabled(true);
    player->FinishSpawning();
    // Set again after spawning, so the sum starts from known values: 0.25 + 1 passes the threshold
    // and leaves 0.25 at level 4.
    player->currentLevel = 3;
    player->currentExperience = 0.25f;
    service.AddExperience(1.0f);
    EXPECT_EQ(player->currentLevel, 4);
    player->SaveData();
    // The service saves last, so any counters of its own would overwrite the player's; the store
    // must still show level 4.
    service.SaveData();
    EXPECT_EQ(worldStore->GetInt(Player::CurrentLevelKey), 4);
    EXPECT_FLOAT_EQ(worldStore->GetFloat(Player::CurrentExperienceKey), 0.25f);
}

TEST_F(PlayerSurvival, MovementHungerChargesTheDistanceOfEachFrame) {
    auto& input = engine::GameObject::Create("Input").AddComponent<Kestrovan::InputController>();
    player->inputController = &input;
    player->walkingDecrease = 0.1f;
    player->lastPosition = player->transform().position();
    // A fall or a ride with no input moves the player far; it is not charged afterwards.
    player->transform().SetPosition({0.0f, 10.0f, 100.0f});
    // This update has no movement input: it takes the new position as the starting point and
    // charges nothing for the 100 units.
    player->Update();
    input.vertical = 1.0f;
    player->transform().SetPosition({0.0f, 10.0f, 102.0f});
    player->Update();
    // Just the 2 units moved under input are charged, at 0.1 each.
    EXPECT_NEAR(player->hunger, 20.0f - 0.2f, 1e-4f);
}

}  // namespace
