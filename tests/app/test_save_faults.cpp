// Every kind of damage a slot's files can suffer, each driven through the real binary on a copy of
// one edited world: the run says what it found, exits as it must, leaves what it cannot read
// exactly as it was, and the world's seed and the dug column survive.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GameRun.h"
#include "saving/ChunkRecord.h"
#include "saving/RegionFile.h"
#include "saving/WorldFile.h"

namespace {

namespace fs = std::filesystem;
using Kestrovan::Testing::BackgroundGame;
using Kestrovan::Testing::GameRunResult;
using Kestrovan::Testing::ReadJson;
using Kestrovan::Testing::ReadText;

// The world is made with 4242, while the runs on its damaged copies are given 999 on the command
// line. A 4242 in a later report or file can therefore only have come from the saved world.
constexpr int Seed = 4242;
constexpr int OtherSeed = 999;
// Counted in chunks along one axis; with 16 blocks to a chunk, a region spans 384 blocks.
constexpr int RegionSize = 24;
constexpr int ChunkWidth = 16;
constexpr std::size_t ChunkCells = 16u * 16u * 128u;

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// What lies at each path under the folder, links and folders included, the lock file left out
// (it holds the process id of the last game).
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    // Maps each path, relative to the folder, to its bytes, to "folder" or to the link's target,
    // so comparing two maps shows added, removed and changed entries alike.
    std::map<std::string, std::string> files;
    std::error_code error;
    // The error-code forms keep an unreadable entry from throwing; the walk ends at the first
    // error its iterator reports.
    for (auto it =
             fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::path& path = it->path();
        if (path.filename() == "slot.lock") continue;
        // Relative names with forward slashes, such as "Words/Save-1.sav", are the form in which
        // the fault cases list the paths that must not change.
        const std::string name = path.lexically_relative(folder).string();
        // Looks at the link itself. Following it would fail on the links that point to themselves.
        const fs::file_status link = fs::symlink_status(path, error);
        if (fs::is_symlink(link)) {
            files[name] = "link to " + fs::read_symlink(path, error).string();
            it.disable_recursion_pending();
        } else if (fs::is_directory(link)) {
            // Folders get an entry too, so an empty one that disappears or is replaced by a file
            // still shows up as a difference.
            files[name] = "folder";
        } else {
            files[name] = ReadText(path);
        }
    }
    return files;
}

