// The menu scene as a player meets it: built at 1280 x 720 on a fake clock, clicked at the
// layout's rectangles.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "fixtures/TempDataFolder.h"
#include "framework/transitions/BaseTransition.h"
#include "framework/transitions/TransitionGroup.h"
#include "framework/transitions/TransitionalObject.h"
#include "player/InputController.h"
#include "saving/GameData.h"
#include "saving/Saving.h"
#include "scenes/MenuLayout.h"
#include "scenes/MenuScene.h"
#include "screens/ChangeKeyButton.h"
#include "screens/ConfirmPopUp.h"
#include "screens/KeyBindingScreen.h"
#include "screens/MainMenuScreen.h"
#include "screens/OptionsScreen.h"
#include "screens/SaveFileUI.h"
#include "screens/SaveSlotStore.h"
#include "screens/StatisticUIItem.h"
#include "screens/StatsScreen.h"
#include "screens/WorldSelectScreen.h"
#include "tests/ui/MenuInput.h"

namespace Kestrovan {
namespace {

namespace fs = std::filesystem;
using namespace MenuLayout;
using Screens::SaveSlotStore;
using Screens::WorldSelectScreen;

// Drives the real menu scene through simulated clicks and key presses, then checks both what the
// screens show and what reached the preferences, the global store and the world folders. Each test
// prepares worlds or statistics on disk first, because the scene reads them once opened, then
// loads the menu and clicks rectangles computed for this window size. The fixture resets the
// engine's shared input, event, preference and cursor state around each test. The game scene is
// replaced by a counter, so entering a world is seen without building one. This size must match
// the one SetUp gives the screen, or clicks miss their targets.
constexpr WindowSize Window{1280, 720};

// Updates after everything the scene made: sees a key only if nothing took it first.
struct KeyProbe : engine::Component {
    engine::KeyCode key = engine::KeyCode::None;
    // Latches: once a key has slipped through it stays true, so a leak in one case also fails the
    // cases after it.
    bool sawDown = false;
    void Update() override { sawDown = sawDown || engine::Input::GetKeyDown(key); }
};

class MenuScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::PlayerPrefs::Reload();
        engine::SceneManager::RegisterScene("Menu Scene", [](engine::Scene&) { BuildMenuScene(); });
        // Stands in for the game: loading it only counts, and the chosen slot is then read from
        // the preferences.
        engine::SceneManager::RegisterScene("Main Scene", [this](engine::Scene&) { ++worldLoads; });
    }
    void TearDown() override {
        engine::SceneManager::UnloadAll();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::PlayerPrefs::DeleteAll();
        engine::Cursor::lockState = engine::CursorLockMode::None;
        engine::Cursor::visible = true;
    }

    // The stored global store, read as the next start would.
    static std::unique_ptr<Saving> StoredGlobal() {
        // A fresh object for each call, so an expectation compares what was written out and not
        // values still held by the menu's own store.
        auto store = std::make_unique<Saving>();
        store->saveFileNumber(-1);
        return store;
    }
    // A world is its folder plus entries in the global store. An empty name writes no name key,
    // which gives a world without a stored name. The slot count is only ever raised: slot 0 and
    // then slot 2 give 1 and then 3, and making slot 0 again would leave 3.
    static void MakeWorld(std::int32_t slot, const std::string& name) {
        fs::create_directories(SaveSlotStore::WorldFolder(slot));
        Saving global;
        global.saveFileNumber(-1);
        if (!name.empty()) global.SetString("worldName" + std::to_string(slot), name);
        global.SetInt("maxSaveFiles", std::max(global.GetInt("maxSaveFiles"), slot + 1));
        global.Save();
    }

    void Open() {
        engine::SceneManager::LoadScene("Menu Scene");
        Frames(2);
    }
    void Frames(int count) { uitest::StepFrames(engine, count); }
    void Click(const ScreenRect& rect) { uitest::ClickAt(engine, rect, static_cast<float>(Window.height)); }
    void Press(engine::KeyCode key) { uitest::PressKey(engine, key); }
    static bool Shown(const engine::Component* screen) { return uitest::Shown(screen); }
    // The page's slots in display order, an empty slot n written as -1 - n. The extra one keeps
    // slot 0 readable, since a plain minus sign could not mark it: full is 0, empty is -1. Needs
    // the menu scene to be open.
    static std::vector<std::int32_t> PageSlots() {
        std::vector<std::int32_t> slots;
        for (const Screens::SaveFileUI* entry : WorldSelectScreen::Instance->PageEntries())
            slots.push_back(entry->isEmpty ? -1 - entry->fileIndex : entry->fileIndex);
        return slots;
    }

