/*
 * Checks how the play counters move between memory, the current world's store and the global
 * store. Start fills the counters from one of the two stores depending on the active scene, and
 * SaveData writes them to both. The fixture installs the two stores as the shared instances that
 * the statistics object works with.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "fixtures/TempDataFolder.h"
#include "saving/Saving.h"
#include "saving/Statistics.h"

namespace Kestrovan {
namespace {

using engine::LogCapture;
using engine::LogLevel;

class StatisticsTest : public ::testing::Test {
protected:
    // Selects slot 0 and the global slot -1 before either store is used, then publishes both.
    StatisticsTest() {
        slot.saveFileNumber(0);
        global.saveFileNumber(-1);
        Saving::Instance = &slot;
        Saving::GlobalData = &global;
    }
    // Clears the shared pointers before the members they point to are destroyed, so none is left
    // dangling for the next test.
    ~StatisticsTest() override {
        Saving::Instance = nullptr;
        Saving::GlobalData = nullptr;
        engine::SceneManager::UnloadAll();
    }

    // Declared first, so it is built before the stores and destroyed after them.
    Testing::TempDataFolder folder;
    Saving slot;
    Saving global;
    Statistics statistics;
};

TEST_F(StatisticsTest, AWorldWithoutStatisticsStartsAtZero) {
    // Present only in the global store, so a world that picked it up would show 9 instead of 0.
    global.SetInt("FoodEaten", 9);
    engine::SceneManager::CreateScene("World");
    statistics.Start();
    // Kinds 0 to 9 are the valid ones. An absent key reads as -1 from the store, so Start has to
    // turn that into 0.
    for (int kind = 0; kind < 10; ++kind)
        EXPECT_EQ(statistics.GetStatistic(static_cast<StatisticKind>(kind)), 0);
}

TEST_F(StatisticsTest, TheMenuShowsTheGlobalCountersAndAWorldItsOwn) {
    global.SetInt("BlocksPlaced", 40);
    slot.SetInt("BlocksPlaced", 4);
    engine::SceneManager::CreateScene("Menu Scene");
    statistics.Start();
    EXPECT_EQ(statistics.GetStatistic(StatisticKind::BlocksPlaced), 40);
    // Start is called again because the source is chosen there, by the scene active at that
    // moment.
    engine::SceneManager::CreateScene("World");
    statistics.Start();
    EXPECT_EQ(statistics.GetStatistic(StatisticKind::BlocksPlaced), 4);
}

TEST_F(StatisticsTest, TheMenuSavesTheGlobalCountersIntoNoWorld) {
    global.SetInt("BlocksPlaced", 40);
    slot.SetInt("BlocksPlaced", 4);
    engine::SceneManager::CreateScene("Menu Scene");
    statistics.Start();
    // Quitting from the menu must leave the slot at 4; writing the loaded counters there would
    // make it 40.
    statistics.OnApplicationQuit();
    EXPECT_EQ(slot.GetInt("BlocksPlaced"), 4);
    EXPECT_EQ(global.GetInt("BlocksPlaced"), 40);
}

TEST_F(StatisticsTest, SavingPutsTheCountersIntoBothStoresWhateverTheGlobalHeld) {
    // The first pass has no global entry, the second one holds 17. Both must end at 3: the value
    // is replaced, not added to, which would give 20.
    for (const bool globalHeldOne : {false, true}) {
        if (globalHeldOne) global.SetInt("FoodEaten", 17);
        // The counter still holds 3 from the first pass and would reach 6 without this.
        statistics.foodEaten = 0;
        for (int i = 0; i < 3; ++i) statistics.IncrementStat(StatisticKind::FoodEaten, 1);
        statistics.SaveData();
        EXPECT_EQ(slot.GetInt("FoodEaten"), 3);
        EXPECT_EQ(global.GetInt("FoodEaten"), 3);
        // An absent key would read as -1, so 0 proves that counters nobody raised are written too.
        EXPECT_EQ(global.GetInt("TimesDied"), 0);
    }
    // A separate store has to read the file, which shows that SaveData also saved the global store
    // to disk.
    Saving reread;
    reread.saveFileNumber(-1);
    EXPECT_EQ(reread.GetInt("FoodEaten"), 3);
}

TEST_F(StatisticsTest, AnUnknownKindIsReportedAndChangesNothing) {
    LogCapture capture;
    // 10 is one past the last kind, and the -1 below lies before the first. The read returns -1,
    // and each call logs one error.
    EXPECT_EQ(statistics.GetStatistic(static_cast<StatisticKind>(10)), -1);
    statistics.IncrementStat(static_cast<StatisticKind>(-1), 5);
    EXPECT_EQ(
        capture.Count(LogLevel::Error,
                      "StatisticType not handled. Double click on this error and add it to the switch!"),
        2u);
}

}  // namespace
}  // namespace Kestrovan