// The block types of the columns at world (x, z), by region file, read from the saved records.
std::vector<std::int32_t> Columns(const fs::path& world, const std::vector<std::pair<int, int>>& columns) {
    std::vector<std::int32_t> types;
    for (const auto& [x, z] : columns) {
        // Floor and not integer division, which rounds toward zero and would put negative
        // coordinates in the wrong chunk. For x = -5: cx = -1, rx = -1, the chunk's place in its
        // region is -1 + 24 = 23, and the block's place in the chunk is -5 + 16 = 11.
        const int cx = static_cast<int>(std::floor(static_cast<double>(x) / ChunkWidth));
        const int cz = static_cast<int>(std::floor(static_cast<double>(z) / ChunkWidth));
        const int rx = static_cast<int>(std::floor(static_cast<double>(cx) / RegionSize));
        const int rz = static_cast<int>(std::floor(static_cast<double>(cz) / RegionSize));
        const fs::path path = world / ("region" + std::to_string(rx) + ",0," + std::to_string(rz) + ".lcd");
        const std::string text = ReadText(path);
        // The span only views the bytes of `text`, which stays in scope for as long as `file` is
        // used.
        const auto file = Kestrovan::RegionFile::Read(
            std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        for (const auto& record : file.records) {
            // A record starts with its chunk's place inside the region, not in the world, hence
            // the subtraction. Only the chunk layer at height 0 is read.
            if (record[0] != cx - rx * RegionSize || record[1] != 0 || record[2] != cz - rz * RegionSize)
                continue;
            Kestrovan::ChunkRecords::ChunkContent content;
            // The buffers are given their full size for one chunk before Decode is called, with
            // each cell 0.
            content.blocks.assign(ChunkCells, 0);
            content.directions.assign(ChunkCells, 0);
            content.states.assign(ChunkCells, 0);
            Kestrovan::ChunkRecords::Problem problem;
            // A record that cannot be decoded adds nothing, so the result comes out shorter and a
            // comparison with the baseline's columns fails.
            if (!Kestrovan::ChunkRecords::Decode(record, content, problem)) continue;
            const int lx = x - cx * ChunkWidth;
            const int lz = z - cz * ChunkWidth;
            // Cells run along x, then z, then y: lx = 11, lz = 2, y = 3 is cell 11 + 32 + 768 =
            // 811. Each column found adds 128 types, from the bottom up.
            for (int y = 0; y < 128; ++y)
                types.push_back(content.blocks[static_cast<std::size_t>(lx + lz * 16 + y * 256)]);
        }
    }
    return types;
}

// Plays one game to make the edited world, then hands each test its own copy of it. The static
// members hold that world and what was read from it, and are only filled in SetUpTestSuite; the
// others belong to a single test.
class SaveFaultsTest : public ::testing::Test {
protected:
    static inline fs::path suiteRoot, baseline;
    static inline std::vector<std::pair<int, int>> dugColumns;
    static inline std::vector<std::int32_t> dugTypes;
    static inline std::string baselineStore;

    // One world for every case: seed 4242 with a hole dug below the starting place.
    static void SetUpTestSuite() {
        suiteRoot = Kestrovan::Testing::MakeTempFolder("kv_faults");
        baseline = suiteRoot / "baseline";
        const fs::path script = suiteRoot / "dig.txt";
        // The view is turned a second before the button goes down, and the button is then held for
        // four seconds to dig.
        std::ofstream(script) << "t=8.0 mouse move 0 -2000\nt=9.0 mouse down 0\nt=13.0 mouse up 0\n";
        const fs::path report = suiteRoot / "made.json";
        const nlohmann::json made = Kestrovan::Testing::PlayAfterControl(
            script, 900, suiteRoot, [&](const fs::path& moved, int frames) {
                // The script may be played more than once. Each play has to start from a new
                // world, or it would dig on in the hole of the play before.
                fs::remove_all(baseline);
                Kestrovan::Testing::RunGame("--headless --slot 0 --seed " + std::to_string(Seed) +
                                                " --frames " + std::to_string(frames) + " --input '" +
                                                moved.string() + "' --data '" + baseline.string() +
                                                "' --report '" + report.string() + "'",
                                            suiteRoot / "made.txt");
                return ReadJson(report);
            });
        // Leaving early keeps `dugTypes` empty, which SetUp turns into a failure of each test.
        if (!made.is_object() || !made.contains("player")) return;
        const auto position = made["player"]["position"];
        if (!position.is_array()) return;
        const double x = position[0].get<double>();
        const double z = position[2].get<double>();
        // Two columns on each axis, so that the one under the player is included whichever way the
        // position rounds: x = 10.3 gives 9 and 10, x = 10.7 gives 10 and 11, and both hold block
        // 10.
        for (int dx : {-1, 0})
            for (int dz : {-1, 0})
                dugColumns.emplace_back(static_cast<int>(std::round(x)) + dx,
                                        static_cast<int>(std::round(z)) + dz);
        // Read back from the region files and not from the report, so the expected types are what
        // was really saved.
        dugTypes = Columns(baseline / "Words" / "world0", dugColumns);
        baselineStore = ReadText(baseline / "Words" / "Save0.sav");
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        fs::remove_all(suiteRoot, ignored);
    }

    void SetUp() override {
        // A fatal failure here also skips the test's body, which would otherwise compare against
        // nothing.
        ASSERT_FALSE(dugTypes.empty()) << "the edited world was not made";
        root = Kestrovan::Testing::MakeTempFolder("kv_fault");
        dataDir = root / "data";
        // Damage is done to this copy only; the baseline has to stay whole for the cases and tests
        // that follow.
        fs::copy(baseline, dataDir, fs::copy_options::recursive);
        // The path keeps the double slash in its text. The expected log lines are built from
        // `words`, so they carry it too and match only if the game prints its paths in the same
        // spelling.
        words = dataDir.string() + "//Words";
        store = words / "Save0.sav";
        world = words / "world0";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // `extra` replaces the slot argument and does not add to it: with an empty string the game
    // gets no --slot and has to choose the slot itself.
    GameRunResult Run(const std::string& extra = "--slot 0") {
        return Kestrovan::Testing::RunGame("--headless --frames 240 --seed " + std::to_string(OtherSeed) +
                                               " --report '" + (root / "r.json").string() + "' --data '" +
                                               dataDir.string() + "' " + extra,
                                           root / "output.txt");
    }

    fs::path root, dataDir, words, store, world;
};

// One kind of damage and what the run after it must do. The functions take the words folder
// because its path differs from test to test.
struct FaultCase {
    const char* name;
    // Damages the copy; returns the paths (under the data folder) that must not change.
    std::function<std::vector<std::string>(const fs::path& words)> damage;
    int exitCode;
    // A piece of text that must occur somewhere in the run's output, not a whole line.
    std::function<std::string(const fs::path& words)> logLine;
    // Refused slots leave every file of the world as it was.
    bool refused = false;
    std::string runArguments = "--slot 0";
};

// Whether some process holds the slot's lock now.
bool SlotHeld(const fs::path& lock) {
    // Opened without O_CREAT, so that looking never creates the lock file; while there is none,
    // the slot counts as free.
    const int fd = ::open(lock.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock probe = {};
    // A write lock conflicts with read and write locks alike, and the zeroed start and length make
    // the question cover the whole file.
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    // F_GETLK takes no lock: it sets the type to F_UNLCK if the lock could be had, and otherwise
    // describes the one in the way. It reports only locks of other processes, which is what a game
    // started by the test is.
    const bool held = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

// The target is the bare file name, which resolves in the link's own folder and so leads back to
// the link; opening it fails with too many levels of links.
void LinkToItself(const fs::path& path) {
    fs::remove_all(path);
    fs::create_symlink(path.filename(), path);
}

TEST_F(SaveFaultsTest, EachFaultIsToldLeavesItsFileAndKeepsTheWorld) {
    // Also serves as a mark: a case whose first kept path is this one is checked by the player's
    // saved place and not by the dug columns.
    const std::string region = "Words/world0/region0,0,0.lcd";
    const std::vector<FaultCase> cases = {
        {"a global store that links to itself",
         [](const fs::path& w) {
             LinkToItself(w / "Save-1.sav");
             return std::vector<std::string>{"Words/Save-1.sav"};
         },
         1, [](const fs::path& w) { return "Save file " + (w / "Save-1.sav").string() + " cannot be read"; }},
        {"a global store that is a folder",
         [](const fs::path& w) {
             fs::remove(w / "Save-1.sav");
             // With something inside, the folder can be neither renamed over nor removed as an
             // empty one.
             fs::create_directories(w / "Save-1.sav" / "inside");
             return std::vector<std::string>{"Words/Save-1.sav", "Words/Save-1.sav/inside"};
         },
         1, [](const fs::path& w) { return "Save file not saved to " + (w / "Save-1.sav").string(); }},
        {"the player's region zero-filled",
         [&](const fs::path& w) {
             // The size is taken before WriteFile empties the file, so the zeros fill exactly the
             // old length.
             WriteFile(w / "world0/region0,0,0.lcd",
                       std::string(fs::file_size(w / "world0/region0,0,0.lcd"), '\0'));
             return std::vector<std::string>{region};
         },
         0,
         [](const fs::path& w) { return "Invalid Save File: " + (w / "world0/region0,0,0.lcd").string(); }},
        {"a water file of zeros",
         [](const fs::path& w) {
             WriteFile(w / "world0/WaterData.lcd", std::string(120, '\0'));
             // Nothing is listed, so the run is free to write this file anew.
             return std::vector<std::string>{};
         },
         0,
         [](const fs::path& w) {
             return "Water data " + (w / "world0/WaterData.lcd").string() +
                    " is damaged (it holds only zeros): 0 sources read";
         }},
        {"a water file that is a folder",
         [](const fs::path& w) {
             fs::remove(w / "world0/WaterData.lcd");
             fs::create_directories(w / "world0/WaterData.lcd");
             return std::vector<std::string>{"Words/world0/WaterData.lcd"};
         },
         1,
         [](const fs::path& w) {
             return "Water data not saved to " + (w / "world0/WaterData.lcd").string();
         }},
        {"a seed that the world file does not share",
         [](const fs::path& w) {
             // Only the world file changes and the store keeps 4242. The run is itself started
             // with 999, and agreeing with one of the two must not be enough to open the slot.
             Kestrovan::WorldFile::Write((w / "world0").string(), {.seed = OtherSeed});
             return std::vector<std::string>{"Words/Save0.sav", "Words/world0/world.kvw"};
         },
         1,
         [](const fs::path& w) {
             return "the save file " + (w / "Save0.sav").string() + " holds seed 4242 and the world file " +
                    (w / "world0/world.kvw").string() + " seed 999";
         },
         true},
        {"a world folder that links to itself",
         [](const fs::path& w) {
             // The world is moved away first, since LinkToItself deletes whatever lies at the
             // path.
             fs::rename(w / "world0", w / "kept");
             LinkToItself(w / "world0");
             return std::vector<std::string>{"Words/world0"};
         },
         1,
         [](const fs::path& w) { return "its world folder " + (w / "world0").string() + " cannot be read"; },
         true},
        {"preferences that link to themselves",
         [&](const fs::path&) {
             LinkToItself(dataDir / "prefs.json");
             return std::vector<std::string>{"prefs.json"};
         },
         1,
         [&](const fs::path&) { return "PlayerPrefs: could not read " + (dataDir / "prefs.json").string(); }},
        {"a decoration ledger that links to itself",
         [](const fs::path& w) {
             LinkToItself(w / "world0/decoration0,0,0.lcd");
             return std::vector<std::string>{"Words/world0/decoration0,0,0.lcd"};
         },
         1,
         [](const fs::path& w) {
             return "Decoration ledger " + (w / "world0/decoration0,0,0.lcd").string() + " cannot be read";
         }},
        {"a store cut after a whole line",
         [](const fs::path& w) {
             const std::string text = ReadText(w / "Save0.sav");
             // Keeps everything up to and including the line break after the seed, so the last
             // line left is whole and only what followed it is lost.
             WriteFile(w / "Save0.sav", text.substr(0, text.find('\n', text.find("worldSeed")) + 1));
             return std::vector<std::string>{};
         },
         0,
         [](const fs::path& w) {
             return "Save file " + (w / "Save0.sav").string() + " is damaged (it has no end line: cut short)";
         }},
        {"a stored slot far out of range",
         [&](const fs::path&) {
             // Works together with the empty run arguments below: a --slot on the command line
             // would name the slot in place of the stored one.
             WriteFile(dataDir / "prefs.json",
                       R"({"version": 1, "keys": {"CurrentSaveFile": {"int": 2147483647}}})");
             return std::vector<std::string>{};
         },
         0,
         [](const fs::path&) {
             return std::string("Stored save slot 2147483647 is not a world slot (0..999): using slot 0");
         },
         false, ""},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The old folder has to go first: it holds the damage of the case before, and fs::copy
        // reports an error for a file that already exists.
        fs::remove_all(dataDir);
        fs::copy(baseline, dataDir, fs::copy_options::recursive);
        const std::vector<std::string> kept = c.damage(words);
        // Taken after the damage, so the damaged state is what the run has to leave alone.
        const auto before = Snapshot(dataDir);
        const GameRunResult run = Run(c.runArguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.logLine(words)), std::string::npos) << c.logLine(words) << "\n"
                                                                        << run.output;
        const auto after = Snapshot(dataDir);
        for (const std::string& path : kept) {
            // Guards the lookup below, and catches a case that lists a path its damage did not
            // leave behind.
            ASSERT_TRUE(before.contains(path)) << path;
            EXPECT_TRUE(after.contains(path) && after.at(path) == before.at(path))
                << path << " was written over";
        }
        if (c.refused) {
            // The slot's own files: its store and its world folder, wherever it lies.
            const auto slotFiles = [](const std::map<std::string, std::string>& files) {
                // Comparing by prefix also catches a new file written beside the store or inside
                // the world folder.
                std::map<std::string, std::string> slot;
                for (const auto& [name, bytes] : files)
                    if (name.starts_with("Words/Save0.sav") || name.starts_with("Words/world0") ||
                        name.starts_with("Words/kept"))
                        slot[name] = bytes;
                return slot;
            };
            EXPECT_TRUE(slotFiles(after) == slotFiles(before)) << "a refused slot was written to";
        }
        // The seed's two copies and the dug column, wherever the world now lies.
        const fs::path worldNow = fs::is_directory(words / "kept") ? words / "kept" : world;
        // Refused cases are left out because their world file may hold the other seed on purpose.
        if (!c.refused) {
            EXPECT_EQ(Kestrovan::WorldFile::Read(worldNow.string()).contents.seed, Seed);
        }
        // Checked for refused slots as well. The line break in the searched text keeps a longer
        // number such as 42420 from matching.
        EXPECT_NE(ReadText(store).find("worldSeed,4242\n"), std::string::npos);
        if (!kept.empty() && kept.front() == region) {
            // The region stands in with fresh ground: the player's saved place stays the one saved.
            const auto position = [](const std::string& text) {
                const std::size_t at = text.find("playerPosition,");
                return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
            };
            EXPECT_EQ(position(ReadText(store)), position(baselineStore));
        } else {
            EXPECT_EQ(Columns(worldNow, dugColumns), dugTypes);
        }
        const nlohmann::json report = ReadJson(root / "r.json");
        if (!c.refused) {
            EXPECT_EQ(report.value("seed", -1), Seed);
        }
        // A failed save is expected only where the game started and then exited with an error. The
        // store that is a folder exits 1 without a refusal and expects true; the seed mismatch
        // exits 1 but is refused, so it expects false.
        EXPECT_EQ(report.value("saveFailed", false), c.exitCode != 0 && !c.refused);
        EXPECT_FALSE(fs::exists(words / "Save5000.sav") || fs::exists(words / "Save2147483647.sav"));
    }
}

// Two games on one slot: the second says who plays it, exits non-zero and touches nothing.
TEST_F(SaveFaultsTest, ASecondGameOnASlotIsRefusedAndTouchesNothing) {
    // No timed save while the test looks: only the second game may change a file.
    BackgroundGame first(
        {"--headless", "--slot", "0", "--save-interval", "86400", "--data", dataDir.string()},
        root / "first.txt");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // Polls until the game has started far enough to take its lock; the deadline keeps a game that
    // never does from hanging the test.
    while (!SlotHeld(world / "slot.lock") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(SlotHeld(world / "slot.lock")) << first.Output();
    // The first game writes its start (the seed's file, the slot's entry) just after it takes the
    // lock; a loaded machine spreads that over seconds, so wait until its files hold still.
    using Clock = std::chrono::steady_clock;
    auto before = Snapshot(dataDir);
    const auto giveUp = Clock::now() + std::chrono::seconds(60);
    // Each change starts the three quiet seconds again: if the last write comes 2 s in, the loop
    // ends after about 5 s. The 60 s limit ends it even if the files never settle.
    for (auto stillSince = Clock::now();
         Clock::now() - stillSince < std::chrono::seconds(3) && Clock::now() < giveUp;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        auto now = Snapshot(dataDir);
        if (now == before) continue;
        before = std::move(now);
        stillSince = Clock::now();
    }
    const GameRunResult second = Run();
    EXPECT_EQ(second.exitCode, 1) << second.output;
    // The text stops before the process id, which differs from run to run.
    EXPECT_NE(second.output.find("Slot 0 is not started: another game (process "), std::string::npos)
        << second.output;
    EXPECT_EQ(ReadJson(root / "r.json").value("slotRefused", false), true);
    // Stopped at once and not asked to quit: anything it wrote on its way out would look like the
    // second game's doing.
    first.Kill();
    // The second game's report and output lie in `root`, beside the data folder, so they do not
    // count as changes.
    EXPECT_EQ(Snapshot(dataDir), before) << "the second game wrote into the slot";
    EXPECT_EQ(Columns(world, dugColumns), dugTypes);
}

}  // namespace
