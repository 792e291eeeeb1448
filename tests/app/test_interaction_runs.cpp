// The player's hands in the real game binary: holding the primary button digs once per holding
// delay and the hole is still there in the next run; the secondary button places the held block
// and the quick-bar stack is one smaller.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "BuildPaths.h"
#include "GameRun.h"

namespace {

namespace fs = std::filesystem;

const fs::path InputFolder = fs::path(KV_SOURCE_DIR) / "tests" / "app" / "input";

class InteractionRun : public ::testing::Test {
protected:
    void SetUp() override {
        root = Kestrovan::Testing::MakeTempFolder("kv_interaction_run");
        ASSERT_FALSE(root.empty());
        dataDir = root / "data";
    }
    void TearDown() override { fs::remove_all(root); }

    // A headless run on the test's data folder, its script (from the input folder) played after
    // the hand-over of control; returns the whole report.
    nlohmann::json Play(int frames, const std::string& script) {
        if (script.empty()) return PlayOnce(frames, {});
        return Kestrovan::Testing::PlayAfterControl(
            InputFolder / script, frames, root,
            [this](const fs::path& moved, int n) { return PlayOnce(n, moved); });
    }

    nlohmann::json PlayOnce(int frames, const fs::path& script) {
        const fs::path report = root / "r.json";
        fs::remove(report);
        const std::string input = script.empty() ? "" : " --input '" + script.string() + "'";
        const auto run = Kestrovan::Testing::RunGame(
            "--headless --seed 42 --frames " + std::to_string(frames) + " --report '" + report.string() +
                "' --data '" + dataDir.string() + "'" + input,
            root / "output.txt");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const nlohmann::json json = Kestrovan::Testing::ReadJson(report);
        EXPECT_TRUE(json.is_object() && json.contains("interaction")) << run.output;
        return json.is_object() ? json : nlohmann::json::object();
    }

    // The slot store of slot 0, as key to value lines.
    fs::path Store() const { return dataDir / "Words" / "Save0.sav"; }

    std::string Value(const std::string& key) const {
        std::ifstream in(Store());
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind(key + ",", 0) == 0) return line.substr(key.size() + 1);
        }
        return {};
    }

    // Rewrites the store with some values replaced and some keys dropped.
    void Rewrite(const std::map<std::string, std::string>& values, const std::string& dropped) const {
        std::ifstream in(Store());
        std::ostringstream out;
        std::string line;
        while (std::getline(in, line)) {
            const std::string key = line.substr(0, line.find(','));
            if (key == dropped) continue;
            const auto found = values.find(key);
            out << (found != values.end() ? key + "," + found->second : line) << '\n';
        }
        in.close();
        std::ofstream(Store(), std::ios::trunc) << out.str();
    }

    fs::path root, dataDir;
};

TEST_F(InteractionRun, HoldingThePrimaryButtonDigsOncePerHoldingDelayAndTheHoleStays) {
    const nlohmann::json dug = Play(900, "dig.txt");
    const nlohmann::json hands = dug["interaction"];
    // Four seconds held, one hit every half second (the player's holding delay).
    EXPECT_GE(hands.value("digHits", 0), 7) << hands.dump();
    EXPECT_LE(hands.value("digHits", 0), 9) << hands.dump();
    EXPECT_GE(hands.value("blocksDug", 0), 1) << hands.dump();
    EXPECT_GE(hands["handlerCalls"].value("Default", 0), 1) << hands.dump();
    ASSERT_TRUE(hands["target"].is_object()) << hands.dump();
    EXPECT_EQ(hands.value("face", ""), "Top");

    const nlohmann::json again = Play(600, "look_down.txt");
    const nlohmann::json next = again["interaction"];
    EXPECT_EQ(next.value("digHits", -1), 0);
    ASSERT_TRUE(next["target"].is_object()) << next.dump();
    // Standing at the bottom of the hole, looking at the block the last hit left.
    EXPECT_EQ(next["target"]["position"], hands["target"]["position"]) << next.dump();
    EXPECT_EQ(next["target"]["type"], hands["target"]["type"]);
}

TEST_F(InteractionRun, TheSecondaryButtonPlacesTheHeldBlockAndUsesOne) {
    Play(120, "");
    ASSERT_FALSE(Value("quickbarcount0").empty()) << "no quick bar stored";
    // The selected cell 0 holds sixteen torches (there is no HUD yet to select another).
    Rewrite({{"quickbartype0", "5"}, {"quickbarsubType0", "46"}, {"quickbarcount0", "16"}},
            "quickbarDurability0");
    const nlohmann::json placed = Play(660, "place.txt");
    const nlohmann::json hands = placed["interaction"];
    EXPECT_EQ(hands.value("blocksPlaced", 0), 1) << hands.dump();
    EXPECT_EQ(hands.value("digHits", -1), 0);
    EXPECT_EQ(Value("quickbarcount0"), "15");
    EXPECT_EQ(Value("quickbarsubType0"), "46");
}

}  // namespace
