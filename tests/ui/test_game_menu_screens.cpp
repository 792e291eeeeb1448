// The options, statistics and key-binding screens inside a world: opened and closed through the
// screen manager with the game's keys and their own buttons.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "fixtures/TempDataFolder.h"
#include "interaction/BlockInteractionHandler.h"
#include "player/InputController.h"
#include "player/MouseLook.h"
#include "player/Player.h"
#include "saving/Saving.h"
#include "scenes/MenuLayout.h"
#include "scenes/MenuScreensBuild.h"
#include "screens/ChangeKeyButton.h"
#include "screens/KeyBindingScreen.h"
#include "screens/OptionsScreen.h"
#include "screens/PlayerScreen.h"
#include "screens/StatsScreen.h"
#include "screens/UIManager.h"
#include "tests/ui/MenuInput.h"

namespace Kestrovan {
namespace {

using namespace MenuLayout;
using Screens::UIManager;

// Must equal the size given to engine::Screen in SetUp, since the click positions are computed
// from this constant and the screens are laid out from the other.
constexpr WindowSize Window{1280, 720};

// Builds a small world scene with a player, the input controller and the screen manager. A key
// press runs from the controller through its callbacks to UIManager, which shows a screen and
// records it in state. The tests check both the visible panel and that state, because a panel
// hidden without the manager would leave the game believing a screen is open.
class GameMenuScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        // Input, events and screenOpen are static and outlive a test, so they are reset both here
        // and in TearDown.
        engine::Input::Reset();
        engine::EventSystem::Reset();
        BlockInteractionHandler::screenOpen = false;
        // The test that reads the saved bindings opens the same number, -1, so the two must stay
        // equal.
        global.saveFileNumber(-1);
        Saving::GlobalData = &global;
        // Stands in for the real menu: loading it only raises a counter, which shows that the
        // button asked for the scene and how often.
        engine::SceneManager::RegisterScene("Menu Scene", [this](engine::Scene&) { ++menuLoads; });
        engine::SceneManager::CreateScene("Main Scene");
        auto& playerObject = engine::GameObject::Create("Player");
        auto& look = playerObject.AddComponent<MouseLook>();
        auto& player = playerObject.AddComponent<Player>();
        player.mouseInput = {&look, nullptr};
        Player::Instance = &player;
        input = &engine::GameObject::Create("Input").AddComponent<InputController>();
        // The callbacks look up UIManager::Instance when a key arrives, so they can be set before
        // the manager is created further down.
        input->toggleScreen = [](ScreenToggle toggle) {
            if (toggle == ScreenToggle::Statistics) UIManager::Instance->OpenCloseStats();
            if (toggle == ScreenToggle::KeyBindings) UIManager::Instance->OpenCloseKeyBinding();
            if (toggle == ScreenToggle::Inventory) UIManager::Instance->OpenCloseInventory();
        };
        input->closeScreen = [](bool toggle) { UIManager::Instance->CloseGUI(toggle); };
        auto& canvas = engine::GameObject::Create("Game Canvas");
        canvas.AddComponent<engine::Canvas>();
        manager = &canvas.AddComponent<UIManager>();
        BuildGameMenuScreens(canvas.transform(), *manager, nullptr);
        // Lets the new components start before a test sends its first key.
        Frames(2);
        // In the world: the player waits disabled until its spawn.
        player.SetEnabled(true);
    }
    void TearDown() override {
        engine::SceneManager::UnloadAll();
        // UnloadAll destroyed the player this pointed to, and the Saving object goes away with the
        // fixture, so neither pointer may survive into the next test.
        Player::Instance = nullptr;
        Saving::GlobalData = nullptr;
        BlockInteractionHandler::screenOpen = false;
        engine::Input::Reset();
        engine::EventSystem::Reset();
        // The screen manager locks the pointer when its screens close.
        engine::Cursor::lockState = engine::CursorLockMode::None;
        engine::Cursor::visible = true;
    }
    void Frames(int count) { uitest::StepFrames(engine, count); }
    void Click(const ScreenRect& rect) { uitest::ClickAt(engine, rect, static_cast<float>(Window.height)); }
    void Press(engine::KeyCode key) { uitest::PressKey(engine, key); }
    static bool Shown(const engine::Component* screen) { return uitest::Shown(screen); }

    // Declared before the Saving object, so the folder exists when that is constructed and is
    // removed only after it is destroyed.
    Testing::TempDataFolder folder;
    Saving global;
    // Each frame counts as 0.02 seconds whatever the machine's speed, so two frames are always
    // 0.04 seconds of game time.
    engine::Engine engine{engine::EngineOptions{.fakeClock = true, .fakeFrameTime = 0.02}};
    InputController* input = nullptr;
    UIManager* manager = nullptr;
    int menuLoads = 0;
};

