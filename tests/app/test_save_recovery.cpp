// Damaged, unreadable and interrupted saves, driven through the real binary on a temporary data
// folder: the world's seed survives, what cannot be read is left as it is, and a kill costs at
// most one save interval.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "GameRun.h"
#include "saving/ChunkRecord.h"
#include "saving/RegionFile.h"

namespace {

// True once a timed save has written at least one region ("Timed save written: N regions").
bool TimedSaveWroteRegions(const std::string& output) {
    constexpr std::string_view marker = "Timed save written: ";
    for (auto at = output.find(marker); at != std::string::npos; at = output.find(marker, at + 1)) {
        const char first = at + marker.size() < output.size() ? output[at + marker.size()] : '0';
        if (first >= '1' && first <= '9') return true;
    }
    return false;
}

namespace fs = std::filesystem;
using Kestrovan::Testing::BackgroundGame;
using Kestrovan::Testing::GameRunResult;
using Kestrovan::Testing::ReadJson;
using Kestrovan::Testing::ReadText;

constexpr int Seed = 4242;
constexpr int OtherSeed = 999;

std::vector<std::uint8_t> Bytes(const fs::path& path) {
    const std::string text = ReadText(path);
    return {text.begin(), text.end()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Region file name -> the chunk keys its records hold; every file must read whole.
std::map<std::string, std::set<std::int64_t>> RegionRecords(const fs::path& world,
                                                            const std::set<std::string>& skip = {}) {
    std::map<std::string, std::set<std::int64_t>> regions;
    for (const auto& entry : fs::directory_iterator(world)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("region") || entry.path().extension() != ".lcd" || skip.contains(name))
            continue;
        const auto bytes = Bytes(entry.path());
        const auto file = Kestrovan::RegionFile::Read(bytes);
        EXPECT_TRUE(file.ok()) << entry.path() << ": " << file.error;
        auto& keys = regions[entry.path().filename().string()];
        for (const auto& record : file.records) {
            keys.insert(Kestrovan::BlockPosition::ComputeKey(record[0], record[1], record[2]));
            Kestrovan::ChunkRecords::Layout layout;
            Kestrovan::ChunkRecords::Problem problem;
            EXPECT_TRUE(Kestrovan::ChunkRecords::CheckRecord(record, 16u * 16u * 128u, layout, problem))
                << entry.path() << ": " << problem.message;
        }
    }
    return regions;
}

class SaveRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = Kestrovan::Testing::MakeTempFolder("kv_saves");
        ASSERT_FALSE(root.empty());
        dataDir = root / "data";
        // Spelled as the game spells its store folder, so that logged paths compare equal.
        const fs::path words = dataDir.string() + "//Words";
        store = words / "Save1.sav";
        world = words / "world1";
    }
    void TearDown() override {
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(root, ignored))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(root, ignored);
    }

    GameRunResult Run(int seed, const std::string& extra = "", int frames = 240) {
        return Kestrovan::Testing::RunGame(
            "--headless --frames " + std::to_string(frames) + " --slot 1 --seed " + std::to_string(seed) +
                " --report '" + report.string() + "' --data '" + dataDir.string() + "' " + extra,
            root / "output.txt");
    }
    // Sessions of flight that leave a world of at least `regions` region files behind (a slow
    // build, under a sanitizer, needs more of them).
    void MakeWorld(std::size_t regions = 2, bool fly = true) {
        const fs::path script = root / "fly.txt";
        // Diagonally, so the flight crosses region borders on both axes.
        std::ofstream(script) << "t=0.2 key down w\nt=0.2 key down d\nt=0.2 key down left ctrl\n";
        for (int session = 0; session < 6; ++session) {
            // Longer later sessions, for a machine too busy to reach the regions in the first.
            const GameRunResult run =
                Run(Seed, fly ? "--input '" + script.string() + "'" : "", 240 * (1 + session));
            ASSERT_EQ(run.exitCode, 0) << run.output;
            if (RegionRecords(world).size() >= regions) break;
        }
        ASSERT_TRUE(fs::is_regular_file(world / "world.kvw"));
        ASSERT_GE(RegionRecords(world).size(), regions) << "the test needs more regions";
    }
    static bool IsRoot() { return ::geteuid() == 0; }

    fs::path root, dataDir, store, world;
    fs::path report = "/dev/null";
};

TEST_F(SaveRecoveryTest, ANewWorldWritesItsStoreAndWorldFileAtOnce) {
    BackgroundGame game({"--headless", "--slot", "1", "--seed", "31337", "--data", dataDir.string()},
                        root / "output.txt");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(world / "world.kvw") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    game.Kill();
    EXPECT_NE(ReadText(store).find("worldSeed,31337"), std::string::npos) << game.Output();
    EXPECT_TRUE(fs::is_regular_file(world / "world.kvw"));
}

