// The main scene, headless on a fake clock: what its nights do. The end of a night raises the
// player's skill, which the spawners read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fixtures/HeadlessGame.h"
#include "lighting/LightingManager.h"
#include "player/Player.h"

namespace {

using Kestrovan::LightingManager;
using Kestrovan::Player;

class NightInGame : public testing::Test {
protected:
    NightInGame() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kv_night_XXXXXX").string();
        // mkdtemp fills in the six X's in place, so it needs the string's own writable buffer;
        // when it fails, data stays empty, the test stops at its first assertion and the
        // destructor has nothing to remove.
        if (mkdtemp(pattern.data()) != nullptr) data = pattern;
    }
    ~NightInGame() override {
        if (!data.empty()) std::filesystem::remove_all(data);
    }

    std::filesystem::path data;
};

TEST_F(NightInGame, TheEndOfANightRaisesThePlayersSkillByOneStep) {
    ASSERT_FALSE(data.empty());
    KestrovanTest::HeadlessGame game(data, 42, 1);
    ASSERT_TRUE(game.ok);
    ASSERT_TRUE(
        game.RunUntil([] { return Player::Instance != nullptr && LightingManager::Instance != nullptr; }));
    Player& player = *Player::Instance;
    LightingManager& lighting = *LightingManager::Instance;
    player.skillValue = 3;
    player.maxSkillValue = 10;

    lighting.JumpToNightTime();
    game.Step();
    EXPECT_EQ(player.skillValue, 3) << "a night that starts changes nothing";
    // One millisecond short of the night's length, so the next frame alone carries the clock past
    // the end instead of playing the whole night.
    lighting.startingTime = lighting.nightTimeDuration - 0.001f;
    game.Step();
    ASSERT_TRUE(lighting.isDayTime);
    EXPECT_EQ(player.skillValue, 4);
    // The step is from 3 to 4 of 10, and the percentage has to follow it: 4 / 10 = 0.4.
    EXPECT_FLOAT_EQ(player.percentageSkill, 0.4f);
    game.Frames(10);
    EXPECT_EQ(player.skillValue, 4) << "one step per night";
}

}  // namespace
