/*
 * Checks how save slots are named, dated, listed, created, entered, renamed and deleted, with real
 * files in a temporary data folder. The text tests call SlotText on plain values, while the
 * fixture tests drive a SaveSlotStore that shares one global Saving with the test, so a change
 * made through either is seen by the other. A slot's data is spread over a world folder, a slot
 * store file and keys in the global store that end in or contain the slot number. Tests that care
 * about persistence read the global store again through a new Saving, because the shared one would
 * show values that never reached the file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>

#include "fixtures/TempDataFolder.h"
#include "saving/Saving.h"
#include "screens/SaveSlotStore.h"
#include "screens/SlotText.h"

namespace Kestrovan::Screens {
namespace {

namespace fs = std::filesystem;

// A tick is 100 ns, so a minute has 60 x 10,000,000 of them.
constexpr std::int64_t TicksPerMinute = 600'000'000;
// Ticks are counted from 1 January of year 1; 1970 begins 719,162 days later, at 864,000,000,000
// ticks a day.
constexpr std::int64_t TicksAt1970 = 621'355'968'000'000'000;

TEST(SlotTextTest, NamesAreCleanedOrKeepTheOldOne) {
    const std::string astral = "\xF0\x9F\x8C\xB2";  // one character, two UTF-16 units
    struct Case {
        std::string typed;
        std::optional<std::string> kept;
    };
    // The limit is 255 UTF-16 units, not bytes: 253 letters and the astral character take 257
    // bytes but 255 units, and fit. Spaces are trimmed after the cut as well, so 250 letters, five
    // spaces and a letter are cut to 255 units and then lose the five spaces. The literal holding
    // \x01 is split because the c after it would be read as another hex digit.
    const Case cases[] = {
        {"  My World \t", "My World"},
        {"a\nb\x01"
         "c\x7F",
         "abc"},
        {"\xC2\x85"
         "x\xC2\x9F",
         "x"},                 // C1 controls
        {"ok\xFF\xC3", "ok"},  // broken UTF-8
        {"\xC0\xAF"
         "z",
         "z"},  // overlong form
        {"", std::nullopt},
        {" \t\r\n ", std::nullopt},
        {"\x02\x03", std::nullopt},
        {std::string(300, 'a'), std::string(255, 'a')},
        // 254 units, then a character of two: it does not fit whole and is left out.
        {std::string(254, 'b') + astral, std::string(254, 'b')},
        {std::string(253, 'b') + astral, std::string(253, 'b') + astral},
        {std::string(250, 'c') + "     " + "d", std::string(250, 'c')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SlotText::CleanName(c.typed), c.kept) << c.typed;
    }
}

TEST(SlotTextTest, PlayedDatesAreWrittenOnlyForYearsOneToNineThousandNineHundredNinetyNine) {
    struct Case {
        std::int64_t ticks;
        std::optional<std::string> text;
    };
    // Day and month are written without padding, hours and minutes with two digits. Seconds are
    // cut off, not rounded: the last tick of year 9999 still reads 23:59, and the tick after it
    // gives no date. 9 x 60 + 5 = 545 minutes give 09:05.
    const Case cases[] = {
        {TicksAt1970, "1/1/1970 00:00"},
        {TicksAt1970 + (9 * 60 + 5) * TicksPerMinute, "1/1/1970 09:05"},
        // 2024-02-29 23:59, a leap day.
        {TicksAt1970 + 19782LL * 1440 * TicksPerMinute + 1439 * TicksPerMinute, "29/2/2024 23:59"},
        {0, "1/1/1 00:00"},
        {3'155'378'975'999'999'999, "31/12/9999 23:59"},
        {3'155'378'976'000'000'000, std::nullopt},
        {-1, std::nullopt},
        {std::numeric_limits<std::int64_t>::min(), std::nullopt},
        {std::numeric_limits<std::int64_t>::max(), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SlotText::PlayedDate(c.ticks), c.text) << c.ticks;
    }
}

class SaveSlotStoreTest : public ::testing::Test {
protected:
    // File number -1 selects the global store. The body runs after all members are constructed, so
    // the temporary folder is already in place.
    SaveSlotStoreTest() { global.saveFileNumber(-1); }

    // Makes the bare folder, with no name, time or slot store, which is enough for a slot to count
    // as taken.
    static void MakeWorld(std::int32_t slot) { fs::create_directories(SaveSlotStore::WorldFolder(slot)); }
    static fs::path StoreFile(std::int32_t slot) {
        return fs::path(Saving::StoreFolder()) / Saving::StoreFileName(slot);
    }
    // Writes through a Saving of its own and saves at once, so the values reach the slot only by
    // way of its file.
    static void WriteSlotStore(std::int32_t slot, float health, float armour, float hunger) {
        Saving store;
        store.saveFileNumber(slot);
        store.SetFloat("playerHealth", health);
        store.SetFloat("playerArmour", armour);
        store.SetFloat("playerHunger", hunger);
        store.Save();
    }
    // The global store as the next start reads it from its file.
    static std::unique_ptr<Saving> Reloaded() {
        auto store = std::make_unique<Saving>();
        store->saveFileNumber(-1);
        return store;
    }

    // The order of these members matters: the folder is constructed before the stores and
    // destroyed after them, and global has to exist before slots is bound to it.
    Testing::TempDataFolder folder;
    Saving global;
    SaveSlotStore slots{global};
};

TEST_F(SaveSlotStoreTest, ANewWorldTakesTheFirstFreeNumberAndANameWithoutShrinkingTheCount) {
    MakeWorld(0);
    MakeWorld(2);
    global.SetInt("maxSaveFiles", 3);
    // Folders 0 and 2 exist, so 1 is the first gap. The count stays at 3, since lowering it to 1 +
    // 1 would drop world 2 from the range.
    EXPECT_EQ(slots.CreateNewWorld(), 1);
    EXPECT_TRUE(fs::is_directory(SaveSlotStore::WorldFolder(1)));
    Saving saved;
    saved.saveFileNumber(-1);
    EXPECT_EQ(saved.GetString("worldName1"), "World 1");
    EXPECT_EQ(saved.GetInt("maxSaveFiles"), 3);
    // A slot store left behind without its folder still holds a world's data: not free.
    WriteSlotStore(3, 20, 0, 100);
    // Slots 0 to 2 have folders and 3 has a store, so 4 is next and the count rises to 4 + 1.
    EXPECT_EQ(slots.CreateNewWorld(), 4);
    EXPECT_EQ(global.GetInt("maxSaveFiles"), 5);
}

TEST_F(SaveSlotStoreTest, EnteringMakesTheFolderRaisesTheCountAndNamesOnlyAnUnnamedWorld) {
    EXPECT_TRUE(slots.Enter(6));
    EXPECT_TRUE(fs::is_directory(SaveSlotStore::WorldFolder(6)));
    EXPECT_EQ(global.GetInt("maxSaveFiles"), 7);
    EXPECT_EQ(global.GetString("worldName6"), "World 6");
    // Set in memory without a save; the name found by Reloaded below got into the file through
    // Enter.
    global.SetString("worldName2", "Castle");
    EXPECT_TRUE(slots.Enter(2));
    EXPECT_EQ(global.GetInt("maxSaveFiles"), 7);
    EXPECT_EQ(Reloaded()->GetString("worldName2"), "Castle");
    // -1 is the global store's own number, and 1000 lies above the accepted range. A refused
    // number must not raise the count either.
    for (const std::int32_t bad : {-1, -2, 1000}) {
        EXPECT_FALSE(slots.Enter(bad));
    }
    EXPECT_EQ(global.GetInt("maxSaveFiles"), 7);
}

TEST_F(SaveSlotStoreTest, AnEntryShowsWhatIsStoredReadThroughItsRanges) {
    // NaN fails every comparison, so a plain pair of limit checks could let it through; it has to
    // come out as 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float health, armour, hunger;
        float shownHealth, shownArmour, shownHunger;
    };
    const Case cases[] = {
        {15, 4, 80, 15, 4, 80},
        {-3, -1, -50, 0, 0, 0},
        {nan, nan, nan, 0, 0, 0},
        {1e9f, 1e9f, 1e9f, SaveSlotStore::MaxHealth, SaveSlotStore::MaxArmour, SaveSlotStore::MaxHunger},
    };
    MakeWorld(0);
    global.SetLong("lastPlayTime0", TicksAt1970 + 65 * TicksPerMinute);
    for (const Case& c : cases) {
        // Each case overwrites the same slot, so a summary kept from an earlier Read would show
        // the previous case's numbers.
        WriteSlotStore(0, c.health, c.armour, c.hunger);
        const SlotSummary shown = slots.Read(0);
        EXPECT_FALSE(shown.isEmpty);
        EXPECT_EQ(shown.health, c.shownHealth);
        EXPECT_EQ(shown.armour, c.shownArmour);
        EXPECT_EQ(shown.hunger, c.shownHunger);
        EXPECT_EQ(shown.lastPlayed, "1/1/1970 01:05");
    }
    // Reading slot stores registers none of them: nothing saved later can land in a listed world.
    EXPECT_EQ(Saving::Instance, nullptr);

    // A world without a stored name or time: the full face, no name, no date, empty bars.
    MakeWorld(1);
    // The stored tens make the check below telling: the bars read 0 although the slot store holds
    // other values.
    WriteSlotStore(1, 10, 10, 10);
    const SlotSummary unnamed = slots.Read(1);
    EXPECT_FALSE(unnamed.isEmpty);
    EXPECT_FALSE(unnamed.hasName);
    EXPECT_FALSE(unnamed.lastPlayed.has_value());
    EXPECT_EQ(unnamed.health, 0.0f);
    // A time whose high half is lost reads as a negative tick count: no date.
    global.SetInt("lastPlayTime1_lowBits", 5);
    EXPECT_FALSE(slots.Read(1).lastPlayed.has_value());
    // Slot 9 has neither a folder nor a store.
    EXPECT_TRUE(slots.Read(9).isEmpty);
}

TEST_F(SaveSlotStoreTest, DeletingRemovesTheWorldItsStoreAndItsKeysAndNothingOutsideTheStoreFolder) {
    MakeWorld(0);
    MakeWorld(1);
    // A file inside the world folder makes sure that a folder with contents is removed, which a
    // plain remove of a directory refuses.
    std::ofstream(SaveSlotStore::WorldFolder(1) + "/region0,0,0.lcr") << "x";
    WriteSlotStore(1, 20, 0, 100);
    global.SetInt("maxSaveFiles", 2);
    global.SetString("worldName1", "Old");
    global.SetLong("lastPlayTime1", TicksAt1970);
    // A folder of the same name beside the store folder, where an unset store path pointed.
    const fs::path outside = folder.path / "world1";
    fs::create_directories(outside);

    ASSERT_TRUE(slots.Delete(1));
    EXPECT_FALSE(fs::exists(SaveSlotStore::WorldFolder(1)));
    EXPECT_FALSE(fs::exists(StoreFile(1)));
    EXPECT_TRUE(fs::is_directory(SaveSlotStore::WorldFolder(0)));
    EXPECT_TRUE(fs::is_directory(outside));
    const auto saved = Reloaded();
    EXPECT_FALSE(saved->HasKey("worldName1"));
    EXPECT_FALSE(saved->HasKey("lastPlayTime1_lowBits"));
    EXPECT_FALSE(saved->HasKey("lastPlayTime1_highBits"));
    // The count is an upper bound on slot numbers and not a tally of worlds, so a deletion leaves
    // it alone.
    EXPECT_EQ(saved->GetInt("maxSaveFiles"), 2);
    EXPECT_TRUE(slots.Read(1).isEmpty);
    EXPECT_TRUE(SaveSlotStore::IsFree(1));
    // Nothing left of the old world may keep the number taken, so the next new world gets it
    // again.
    EXPECT_EQ(slots.CreateNewWorld(), 1);
    // Slot -1 would address the global store, which holds the names and times of all the worlds.
    EXPECT_FALSE(slots.Delete(-1));
}

TEST_F(SaveSlotStoreTest, RenamingStoresTheCleanedNameAndABlankOneKeepsTheOld) {
    MakeWorld(0);
    EXPECT_EQ(slots.Rename(0, "  Home\x01 "), "Home");
    // Rename returns the name now in force, which for a blank entry is the old one, so a caller
    // can put the result straight back on show.
    EXPECT_EQ(slots.Rename(0, "   "), "Home");
    EXPECT_EQ(Reloaded()->GetString("worldName0"), "Home");
}

}  // namespace
}  // namespace Kestrovan::Screens
