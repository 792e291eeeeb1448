/*
 * Runs the main menu: Awake publishes the instance, Start shows the menu, and a button click hides
 * it and opens the chosen screen. Each handler that opens a screen first checks that it exists, so
 * a click cannot hide the menu with nothing to replace it. Quitting skips that path and goes
 * straight to the application.
 */
#include "screens/MainMenuScreen.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/transitions/TransitionGroup.h"
#include "framework/transitions/TransitionalObject.h"
#include "screens/CharacterSelectScreen.h"
#include "screens/MenuScreenEvents.h"
#include "screens/MultiplayerScreen.h"
#include "screens/OptionsScreen.h"
#include "screens/StatsScreen.h"
#include "screens/WorldSelectScreen.h"

namespace Kestrovan::Screens {

MainMenuScreen::~MainMenuScreen() {
    // Clears the pointer only if it still names this menu, so a newer instance that has taken it
    // over stays reachable.
    if (Instance == this) Instance = nullptr;
}

void MainMenuScreen::Awake() {
    Instance = this;
}

void MainMenuScreen::Start() {
    Show();
}

void MainMenuScreen::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    // Leaving the menu (into a world or out of the game) keeps the settings changed there.
    engine::PlayerPrefs::Save();
}

void MainMenuScreen::Show() {
    gameObject().SetActive(true);
    // Rewound before the group is triggered below, so that a repeated showing plays the entrance
    // from its beginning. Both transitions are optional; without them the menu simply appears.
    if (buttonTransitionGroup != nullptr) buttonTransitionGroup->JumpToStart();
    if (mainTransition != nullptr) mainTransition->TriggerTransition();
    if (buttonTransitionGroup != nullptr) buttonTransitionGroup->TriggerGroupTransition();
    MenuScreenEvents::Opened("MainMenu");
}

void MainMenuScreen::Hide() {
    gameObject().SetActive(false);
}

void MainMenuScreen::ClickedSinglePlayer() {
    if (WorldSelectScreen::Instance == nullptr) return;
    Hide();
    MenuScreenEvents::PlayConfirm();
    WorldSelectScreen::Instance->Show(false);
}

void MainMenuScreen::ClickedOptions() {
    if (OptionsScreen::Instance == nullptr) return;
    Hide();
    OptionsScreen::Instance->Show();
}

void MainMenuScreen::ClickedStats() {
    if (StatsScreen::Instance == nullptr) return;
    Hide();
    StatsScreen::Instance->Show(true);
}

void MainMenuScreen::ClickedMultiplayer() {
    if (MultiplayerScreen::Instance == nullptr) return;
    Hide();
    MenuScreenEvents::PlayConfirm();
    MultiplayerScreen::Instance->Show();
}

void MainMenuScreen::ClickedCharacterSelect() {
    if (CharacterSelectScreen::Instance == nullptr) return;
    Hide();
    MenuScreenEvents::PlayConfirm();
    CharacterSelectScreen::Instance->Show();
}

void MainMenuScreen::ClickedQuit() {
    engine::Application::Quit();
}

}  // namespace Kestrovan::Screens