    // Declared before the engine, so it is built first and destroyed last: the data folder exists
    // for as long as the engine does.
    Testing::TempDataFolder folder;
    // With the fake clock, time advances by 0.02 per stepped frame whatever the machine's speed,
    // so transitions depend on the frame count alone.
    engine::Engine engine{engine::EngineOptions{.fakeClock = true, .fakeFrameTime = 0.02}};
    int worldLoads = 0;
};

TEST_F(MenuScreensTest, TheWorldListShowsEachSlotsFaceAndPlaysOrMakesAWorld) {
    MakeWorld(0, "Home");
    MakeWorld(2, "");
    Open();
    ASSERT_TRUE(Shown(Screens::MainMenuScreen::Instance));
    Click(MainMenuButton(Window, MenuButton::SinglePlayer));
    ASSERT_TRUE(Shown(WorldSelectScreen::Instance));
    EXPECT_FALSE(Shown(Screens::MainMenuScreen::Instance));
    // Five slots listed at least; 0 and 2 full, the others empty (as -1 - slot).
    EXPECT_EQ(PageSlots(), (std::vector<std::int32_t>{0, -2, 2, -4, -5}));
    const auto& page = WorldSelectScreen::Instance->PageEntries();
    EXPECT_EQ(page[0]->worldNameLabel->text(), "Home");
    // Labels count from one while slots count from zero: slot 1 shows "2", and slot 2 below shows
    // "3".
    EXPECT_EQ(page[1]->emptyNumberLabel->text(), "2");
    EXPECT_TRUE(page[2]->fullSlotUI->activeSelf());
    EXPECT_FALSE(page[2]->emptySlotUI->activeSelf());
    EXPECT_EQ(page[2]->fileNumberLabel->text(), "3");

    // A new world takes the first free number; the game scene enters it.
    Click(WorldNewButton(Window));
    Frames(1);
    EXPECT_EQ(worldLoads, 1);
    // Slot 1 is the gap between the full slots 0 and 2. The fallback of -1 is no slot, so a
    // missing preference cannot pass.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentSaveFile", -1), 1);
    // The default name carries the slot number itself, not the one-based number on the entry's
    // label.
    EXPECT_EQ(StoredGlobal()->GetString("worldName1"), "World 1");
    // Filling a gap adds no slot: the highest world is still 2, so the count stays 3.
    EXPECT_EQ(StoredGlobal()->GetInt("maxSaveFiles"), 3);

    Open();
    Click(MainMenuButton(Window, MenuButton::SinglePlayer));
    Click(WorldEntryPlay(Window, 2));
    Frames(1);
    EXPECT_EQ(worldLoads, 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentSaveFile", -1), 2);
    // Listing the slots registered none of their stores.
    EXPECT_EQ(Saving::Instance, nullptr);
}

TEST_F(MenuScreensTest, DeletionAsksFirstAndEmptiesTheEntryOnce) {
    MakeWorld(0, "Keep");
    MakeWorld(1, "Gone");
    Open();
    Click(MainMenuButton(Window, MenuButton::SinglePlayer));
    Click(WorldEntryDelete(Window, 1));
    ASSERT_TRUE(Screens::ConfirmPopUp::Instance->isShown());
    // Refusing must close the pop-up and leave the folder alone; the second request below then has
    // to ask again from the start.
    Click(ConfirmNo(Window));
    EXPECT_FALSE(Screens::ConfirmPopUp::Instance->isShown());
    EXPECT_TRUE(fs::exists(SaveSlotStore::WorldFolder(1)));

    Click(WorldEntryDelete(Window, 1));
    Click(ConfirmYes(Window));
    EXPECT_FALSE(fs::exists(SaveSlotStore::WorldFolder(1)));
    EXPECT_TRUE(WorldSelectScreen::Instance->PageEntries()[1]->isEmpty);
    // The name goes with the folder; left behind, it would still be there for the next world made
    // in this slot.
    EXPECT_FALSE(StoredGlobal()->HasKey("worldName1"));
    // A second confirmation finds nothing to run: the world made since is not deleted.
    MakeWorld(1, "New");
    // Calls the handler directly because the pop-up is already closed. Were the old action still
    // held, it would delete the folder just made again for slot 1.
    Screens::ConfirmPopUp::Instance->HitConfirm();
    EXPECT_TRUE(fs::exists(SaveSlotStore::WorldFolder(1)));
    EXPECT_TRUE(fs::exists(SaveSlotStore::WorldFolder(0)));
}

TEST_F(MenuScreensTest, PagesListTheirOwnSlotsAndStaggerByPlaceNotNumber) {
    // Seven worlds fill one page of five and two places of the next. The second page is padded
    // with empty slots 7, 8 and 9, which read as -8, -9 and -10.
    for (std::int32_t slot = 0; slot < 7; ++slot) MakeWorld(slot, "");
    Open();
    Click(MainMenuButton(Window, MenuButton::SinglePlayer));
    EXPECT_EQ(PageSlots(), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(WorldSelectScreen::Instance->nextPageButton->activeSelf());
    EXPECT_FALSE(WorldSelectScreen::Instance->previousPageButton->activeSelf());
    Click(WorldNextPage(Window));
    EXPECT_EQ(PageSlots(), (std::vector<std::int32_t>{5, 6, -8, -9, -10}));
    EXPECT_FALSE(WorldSelectScreen::Instance->nextPageButton->activeSelf());
    const auto& page = WorldSelectScreen::Instance->PageEntries();
    for (std::size_t position = 0; position < page.size(); ++position) {
        // The delay follows the place on the page: slot 5 comes first on page two and starts at 0,
        // not at five staggers.
        EXPECT_FLOAT_EQ(page[position]->transition->transitions[0]->delay,
                        static_cast<float>(position) * WorldSelectScreen::EntryStagger);
    }
    // The group holds this page's entries and the panel, not every page seen so far.
    Click(WorldPreviousPage(Window));
    Click(WorldNextPage(Window));
    // Four pages have been drawn by now, so entries left over from earlier ones would push the
    // group past 5 + 1 = 6 transitions.
    EXPECT_LE(WorldSelectScreen::Instance->mainTransition->transitions.size(), page.size() + 1);

    // Deleting on the second page redraws that entry there.
    Click(WorldEntryDelete(Window, 1));
    Click(ConfirmYes(Window));
    // The delete button was chosen by place: place 1 on this page is slot 6, which now reads as -1
    // - 6 = -7. The page stays where it was instead of jumping back to the first.
    EXPECT_EQ(PageSlots(), (std::vector<std::int32_t>{5, -7, -8, -9, -10}));
}

TEST_F(MenuScreensTest, ARenamedWorldKeepsItsCleanedNameAndABlankOneTheOld) {
    MakeWorld(0, "Old");
    Open();
    Click(MainMenuButton(Window, MenuButton::SinglePlayer));
    Screens::SaveFileUI& entry = *WorldSelectScreen::Instance->PageEntries()[0];
    // Setting the text and calling the finish handler replaces typing. Outer spaces are dropped
    // and the inner one is kept.
    entry.worldNameLabel->SetText("  New name  ");
    entry.FinishedEditingName();
    EXPECT_EQ(entry.worldNameLabel->text(), "New name");
    // Nothing remains of this text once trimmed, so the label must return to the last good name,
    // which is "New name" by now and no longer "Old".
    entry.worldNameLabel->SetText("   ");
    entry.FinishedEditingName();
    EXPECT_EQ(entry.worldNameLabel->text(), "New name");
    EXPECT_EQ(StoredGlobal()->GetString("worldName0"), "New name");
}

TEST_F(MenuScreensTest, TheMenusViewDistanceStepsWithinTwoToTwentyAndIsStoredAtOnce) {
    Open();
    Click(MainMenuButton(Window, MenuButton::Options));
    ASSERT_TRUE(Shown(Screens::OptionsScreen::Instance));
    // The game's buttons do nothing from the menu.
    EXPECT_FALSE(Screens::OptionsScreen::Instance->mainMenuButton->interactable);
    Click(OptionsButtonRect(Window, OptionsButton::Video));
    for (int i = 0; i < 6; ++i) Click(VideoRangePlus(Window));
    // Read while the video panel is still open, so the value cannot have waited for a close. The
    // fallback of 0 lies outside the range and would fail.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameData::ChunkRangeKey, 0), 20);
    EXPECT_EQ(Screens::OptionsScreen::Instance->chunkDistanceLabel->text(), "20");
    // Going from 20 to 2 takes at most 18 clicks even at one per click, so the remaining clicks
    // press against the lower limit.
    for (int i = 0; i < 25; ++i) Click(VideoRangeMinus(Window));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameData::ChunkRangeKey, 0), 2);
    Click(VideoBack(Window));
    Click(OptionsButtonRect(Window, OptionsButton::Close));
    EXPECT_FALSE(Shown(Screens::OptionsScreen::Instance));
    EXPECT_TRUE(Shown(Screens::MainMenuScreen::Instance));
}