TEST_F(GameMenuScreensTest, EscapeOpensThePauseOptionsAndEscapeOrCloseEndsThem) {
    Press(engine::KeyCode::Escape);
    ASSERT_TRUE(Shown(Screens::OptionsScreen::Instance));
    EXPECT_EQ(manager->state, ScreenKind::Options);
    // An open screen holds back block interaction and frees the pointer, so both are checked along
    // with the panel.
    EXPECT_TRUE(BlockInteractionHandler::screenOpen);
    EXPECT_EQ(engine::Cursor::lockState, engine::CursorLockMode::None);
    EXPECT_TRUE(Screens::OptionsScreen::Instance->mainMenuButton->interactable);
    Press(engine::KeyCode::Escape);
    EXPECT_FALSE(Shown(Screens::OptionsScreen::Instance));
    EXPECT_EQ(manager->state, ScreenKind::None);

    // Opened afresh, because the previous Escape closed it. The close button must end in the same
    // state as the key did.
    Press(engine::KeyCode::Escape);
    Click(OptionsButtonRect(Window, OptionsButton::Close));
    EXPECT_FALSE(Shown(Screens::OptionsScreen::Instance));
    EXPECT_EQ(manager->state, ScreenKind::None);
    EXPECT_FALSE(BlockInteractionHandler::screenOpen);

    Press(engine::KeyCode::Escape);
    Click(OptionsButtonRect(Window, OptionsButton::MainMenu));
    // Allows one more frame for the scene change to happen after the click. A count of exactly 1
    // also rules out a second load.
    Frames(1);
    EXPECT_EQ(menuLoads, 1);
}

TEST_F(GameMenuScreensTest, TheStatisticsAndKeyScreensCloseButtonsCloseTheGamesScreen) {
    Press(engine::KeyCode::L);
    ASSERT_TRUE(Shown(Screens::StatsScreen::Instance));
    EXPECT_EQ(manager->state, ScreenKind::Stats);
    Click(StatsClose(Window));
    EXPECT_FALSE(Shown(Screens::StatsScreen::Instance));
    // The button must go through the manager: hiding the panel alone would leave state at Stats
    // and screenOpen set.
    EXPECT_EQ(manager->state, ScreenKind::None);
    EXPECT_FALSE(BlockInteractionHandler::screenOpen);

    Press(engine::KeyCode::M);
    ASSERT_TRUE(Shown(Screens::KeyBindingScreen::Instance));
    EXPECT_EQ(manager->state, ScreenKind::KeyBinding);
    Click(KeyClose(Window));
    EXPECT_FALSE(Shown(Screens::KeyBindingScreen::Instance));
    EXPECT_EQ(manager->state, ScreenKind::None);

    // Opened from the pause options, the key panel's close goes back to them.
    Press(engine::KeyCode::Escape);
    // The key panel's close button has two outcomes. Opened with its own key it ends in None, but
    // opened from the options it returns there and state is Options again.
    Click(OptionsButtonRect(Window, OptionsButton::Keys));
    Click(KeyClose(Window));
    EXPECT_FALSE(Shown(Screens::KeyBindingScreen::Instance));
    EXPECT_TRUE(Shown(Screens::OptionsScreen::Instance));
    EXPECT_EQ(manager->state, ScreenKind::Options);
}

TEST_F(GameMenuScreensTest, ThePlayerScreenAnswersForTheArmourCellsAndItsCloseEndsTheScreen) {
    Screens::PlayerScreen& armour = *Screens::PlayerScreen::Instance;
    EXPECT_EQ(armour.CellOf(ArmourType::Gloves), armour.hands);
    EXPECT_EQ(armour.hands->inventoryType, InventorySlotKind::Hands);
    // None has no cell, and a real armour type with nothing worn gives null data, so callers must
    // handle null from both.
    EXPECT_EQ(armour.CellOf(ArmourType::None), nullptr);
    EXPECT_EQ(armour.GetData(ArmourType::Helmet), nullptr);
    // The armour panel is shown as part of the inventory screen, so closing it has to end that
    // screen as well.
    manager->OpenGUI(ScreenKind::Inventory);
    ASSERT_TRUE(Shown(&armour));
    armour.ClickedCloseButton();
    EXPECT_FALSE(Shown(&armour));
    EXPECT_EQ(manager->state, ScreenKind::None);
}

TEST_F(GameMenuScreensTest, AKeyTakenForBindingNeitherSwitchesNorClosesTheScreen) {
    Press(engine::KeyCode::M);
    const auto forward = static_cast<std::int32_t>(InputAction::Forward);
    // M is the telling case: it normally closes this very panel, but while a binding waits for a
    // key it must only be recorded. Space comes last, so it is the value expected in the save.
    for (const engine::KeyCode key : {engine::KeyCode::Q, engine::KeyCode::M, engine::KeyCode::Space}) {
        Click(KeyButton(Window, forward));
        // The click makes the Forward row wait for a key, and the next press is taken as its
        // binding. Each round needs its own click.
        Press(key);
        EXPECT_EQ(input->Binding(InputAction::Forward), key);
        EXPECT_EQ(manager->state, ScreenKind::KeyBinding);
        EXPECT_TRUE(Shown(Screens::KeyBindingScreen::Instance));
    }
    // Closed with its key, the panel has written and saved the bindings.
    Press(engine::KeyCode::M);
    EXPECT_EQ(manager->state, ScreenKind::None);
    // A second Saving object on the same number, so the check does not rest on values still held
    // in memory by global.
    Saving stored;
    stored.saveFileNumber(-1);
    // The binding is stored under the action's name as the number of its key code.
    EXPECT_EQ(stored.GetInt("Forward"), static_cast<std::int32_t>(engine::KeyCode::Space));
}

}  // namespace
}  // namespace Kestrovan
