// The game's screens in the real binary: the inventory opens and closes by its key, and a stack
// clicked out of one cell and pressed into another keeps that cell in the save, run after run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "BuildPaths.h"
#include "GameRun.h"

namespace {

namespace fs = std::filesystem;

const fs::path InputFolder = fs::path(KV_SOURCE_DIR) / "tests" / "app" / "input";

// Both runs of a test share one data folder under a temporary root, so the second starts from the
// save the first left; the root is removed afterwards.
class ScreenRun : public ::testing::Test {
protected:
    void SetUp() override {
        root = Kestrovan::Testing::MakeTempFolder("kv_screen_run");
        // A fatal failure here keeps the test body from running, so the game is never started on a
        // relative "data" path.
        ASSERT_FALSE(root.empty());
        dataDir = root / "data";
    }
    void TearDown() override { fs::remove_all(root); }

    nlohmann::json Play(int frames, const std::string& script) {
        return Kestrovan::Testing::PlayAfterControl(
            InputFolder / script, frames, root, [this](const fs::path& moved, int n) {
                const fs::path report = root / "r.json";
                // The report path is the same for each launch, so a run that writes no report
                // can't pass off an earlier one as its own.
                fs::remove(report);
                const auto run = Kestrovan::Testing::RunGame(
                    "--headless --seed 42 --frames " + std::to_string(n) + " --report '" + report.string() +
                        "' --data '" + dataDir.string() + "' --input '" + moved.string() + "'",
                    root / "output.txt");
                EXPECT_EQ(run.exitCode, 0) << run.output;
                return Kestrovan::Testing::ReadJson(report);
            });
    }
    // The main stacks' remembered cells of the all-items view ("gridIndex<n>" values' first entry).
    std::vector<std::string> FirstCells() const {
        std::ifstream in(dataDir / "Words" / "Save0.sav");
        std::vector<std::string> cells;
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("gridIndex", 0) == 0) {
                // A line "gridIndex3,12,5" gives the value "12,5", of which "12" is kept; a value
                // without a second comma is kept whole.
                const std::string value = line.substr(line.find(',') + 1);
                cells.push_back(value.substr(0, value.find(',')));
            }
        return cells;
    }

    fs::path root, dataDir;
};

TEST_F(ScreenRun, AStackMovedInTheInventoryKeepsItsCellInTheNextRun) {
    // The second pass replays the same script on the saved inventory, so the moved stack's cell
    // has to survive a load and another save.
    for (int run = 0; run < 2; ++run) {
        const nlohmann::json report = Play(900, "inventory.txt");
        ASSERT_TRUE(report.contains("screens")) << report.dump();
        const auto& history = report["screens"]["history"];
        // Stops before size() - 2 below could wrap around on a shorter history.
        ASSERT_GE(history.size(), 2u) << history.dump();
        EXPECT_EQ(history[history.size() - 2][1], "Inventory") << history.dump();
        EXPECT_EQ(history.back()[1], "None") << history.dump();
        EXPECT_EQ(report["screens"]["open"], "None");
        const auto cells = FirstCells();
        // Cells are compared as text, and any stack may hold cell 12; a missing save gives an
        // empty list and fails here.
        EXPECT_NE(std::find(cells.begin(), cells.end(), "12"), cells.end()) << "run " << run;
        EXPECT_EQ(std::find(cells.begin(), cells.end(), "0"), cells.end())
            << "cell 0 was emptied, run " << run;
    }
}

}  // namespace