TEST_F(MenuScreensTest, AWaitingKeyButtonTakesTheKeyAndTheBindingsAreSavedOnEveryClose) {
    Open();
    Click(MainMenuButton(Window, MenuButton::Options));
    Click(OptionsButtonRect(Window, OptionsButton::Keys));
    ASSERT_TRUE(Shown(Screens::KeyBindingScreen::Instance));
    InputController& input = *InputController::Instance;
    const auto forward = static_cast<std::int32_t>(InputAction::Forward);
    Screens::ChangeKeyButton& button = *Screens::KeyBindingScreen::Instance->keyButtons[forward];
    EXPECT_EQ(button.label->text(), "Forward");

    struct Case {
        const char* what;
        bool clickMouse;
        engine::KeyCode key;
        engine::KeyCode bound;
    };
    // The order matters, as the binding carries over from case to case: the first two must leave
    // the original W, then Space replaces it, then M replaces Space.
    const Case cases[] = {
        {"a mouse click ends the wait unbound", true, engine::KeyCode::None, engine::KeyCode::W},
        {"escape cancels", false, engine::KeyCode::Escape, engine::KeyCode::W},
        {"a key another action uses is bound too", false, engine::KeyCode::Space, engine::KeyCode::Space},
        {"a screen key is only bound", false, engine::KeyCode::M, engine::KeyCode::M},
    };
    auto& probe = engine::GameObject::Create("Probe").AddComponent<KeyProbe>();
    for (const Case& c : cases) {
        // Every case ends the wait, so the button has to be armed again each time.
        Click(KeyButton(Window, forward));
        ASSERT_TRUE(button.waitingForKey) << c.what;
        probe.key = c.key;
        if (c.clickMouse)
            Click({0, 0, 4, 4});
        else
            Press(c.key);
        EXPECT_FALSE(button.waitingForKey) << c.what;
        EXPECT_EQ(input.Binding(InputAction::Forward), c.bound) << c.what;
        // Escape and M must not act on the screens while a button is waiting; the key is used up
        // by the binding.
        EXPECT_TRUE(Shown(Screens::KeyBindingScreen::Instance)) << c.what;
        EXPECT_FALSE(probe.sawDown) << c.what;
    }
    // Forward took Space for a while and has since moved on to M. Jump kept its key throughout, so
    // sharing a key neither swaps nor clears the other action's binding.
    EXPECT_EQ(input.Binding(InputAction::Jump), engine::KeyCode::Space);
    EXPECT_EQ(button.keyName->text(), "M");

    // The panel's own close button writes the bindings and saves the store.
    Click(KeyClose(Window));
    EXPECT_FALSE(Shown(Screens::KeyBindingScreen::Instance));
    // The binding is stored under the action's name as the key code's integer value.
    EXPECT_EQ(StoredGlobal()->GetInt("Forward"), static_cast<std::int32_t>(engine::KeyCode::M));
}

