// The main menu in front of a world, played headless through input scripts that click where the
// menu's layout puts its buttons (tests/app/input/menu_*.txt, checked against MenuLayout).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "GameRun.h"
#include "engine/core/Application.h"
#include "saving/Saving.h"

namespace Kestrovan {
namespace {

namespace fs = std::filesystem;

class MenuRuns : public ::testing::Test {
protected:
    void SetUp() override { data = Testing::MakeTempFolder("kv_menu_runs"); }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(data, ignored);
    }

    nlohmann::json Run(const std::string& script, const std::string& extra) {
        const fs::path report = data / "report.json";
        fs::remove(report);
        const auto result = Testing::RunGame(
            "--menu --headless --data '" + data.string() + "' --report '" + report.string() + "' --input '" +
                (fs::path(KV_SOURCE_DIR) / "tests/app/input" / script).string() + "'" + extra,
            data / "output.txt", "ALSOFT_DRIVERS=null");
        EXPECT_EQ(result.exitCode, 0)
            << result.output.substr(result.output.size() > 4000 ? result.output.size() - 4000 : 0);
        return Testing::ReadJson(report);
    }
    static int Count(const nlohmann::json& report, const std::string& name) {
        int count = 0;
        for (const auto& entry : report["screens"]["history"]) count += entry[1] == name ? 1 : 0;
        return count;
    }

    fs::path data;
};

TEST_F(MenuRuns, ANewWorldLeftForTheMenuAndPlayedAgainIsOneWorldAndALaterStartContinuesIt) {
    const nlohmann::json first = Run("menu_round_trip.txt", " --seed 42");
    ASSERT_TRUE(first.is_object());
    EXPECT_EQ(first["log"]["error"], 0);
    EXPECT_EQ(Count(first, "Main Scene"), 2);
    EXPECT_EQ(Count(first, "Menu Scene"), 2);
    EXPECT_EQ(Count(first, "Options"), 1);
    EXPECT_EQ(first["seed"], 42);
    EXPECT_EQ(first["slot"], 0);
    // The second world's threads are its own: none is left over from the first.
    const std::vector<std::string> threads = first["threads"];
    EXPECT_EQ(std::set<std::string>(threads.begin(), threads.end()).size(), threads.size());

    EXPECT_TRUE(fs::is_directory(data / "Words" / "world0"));
    EXPECT_FALSE(fs::exists(data / "Words" / "world1"));
    engine::Application::SetPersistentDataPath(data.string());
    Saving global;
    global.saveFileNumber(-1);
    EXPECT_EQ(global.GetString("worldName0"), "World 0");
    EXPECT_EQ(global.GetInt("maxSaveFiles"), 1);
    EXPECT_TRUE(global.HasKey("lastPlayTime0_lowBits"));

    // Started again without a seed, the menu's first entry is the same world.
    const nlohmann::json second = Run("menu_continue.txt", "");
    ASSERT_TRUE(second.is_object());
    EXPECT_EQ(second["log"]["error"], 0);
    EXPECT_EQ(Count(second, "Main Scene"), 1);
    EXPECT_EQ(second["seed"], 42);
    EXPECT_EQ(second["slot"], 0);
}

}  // namespace
}  // namespace Kestrovan
