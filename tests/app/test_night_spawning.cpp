// The night key in the real game: enemies come onto dark spots near the player, and a second
// night over the first leaves one spawn routine, not two.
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

class NightSpawning : public ::testing::Test {
protected:
    void SetUp() override {
        root = MakeTempFolder("kv_spawning");
        ASSERT_FALSE(root.empty());
    }
    void TearDown() override { fs::remove_all(root); }

    // N at each of the times; the run quits by the clock, so slow frames do not cut it short.
    nlohmann::json Night(const std::string& name, std::initializer_list<double> presses) {
        const fs::path script = root / (name + ".txt");
        {
            std::ofstream out(script);
            for (const double t : presses) out << "t=" << t << " key down n\nt=" << t + 0.1 << " key up n\n";
            out << "t=32.0 quit\n";
        }
        const fs::path report = root / (name + ".json");
        const auto result =
            RunGame("--headless --seed 42 --frames 1000000 --input '" + script.string() + "' --report '" +
                        report.string() + "' --data '" + (root / name).string() + "'",
                    root / (name + ".log"));
        EXPECT_EQ(result.exitCode, 0)
            << result.output.substr(result.output.size() > 3000 ? result.output.size() - 3000 : 0);
        const nlohmann::json json = ReadJson(report);
        EXPECT_TRUE(json.contains("spawning")) << json.dump();
        return json.value("spawning", nlohmann::json::object());
    }

    fs::path root;
};

TEST_F(NightSpawning, EnemiesComeOntoDarkSpotsAndASecondNightfallReplacesTheFirst) {
    const nlohmann::json once = Night("once", {8.0});
    SCOPED_TRACE(once.dump());
    EXPECT_EQ(once.value("sectors", -1), 1);
    EXPECT_GE(once.value("spawned", 0), 1);
    EXPECT_EQ(once.value("badPlacements", -1), 0);
    EXPECT_LE(once.value("routines", 99), 1);
    for (const char* key : {"placementFailures", "hordes"}) EXPECT_TRUE(once.contains(key)) << key;

    const nlohmann::json twice = Night("twice", {8.0, 12.0});
    SCOPED_TRACE(twice.dump());
    EXPECT_EQ(twice.value("sectors", -1), 2);
    EXPECT_LE(twice.value("routines", 99), 1);
    EXPECT_EQ(twice.value("badPlacements", -1), 0);
}

}  // namespace
