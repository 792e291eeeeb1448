/*
 * Keeps the multiplayer panel hidden from Awake until Show is called, and on close hides it and
 * gives the view back to the main menu where there is one.
 */
#include "screens/MultiplayerScreen.h"

#include "engine/core/GameObject.h"
#include "screens/MainMenuScreen.h"
#include "screens/MenuScreenEvents.h"

namespace Kestrovan::Screens {

MultiplayerScreen::~MultiplayerScreen() {
    if (Instance == this) Instance = nullptr;
}

void MultiplayerScreen::Awake() {
    Instance = this;
    // Starts hidden; Instance is already set, so Show can still be reached through it.
    gameObject().SetActive(false);
}

void MultiplayerScreen::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MultiplayerScreen::Show() {
    gameObject().SetActive(true);
    MenuScreenEvents::Opened("Multiplayer");
}

void MultiplayerScreen::Hide() {
    gameObject().SetActive(false);
}

void MultiplayerScreen::ClickedCloseButton() {
    Hide();
    MenuScreenEvents::PlayBack();
    if (MainMenuScreen::Instance != nullptr) MainMenuScreen::Instance->Show();
}

}  // namespace Kestrovan::Screens
