// The walking player in the real game binary: landing on a new world, a scripted walk with a
// jump, and flight that a second run on the same data folder restores.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "BuildPaths.h"
#include "GameRun.h"

namespace {

namespace fs = std::filesystem;

const fs::path InputFolder = fs::path(KV_SOURCE_DIR) / "tests" / "app" / "input";

class PlayerRun : public ::testing::Test {
protected:
    void SetUp() override {
        root = Kestrovan::Testing::MakeTempFolder("kv_player_run");
        ASSERT_FALSE(root.empty());
        dataDir = root / "data";
    }
    void TearDown() override { fs::remove_all(root); }

    // A headless run on the test's data folder; returns the report's player fields.
    nlohmann::json Play(int frames, const std::string& extra = "") {
        const fs::path report = root / "r.json";
        fs::remove(report);
        const auto run = Kestrovan::Testing::RunGame(
            "--headless --seed 42 --frames " + std::to_string(frames) + " --report '" + report.string() +
                "' --data '" + dataDir.string() + "' " + extra,
            root / "output.txt");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const nlohmann::json json = Kestrovan::Testing::ReadJson(report);
        EXPECT_TRUE(json.is_object() && json.contains("player")) << run.output;
        return json.is_object() ? json.value("player", nlohmann::json::object()) : nlohmann::json::object();
    }

    static float Horizontal(const nlohmann::json& a, const nlohmann::json& b) {
        return std::hypot(a[0].get<float>() - b[0].get<float>(), a[2].get<float>() - b[2].get<float>());
    }

    fs::path root, dataDir;
};

TEST_F(PlayerRun, ANewWorldLandsThePlayerOnTheGround) {
    const nlohmann::json player = Play(600);
    ASSERT_TRUE(player.value("spawned", false)) << player.dump();
    EXPECT_TRUE(player.value("grounded", false)) << player.dump();
    ASSERT_TRUE(player["groundY"].is_number()) << player.dump();
    EXPECT_LT(std::abs(player["feetY"].get<float>() - player["groundY"].get<float>()), 0.05f)
        << player.dump();
    EXPECT_FALSE(player.value("flying", true));
    EXPECT_EQ(player.value("fellBelowWorld", -1), 0);
}

TEST_F(PlayerRun, AScriptedWalkMovesAndJumpsOneBlockHigh) {
    const nlohmann::json still = Play(420);
    fs::remove_all(dataDir);
    const nlohmann::json walked = Kestrovan::Testing::PlayAfterControl(
        InputFolder / "walk.txt", 900, root, [this](const fs::path& script, int frames) {
            return nlohmann::json{{"player", Play(frames, "--input '" + script.string() + "'")}};
        })["player"];
    ASSERT_TRUE(walked.value("spawned", false)) << walked.dump();
    EXPECT_GE(Horizontal(walked["position"], still["position"]), 4.0f) << walked.dump();
    EXPECT_EQ(walked.value("jumps", -1), 1) << walked.dump();
    EXPECT_GE(walked.value("maxRise", 0.0f), 1.05f) << walked.dump();
    EXPECT_LE(walked.value("maxRise", 9.0f), 1.9f) << walked.dump();
    EXPECT_EQ(walked.value("health", 0.0f), still.value("health", -1.0f));
    EXPECT_EQ(walked.value("fellBelowWorld", -1), 0);
}

// The flight key is pressed after the player has control: a run whose hand-over came after the
// key is played again with the key moved past it.
TEST_F(PlayerRun, FlightRisesAndASecondRunRestoresIt) {
    const fs::path script = root / "fly.txt";
    // Two seconds of rising after the switch.
    std::ofstream(script) << "t=8.0 key down r\nt=8.1 key up r\nt=8.5 key down space\nt=10.5 key up space\n";
    const nlohmann::json flown =
        Kestrovan::Testing::PlayAfterControl(script, 900, root, [this](const fs::path& moved, int frames) {
            return nlohmann::json{{"player", Play(frames, "--input '" + moved.string() + "'")}};
        })["player"];
    ASSERT_TRUE(flown.value("flying", false)) << flown.dump();
    ASSERT_TRUE(flown["groundY"].is_number()) << flown.dump();
    EXPECT_GT(flown["feetY"].get<float>(), flown["groundY"].get<float>() + 5.0f) << flown.dump();

    // The stored flight comes back at the hand-over; a run that never reached it saved nothing of
    // the player, so it can be played again, longer.
    nlohmann::json again;
    for (int frames = 420; frames <= 1680 && !again["controlAt"].is_number(); frames *= 2)
        again = Play(frames);
    ASSERT_TRUE(again["controlAt"].is_number()) << again.dump();
    EXPECT_TRUE(again.value("flying", false)) << again.dump();
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(again["position"][axis].get<float>(), flown["position"][axis].get<float>(), 0.01f)
            << axis;
    EXPECT_EQ(again.value("health", -1.0f), flown.value("health", -2.0f));
    EXPECT_EQ(again.value("hunger", -1.0f), flown.value("hunger", -2.0f));
    EXPECT_EQ(again.value("level", -1), flown.value("level", -2));
}

}  // namespace
