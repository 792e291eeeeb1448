/*
 * Pins the lists of named steps that RegisterWorldSteps puts into a GameData: the exact names and
 * order for saving, stopping and reseeding, and what happens when they run. Each test registers
 * the steps on its own GameData, then either compares the names or drives the steps through
 * SetWorldSeed and SaveAllData. No engine runs here, so most subsystems have no instance, and the
 * last test relies on that. The seed lives in static state of TerrainGenerator, which outlasts a
 * single test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "generation/terrain/TerrainGenerator.h"
#include "saving/GameData.h"
#include "scenes/WorldStepList.h"
#include "water/WaterManager.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Kestrovan::GameData;
using Kestrovan::WorldSteps;

// Keeps order and duplicates, so comparing the result with a literal list fails on a moved, added,
// missing or repeated step.
std::vector<std::string> Names(const WorldSteps& steps) {
    std::vector<std::string> names;
    for (const auto& step : steps) names.push_back(step.name);
    return names;
}

TEST(WorldStepList, StepsKeepTheSaveEverythingAndResetOrder) {
    GameData gameData;
    Kestrovan::RegisterWorldSteps(gameData);
    EXPECT_EQ(Names(gameData.saveSteps),
              (std::vector<std::string>{"Decorator.SaveData", "RegionData.SaveAllChunks", "Player.SaveData",
                                        "AudioDatabase.SaveSettings", "ExperienceManager.SaveData",
                                        "ChunkManager.Dispose", "LightingManager.SaveData",
                                        "FurnaceManager.SaveData", "WaterManager.SaveData",
                                        "Statistics.SaveData", "InputController.SaveAllButtons",
                                        "ItemDatabase.Save", "ChestManager.SaveAll", "AlchemyManager.Save"}));
    EXPECT_EQ(Names(gameData.stopSteps), (std::vector<std::string>{"ChunkManager.Reset"}));
    EXPECT_EQ(Names(gameData.reseedSteps),
              (std::vector<std::string>{"TerrainGenerator.ResetNoise", "BiomeManager.GenerateBiomes",
                                        "ChunkManager.RegenerateTerrain"}));
}

TEST(WorldStepList, ANewSeedIsHandedToTheGenerators) {
    GameData gameData;
    Kestrovan::RegisterWorldSteps(gameData);
    LogCapture capture;
    gameData.SetWorldSeed(31337);
    EXPECT_EQ(Kestrovan::TerrainGenerator::WorldSeed(), 31337);
    // The second call checks a change away from a seed already set, and also leaves the static
    // seed at its default for tests that run later in the same process.
    gameData.SetWorldSeed(Kestrovan::GameData::DefaultWorldSeed);
    EXPECT_EQ(Kestrovan::TerrainGenerator::WorldSeed(), Kestrovan::GameData::DefaultWorldSeed);
}

TEST(WorldStepList, EveryListedSubsystemWithoutAnInstanceIsReported) {
    GameData gameData;
    Kestrovan::RegisterWorldSteps(gameData);
    // One subsystem present: its step runs and is not reported (without a region data it cannot
    // find the world folder and says so itself).
    Kestrovan::WaterManager water;
    // Awake is called by hand because there is no engine to do it. It must come before the save,
    // or the water step would count as missing too.
    water.Awake();
    // Capturing starts after Awake, so the counts below cover just what the save logs.
    LogCapture capture;
    gameData.SaveAllData(false);
    for (const char* missing :
         {"Decorator.SaveData", "RegionData.SaveAllChunks", "Player.SaveData", "AudioDatabase.SaveSettings",
          "ExperienceManager.SaveData", "ChunkManager.Dispose", "LightingManager.SaveData",
          "FurnaceManager.SaveData", "Statistics.SaveData", "InputController.SaveAllButtons",
          "ItemDatabase.Save", "ChestManager.SaveAll", "AlchemyManager.Save"}) {
        EXPECT_TRUE(capture.Contains(LogLevel::Error,
                                     std::string("Save step ") + missing + " did not run: no instance"))
            << missing;
    }
    // Of the 14 save steps, water's has an instance, which leaves 13. The loop above finds missing
    // reports; this count finds surplus ones.
    EXPECT_EQ(capture.Count(LogLevel::Error, "did not run"), 13u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Water data not saved"));
}

}  // namespace
