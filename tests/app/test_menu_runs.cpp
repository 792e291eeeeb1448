// The main menu in front of a world, played headless through input scripts that click where the
// menu's layout puts its buttons (tests/app/input/menu_*.txt, checked against MenuLayout).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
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

    // Plays the script with its events from `from` seconds on moved `shift` seconds later.
    nlohmann::json Run(const std::string& script, const std::string& extra, double from = 0.0,
                       double shift = 0.0) {
        const fs::path report = data / "report.json";
        const fs::path moved = data / ("moved_" + script);
        fs::remove(report);
        MoveEventsFrom(fs::path(KV_SOURCE_DIR) / "tests/app/input" / script, from, shift, moved);
        const auto result =
            Testing::RunGame("--menu --headless --data '" + data.string() + "' --report '" + report.string() +
                                 "' --input '" + moved.string() + "'" + extra,
                             data / "output.txt", "ALSOFT_DRIVERS=null");
        EXPECT_EQ(result.exitCode, 0)
            << result.output.substr(result.output.size() > 4000 ? result.output.size() - 4000 : 0);
        return Testing::ReadJson(report);
    }
    // Runs `play` with no wait, then with longer ones while the report has fewer than `worlds`
    // entries into "Main Scene": a loaded machine can still be starting or saving the world, or
    // loading the menu, when a key or click comes, and a lost one ends the run in the menu.
    // `fresh` empties the data folder before each retry.
    nlohmann::json RunUntilEntered(int worlds, bool fresh,
                                   const std::function<nlohmann::json(double)>& play) {
        nlohmann::json report;
        for (const double wait : {0.0, 15.0, 40.0}) {
            std::error_code ignored;
            if (wait > 0.0 && fresh)
                for (const auto& entry : fs::directory_iterator(data, ignored))
                    fs::remove_all(entry.path(), ignored);
            report = play(wait);
            if (report.is_object() && Count(report, "Main Scene") >= worlds) break;
        }
        return report;
    }
    static void MoveEventsFrom(const fs::path& source, double from, double shift, const fs::path& target) {
        std::ifstream in(source);
        std::ofstream out(target, std::ios::trunc);
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("t=", 0) == 0) {
                const std::size_t end = line.find(' ');
                double at = std::stod(line.substr(2, end - 2));
                if (at >= from) at += shift;
                line = "t=" + std::to_string(at) + (end == std::string::npos ? "" : line.substr(end));
            }
            out << line << '\n';
        }
    }
    static int Count(const nlohmann::json& report, const std::string& name) {
        int count = 0;
        for (const auto& entry : report["screens"]["history"]) count += entry[1] == name ? 1 : 0;
        return count;
    }

    fs::path data;
};

TEST_F(MenuRuns, ANewWorldLeftForTheMenuAndPlayedAgainIsOneWorldAndALaterStartContinuesIt) {
    // Escape (at 40 s) and the clicks after it are what waits on a slow machine.
    const nlohmann::json first = RunUntilEntered(
        2, true, [&](double wait) { return Run("menu_round_trip.txt", " --seed 42", 40.0, wait); });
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
    const nlohmann::json second =
        RunUntilEntered(1, false, [&](double wait) { return Run("menu_continue.txt", "", 0.0, wait); });
    ASSERT_TRUE(second.is_object());
    EXPECT_EQ(second["log"]["error"], 0);
    EXPECT_EQ(Count(second, "Main Scene"), 1);
    EXPECT_EQ(second["seed"], 42);
    EXPECT_EQ(second["slot"], 0);
}

}  // namespace
}  // namespace Kestrovan
