// The first seconds of new worlds in the real game binary: on ten seeds, some of whose starting
// chunks lie in open sea or by a lake, the player is let in on dry ground at or above sea level,
// standing, not swimming, and never hurt by a fall.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "GameRun.h"

namespace {

namespace fs = std::filesystem;

constexpr float SeaLevel = 86.0f;

TEST(NewWorldStart, EverySeedStartsOnDryGroundUnhurt) {
    const fs::path root = Kestrovan::Testing::MakeTempFolder("kv_new_world");
    ASSERT_FALSE(root.empty());
    for (const int seed : {42, 7, 123, 1, 2, 3, 5, 8, 13, 21}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        nlohmann::json player;
        // 300 frames give control with seconds to spare on an idle machine; a loaded one that had
        // not let the player in by then plays the same new world again for longer.
        for (const int frames : {300, 900}) {
            const fs::path data = root / ("data" + std::to_string(seed));
            const fs::path report = root / "report.json";
            fs::remove_all(data);
            fs::remove(report);
            const auto run = Kestrovan::Testing::RunGame(
                "--headless --seed " + std::to_string(seed) + " --frames " + std::to_string(frames) +
                    " --report '" + report.string() + "' --data '" + data.string() + "'",
                root / "output.txt");
            ASSERT_EQ(run.exitCode, 0) << run.output;
            const nlohmann::json json = Kestrovan::Testing::ReadJson(report);
            ASSERT_TRUE(json.is_object() && json.contains("player")) << run.output;
            player = json["player"];
            if (player["controlAt"].is_number()) break;
        }
        ASSERT_TRUE(player.value("spawned", false)) << player.dump();
        EXPECT_TRUE(player.value("grounded", false)) << player.dump();
        EXPECT_FALSE(player.value("swimming", true)) << player.dump();
        EXPECT_EQ(player.value("lowestHealth", 0.0f), 20.0f) << player.dump();
        EXPECT_GE(player.value("feetY", 0.0f), SeaLevel) << player.dump();
        ASSERT_TRUE(player["groundY"].is_number()) << player.dump();
        EXPECT_NEAR(player["feetY"].get<float>(), player["groundY"].get<float>(), 0.05f) << player.dump();
    }
    fs::remove_all(root);
}

}  // namespace