TEST_F(MenuScreensTest, StatisticsRowsAreMadeOnceDimmedAlternatelyAndStaggeredFromZero) {
    {
        // The inner scope ends this store before the scene opens, so the menu reads the statistic
        // from disk.
        Saving global;
        global.saveFileNumber(-1);
        global.SetInt("BlocksDug", 12);
        global.Save();
    }
    Open();
    // The second showing must find the same ten rows: making them again would give twenty, and
    // delays that kept growing would no longer start from zero.
    for (int showing = 0; showing < 2; ++showing) {
        Click(MainMenuButton(Window, MenuButton::Statistics));
        const auto& rows = Screens::StatsScreen::Instance->items;
        ASSERT_EQ(rows.size(), 10u);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_FLOAT_EQ(rows[i]->delay, static_cast<float>(i) * Screens::StatisticUIItem::Stagger);
            EXPECT_FLOAT_EQ(rows[i]->backing->color().a, i % 2 == 0 ? 0.5f : 1.0f);
        }
        EXPECT_EQ(rows[0]->title->text(), "Blocks Mined");
        EXPECT_EQ(rows[2]->count->text(), "12");
        Click(StatsClose(Window));
        EXPECT_TRUE(Shown(Screens::MainMenuScreen::Instance));
    }
}

}  // namespace
}  // namespace Kestrovan
