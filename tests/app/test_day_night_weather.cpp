// Scripted sessions of the real game: the night key, a restart that resumes the night, and the
// rain key, read back from the run report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "GameRun.h"

namespace {

namespace fs = std::filesystem;
using Kestrovan::Testing::MakeTempFolder;
using Kestrovan::Testing::ReadJson;
using Kestrovan::Testing::RunGame;

class ScriptedSession : public ::testing::Test {
protected:
    void SetUp() override {
        root = MakeTempFolder("kv_daynight");
        ASSERT_FALSE(root.empty());
    }
    void TearDown() override { fs::remove_all(root); }

    // A key pressed at 8 s of play, once the player has spawned.
    fs::path Script(const std::string& name, char key) {
        const fs::path path = root / name;
        std::ofstream(path) << "t=8.0 key down " << key << "\nt=8.1 key up " << key << "\n";
        return path;
    }
    nlohmann::json Run(const fs::path& script, int frames, const std::string& reportName) {
        const fs::path report = root / reportName;
        const auto result = RunGame("--headless --seed 42 --frames " + std::to_string(frames) + " --input '" +
                                        script.string() + "' --report '" + report.string() + "' --data '" +
                                        (root / "data").string() + "'",
                                    root / (reportName + ".log"));
        EXPECT_EQ(result.exitCode, 0)
            << result.output.substr(result.output.size() > 3000 ? result.output.size() - 3000 : 0);
        return ReadJson(report);
    }

    fs::path root;
};

TEST_F(ScriptedSession, NightKeyStartsTheNightAndARestartResumesIt) {
    // Both runs quit by the clock: a slow run's long frames would carry a frame count past the
    // end of the night.
    const fs::path night = Script("night.txt", 'n');
    std::ofstream(night, std::ios::app) << "t=14.0 quit\n";
    const nlohmann::json first = Run(night, 20000, "first.json");
    ASSERT_TRUE(first.contains("time")) << first.dump();
    const nlohmann::json& time = first["time"];
    EXPECT_FALSE(time["isDayTime"].get<bool>());
    EXPECT_FLOAT_EQ(time["intensity"].get<float>(), 0.2f);
    EXPECT_EQ(time["nightsStarted"].get<int>(), 1);
    EXPECT_EQ(time["daysEnded"].get<int>(), 0);

    // No key this time: the stored night goes on from where it stopped.
    const fs::path idle = root / "idle.txt";
    std::ofstream(idle) << "t=4.0 quit\n";
    const nlohmann::json second = Run(idle, 20000, "second.json");
    ASSERT_TRUE(second.contains("time")) << second.dump();
    EXPECT_FALSE(second["time"]["isDayTime"].get<bool>());
    EXPECT_GE(second["time"]["timeOfDay"].get<double>(), time["timeOfDay"].get<double>());
    EXPECT_EQ(second["time"]["nightsStarted"].get<int>(), 1) << "a restored night starts its spawning";
}

TEST_F(ScriptedSession, RainKeyStartsAShowerOverTheLoadedChunks) {
    // Quit by the clock, not a frame count: a slow run's frames would outlast the shower.
    const fs::path script = Script("rain.txt", 'v');
    std::ofstream(script, std::ios::app) << "t=20.0 quit\n";
    const nlohmann::json report = Run(script, 1000000, "rain.json");
    ASSERT_TRUE(report.contains("weather")) << report.dump();
    const nlohmann::json& weather = report["weather"];
    SCOPED_TRACE(weather.dump());
    EXPECT_TRUE(weather["raining"].get<bool>());
    EXPECT_GT(weather["chunksWithEffect"].get<int>(), 0);
    EXPECT_GT(weather["particles"].get<int>(), 0);
    EXPECT_NE(weather["sound"].get<std::string>(), "");
    ASSERT_TRUE(report.contains("water"));
    EXPECT_EQ(report["water"]["activeTasks"].get<int>(), 0);
}

}  // namespace
