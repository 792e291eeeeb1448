/*
 * Starts the game binary as a separate process and judges it from outside, by its exit code, its
 * console text, its JSON report and the files it leaves. Each test works in a temporary folder of
 * its own, removed afterwards. Runs within one test share a data folder, so a later run meets the
 * world and preferences an earlier one stored, and two tests are built on that. The others cover a
 * plain headless run, a scripted quit, the help text, refused options and a start without a
 * display.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameRun.h"

namespace {

namespace fs = std::filesystem;

using RunResult = Kestrovan::Testing::GameRunResult;

class GameBinaryTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so no game is started without a
    // temporary folder. The data folder is only named, not created.
    void SetUp() override {
        root = Kestrovan::Testing::MakeTempFolder("kv_app");
        ASSERT_FALSE(root.empty());
        dataDir = root / "data";
    }
    void TearDown() override { fs::remove_all(root); }

    // Each run overwrites output.txt, but the text is already copied into the result, so earlier
    // results stay usable.
    RunResult Run(const std::string& arguments, const std::string& environment = "") {
        return Kestrovan::Testing::RunGame(arguments, root / "output.txt", environment);
    }

    nlohmann::json ReadReport(const fs::path& path) { return Kestrovan::Testing::ReadJson(path); }

    // The common arguments of a short run. `extra` is appended unquoted, so a path in it needs its
    // own quotes. The 120 frames are also the limit that the scripted quit must stay under.
    std::string Headless(const fs::path& report, const std::string& extra = "") {
        return "--headless --frames 120 --report '" + report.string() + "' --data '" + dataDir.string() +
               "' " + extra;
    }

    fs::path root, dataDir;
};

TEST_F(GameBinaryTest, HeadlessRunQuitsAfterItsFramesAndWritesTheReport) {
    const fs::path report = root / "r.json";
    const RunResult run = Run(Headless(report));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json json = ReadReport(report);
    ASSERT_TRUE(json.is_object()) << "report is not JSON";

    // The default of -1 can't be a real count, so a missing key fails the comparison with a
    // readable message.
    EXPECT_EQ(json.value("frames", -1), 120);
    ASSERT_TRUE(json.contains("seed") && json["seed"].is_number_integer());
    // No seed was given, so the game chose this one; it has to lie from 0 to 2147483646.
    EXPECT_GE(json["seed"].get<std::int64_t>(), 0);
    EXPECT_LE(json["seed"].get<std::int64_t>(), 2147483646);
    EXPECT_EQ(json.value("slot", -1), 0);
    ASSERT_TRUE(json.contains("threads") && json["threads"].is_array());
    for (const auto& name : json["threads"]) EXPECT_TRUE(name.is_string());
    ASSERT_TRUE(json.contains("log") && json["log"].is_object());
    for (const char* level : {"info", "warning", "error"})
        EXPECT_TRUE(json["log"].contains(level) && json["log"][level].is_number_integer()) << level;
    // A village of more than four buildings logs its extra passes as errors; a random seed may
    // plan one. Nothing else may.
    std::int64_t villagePasses = 0;
    // Counts each occurrence of both texts; searching on from `at + 1` keeps the same match from
    // being found again. Two Restart lines and one Overflow line make 3, and the report must then
    // show exactly 3 errors.
    for (const char* line : {"[error] Restart: ", "[error] Overflow: "}) {
        for (auto at = run.output.find(line); at != std::string::npos; at = run.output.find(line, at + 1))
            ++villagePasses;
    }
    EXPECT_EQ(json["log"].value("error", -1), villagePasses) << run.output;
    // A new world: every item definition and the starting inventory.
    ASSERT_TRUE(json.contains("items") && json["items"].is_object()) << json.dump();
    EXPECT_EQ(json["items"].value("definitions", -1), 37);
    EXPECT_EQ(json["items"].value("inventoryStacks", -1), 4);
    EXPECT_GT(json["items"].value("recipes", 0), 0);
    EXPECT_GT(json["items"].value("smeltingRows", 0), 0);
    EXPECT_EQ(json["items"].value("chests", -1), 0);
    EXPECT_EQ(json["items"].value("furnaces", -1), 0);
    // The quit went through the normal path: the service stopped its threads.
    EXPECT_NE(run.output.find("EngineActivityWatchdog: OnApplicationQuit"), std::string::npos) << run.output;
    // The slot's store was saved under the data folder.
    EXPECT_TRUE(fs::exists(dataDir / "Words" / "Save0.sav"));
}

// The first run creates the world in slot 2 and stores its seed. The second asks for 999 on the
// same slot and data folder, and must keep 12345 and say so in a warning.
TEST_F(GameBinaryTest, SeedAndSlotChooseTheWorldAndASavedWorldKeepsItsSeed) {
    const fs::path first = root / "first.json";
    ASSERT_EQ(Run(Headless(first, "--seed 12345 --slot 2")).exitCode, 0);
    EXPECT_EQ(ReadReport(first).value("seed", -1), 12345);
    EXPECT_EQ(ReadReport(first).value("slot", -1), 2);

    const fs::path second = root / "second.json";
    const RunResult again = Run(Headless(second, "--seed 999 --slot 2"));
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const nlohmann::json json = ReadReport(second);
    EXPECT_EQ(json.value("seed", -1), 12345);
    // A lower bound, since the run may log other warnings too.
    EXPECT_GE(json["log"].value("warning", 0), 1);
    EXPECT_NE(again.output.find("already holds a world with seed 12345"), std::string::npos) << again.output;
}

TEST_F(GameBinaryTest, InputScriptCanQuitTheRunEarly) {
    const fs::path script = root / "quit.txt";
    std::ofstream(script) << "# quit at once\nt=0 quit\n";
    const fs::path report = root / "r.json";
    const RunResult run = Run(Headless(report, "--input '" + script.string() + "'"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const int frames = ReadReport(report).value("frames", -1);
    EXPECT_GE(frames, 1);
    // Fewer than 120 frames shows that the script ended the run and not the frame limit.
    EXPECT_LT(frames, 120);
}

TEST_F(GameBinaryTest, HelpListsTheOptions) {
    const RunResult help = Run("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--seed", "--slot", "--data", "--headless", "--frames", "--report", "--input",
                               "--screenshot", "--size", "--no-vsync"})
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
}

TEST_F(GameBinaryTest, BadCommandLinesFail) {
    for (const char* arguments : {"--frames 0 --headless", "--slot -1 --headless", "--size 12 --headless",
                                  "--seed banana --headless", "--no-such-option"}) {
        // The data folder is passed even here, so a line accepted by mistake would still write
        // inside the test's own folder.
        const RunResult run = Run(std::string(arguments) + " --data '" + dataDir.string() + "'");
        EXPECT_NE(run.exitCode, 0) << arguments << "\n" << run.output;
    }
}

TEST_F(GameBinaryTest, WithoutADisplayItAsksForHeadless) {
    // The arguments are written out because Headless would add the very option this test leaves
    // out. `env -u` removes both variables for the game alone, so the result is the same on a
    // machine with a display.
    const RunResult run =
        Run("--frames 1 --data '" + dataDir.string() + "'", "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("no display found: set DISPLAY or run with --headless"), std::string::npos)
        << run.output;
}

TEST_F(GameBinaryTest, OutOfRangeChunkRangePreferenceIsClampedWithAWarning) {
    // The game hasn't run yet, so the folder must be made first: opening a file for writing
    // doesn't create its parent folder.
    fs::create_directories(dataDir);
    std::ofstream(dataDir / "prefs.json")
        << R"({"version": 1, "keys": {"KestrovanChunkRange": {"int": 99}}})";
    const fs::path report = root / "r.json";
    const RunResult run = Run(Headless(report));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Stored chunk range 99 is outside 2..30: using 30"), std::string::npos)
        << run.output;

    // Stored back in range: the next start is quiet.
    const RunResult next = Run(Headless(report));
    EXPECT_EQ(next.output.find("Stored chunk range"), std::string::npos) << next.output;
}

}  // namespace