// Each damage a store can suffer; the world file beside the regions gives the seed back.
TEST_F(SaveRecoveryTest, ADamagedStoreTakesTheSeedFromTheWorldFile) {
    MakeWorld();
    const std::string good = ReadText(store);
    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    const std::vector<Case> cases = {
        // Cut inside the seed's line: where that line falls depends on what else the store holds.
        {"cut short", [&] { WriteFile(store, good.substr(0, good.find("worldSeed") + 4)); }},
        {"zeros", [&] { WriteFile(store, std::string(good.size(), '\0')); }},
        {"garbage", [&] { WriteFile(store, "\x89PNG\r\n\x1a\n not a store \xff\xfe,,,\n"); }},
        {"empty", [&] { WriteFile(store, ""); }},
        {"a folder",
         [&] {
             fs::remove(store);
             fs::create_directories(store / "inside");
         }},
        {"unreadable",
         [&] {
             // Root reads through permission bits: then the path leads nowhere (a link to itself).
             if (IsRoot()) {
                 fs::remove(store);
                 fs::create_symlink(store.filename(), store);
             } else {
                 fs::permissions(store, fs::perms::none);
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        fs::remove_all(store, ignored);
        WriteFile(store, good);
        for (const auto& entry : fs::directory_iterator(store.parent_path()))
            if (entry.path().string().find(".corrupt") != std::string::npos) fs::remove_all(entry.path());
        c.damage();
        report = root / "r.json";
        const GameRunResult run = Run(OtherSeed);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(ReadJson(report).value("seed", -1), Seed) << run.output;
        EXPECT_NE(run.output.find("took the seed 4242 from " + (world / "world.kvw").string()),
                  std::string::npos)
            << run.output;
        EXPECT_TRUE(fs::exists(fs::symlink_status(store.string() + ".corrupt"))) << run.output;
        EXPECT_NE(ReadText(store).find("worldSeed,4242"), std::string::npos);
    }
}

TEST_F(SaveRecoveryTest, WithoutAnySeedTheSlotIsRefusedAndNothingIsWritten) {
    MakeWorld();
    fs::remove(world / "world.kvw");
    WriteFile(store, "");
    auto contents = [&] {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(world))
            files[entry.path().filename()] = ReadText(entry.path());
        return files;
    };
    const auto before = contents();
    report = root / "r.json";
    const GameRunResult run = Run(OtherSeed);
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Slot 1 is not started: its world folder " + world.string()), std::string::npos)
        << run.output;
    const nlohmann::json json = ReadJson(report);
    EXPECT_EQ(json.value("slotRefused", false), true);
    EXPECT_EQ(json["chunks"].value("generated", -1), 0);
    EXPECT_EQ(ReadText(store), "");
    EXPECT_EQ(contents(), before) << "the refused world was written to";
}

TEST_F(SaveRecoveryTest, ARegionThatCannotBeReadIsLeftAsItIs) {
    // Without flight the player stays in the region it started in, which the restart reads first.
    MakeWorld(1, false);
    const fs::path region = world / "region0,0,0.lcd";
    const auto bytes = Bytes(region);
    // Root reads through permission bits: then the region's path is a folder holding the bytes.
    const fs::path inner = region / "held.lcd";
    if (IsRoot()) {
        fs::remove(region);
        fs::create_directories(region);
        std::ofstream(inner, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    } else {
        fs::permissions(region, fs::perms::none);
    }
    const GameRunResult run = Run(OtherSeed);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::size_t mentions = 0;
    for (std::size_t at = run.output.find("Cannot read the region file " + region.string());
         at != std::string::npos;
         at = run.output.find("Cannot read the region file " + region.string(), at + 1))
        ++mentions;
    EXPECT_EQ(mentions, 1u) << run.output;
    if (IsRoot()) {
        EXPECT_TRUE(fs::is_directory(region));
        EXPECT_EQ(Bytes(inner), bytes);
    } else {
        fs::permissions(region, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(Bytes(region), bytes);
    }
}

// Every region but the smallest is damaged, the kinds in turn; a damaged file that the restart
// reads is logged and kept aside, none is ever rewritten, and the sound one keeps its records.
TEST_F(SaveRecoveryTest, ZeroEmptyAndNegativeCountRegionsAreKeptAsideAndTheOthersKeepTheirRecords) {
    MakeWorld(3);
    auto before = RegionRecords(world);
    const std::vector<std::pair<std::string, std::string>> kinds = {
        {"no records but 4092 bytes after the header", std::string(4096, '\0')},
        {"empty file", ""},
        {"negative record count -1", std::string("\xff\xff\xff\xff", 4) + std::string(64, '\x07')},
    };
    std::string sound = before.begin()->first;
    for (const auto& [name, keys] : before)
        if (keys.size() < before.at(sound).size()) sound = name;
    std::map<std::string, std::pair<std::string, std::string>> damaged;
    for (const auto& [name, keys] : before)
        if (name != sound) damaged[name] = kinds[damaged.size() % kinds.size()];
    for (const auto& [name, kind] : damaged) WriteFile(world / name, kind.second);

    const GameRunResult run = Run(OtherSeed);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::size_t read = 0;
    std::set<std::string> damagedNames;
    for (const auto& [name, kind] : damaged) {
        SCOPED_TRACE(name);
        damagedNames.insert(name);
        EXPECT_EQ(ReadText(world / name), kind.second) << "rewritten from an empty table";
        // Regions the restart did not reach are not read at all.
        if (run.output.find("Invalid Save File: " + (world / name).string() + " " + kind.first) ==
            std::string::npos)
            continue;
        ++read;
        EXPECT_EQ(ReadText(world / (name + ".corrupt")), kind.second);
    }
    EXPECT_GE(read, 1u) << run.output;
    const auto after = RegionRecords(world, damagedNames);
    ASSERT_TRUE(after.contains(sound));
    const auto& keys = before.at(sound);
    EXPECT_TRUE(std::includes(after.at(sound).begin(), after.at(sound).end(), keys.begin(), keys.end()));
}

// A kill at a random moment after the first timed save, then a restart: the same world, and every
// record that save wrote loads.
TEST_F(SaveRecoveryTest, AKillAfterATimedSaveKeepsTheSeedAndTheSavedChunks) {
    const fs::path script = root / "fly.txt";
    std::ofstream(script) << "t=0.5 key down w\nt=0.5 key down left ctrl\n";
    std::random_device device;
    const unsigned drawn = device();
    std::mt19937 random(drawn);
    const int delayMs = std::uniform_int_distribution<int>(0, 3000)(random);
    {
        BackgroundGame game({"--headless", "--slot", "1", "--seed", std::to_string(Seed), "--data",
                             dataDir.string(), "--input", script.string(), "--save-interval", "3"},
                            root / "killed.txt");
        ASSERT_TRUE(game.WaitForOutput(TimedSaveWroteRegions, std::chrono::seconds(300))) << game.Output();
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        game.Kill();
    }
    SCOPED_TRACE("killed " + std::to_string(delayMs) + " ms after the first timed save (draw " +
                 std::to_string(drawn) + ")");
    const auto saved = RegionRecords(world);
    std::size_t records = 0;
    for (const auto& [name, keys] : saved) records += keys.size();
    EXPECT_GT(records, 0u);
    EXPECT_NE(ReadText(store).find("worldSeed,4242"), std::string::npos);

    report = root / "r.json";
    const GameRunResult restart = Run(OtherSeed);
    ASSERT_EQ(restart.exitCode, 0) << restart.output;
    const nlohmann::json json = ReadJson(report);
    EXPECT_EQ(json.value("seed", -1), Seed);
    EXPECT_EQ(restart.output.find("Invalid Save File"), std::string::npos) << restart.output;
    EXPECT_EQ(restart.output.find("Corrupt chunk data"), std::string::npos) << restart.output;
    EXPECT_GT(json["chunks"].value("loadedFromSave", 0), 0) << restart.output;
    for (const auto& entry : fs::recursive_directory_iterator(dataDir))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(SaveRecoveryTest, ARunWhoseSavesAllFailExitsNonZero) {
    fs::create_directories(dataDir / "Words");
    // A file where the world folder must be: no region can be written.
    WriteFile(world, "in the way");
    report = root / "r.json";
    const GameRunResult run = Run(Seed);
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_EQ(ReadJson(report).value("saveFailed", false), true) << run.output;
    EXPECT_NE(run.output.find("Not saved: "), std::string::npos) << run.output;
}

TEST_F(SaveRecoveryTest, LeftoverTemporariesOfOurWritesAreRemovedAtStart) {
    fs::create_directories(world);
    const fs::path partial = world / "region0,0,0.lcd.tmp4194305.3";
    const fs::path foreign = world / "notes.tmp";
    WriteFile(partial, std::string(1 << 20, 'x'));
    WriteFile(foreign, "mine");
    WriteFile(dataDir / "Words" / "Save1.sav.tmp4194305.0", "I\n");
    const GameRunResult run = Run(Seed);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(fs::exists(partial));
    EXPECT_FALSE(fs::exists(dataDir / "Words" / "Save1.sav.tmp4194305.0"));
    EXPECT_TRUE(fs::exists(foreign));
}

}  // namespace
